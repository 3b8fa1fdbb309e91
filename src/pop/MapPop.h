#pragma once
// The town map of the field: the player, the client and the warp points that the
// episode's opened part of town allows. A press and a release on one point choose it;
// the field reads the choice (getWarpNo) and opens the warp popup. In episode 2 the
// first opening of each field scene shows the map tutorial over it until that episode is cleared.
#include <array>

#include "pop/BasePop.h"

class MapTutorialPop;

class MapPop : public BasePop {
public:
    static constexpr int BUTTON_MAX = 12;

    MapPop();
    void initNpcBmp(int charBmpNo);
    void setNpcMapPos(int cellX, int cellY);
    void popOpen(int cellX, int cellY);
    void play_loop() override;
    void _remove() override;

    [[nodiscard]] int getWarpNo() const { return selectWarpNo; }
    void setWarpNo(int no) { selectWarpNo = no; }
    [[nodiscard]] rt::Point cellToPicture(int cellX, int cellY) const;
    [[nodiscard]] const std::shared_ptr<MapTutorialPop>& mapTutorial() const { return _mapTutorialPop; }
    [[nodiscard]] rt::ContainerPtr warpButton(int k) const { return buttons[static_cast<std::size_t>(k - 1)]; }

private:
    void onTouch(int kind, rt::Point at);
    [[nodiscard]] rt::Rect areaRect(int k) const;

    int stageNo = 0, stageRestrectAreaNo = 0;
    double perPosX = 1, perPosY = 1, offSetX = 0, offSetY = 0;
    int touchFlg = 0, touchWakuNo = 0, eventFlg = 0, selectWarpNo = 0;
    rt::Point touchPos;
    bool tutorialShown = false;
    bool touchRegistered = false;
    std::array<rt::ContainerPtr, BUTTON_MAX> buttons{};
    std::array<rt::DisplayPtr, BUTTON_MAX> areas{};
    rt::DisplayPtr _mapPictureMC;
    rt::ContainerPtr _playerIconMC, _personMC;
    rt::ClipPtr _npcIconMC;
    std::shared_ptr<rt::Bitmap> npcBmp;
    std::shared_ptr<MapTutorialPop> _mapTutorialPop;
};

// Two pages over the map with a tapping finger; OK turns the page, then closes.
class MapTutorialPop : public BasePop {
public:
    MapTutorialPop();
    // Opens with the finger on a point of the map (a lamp), in the map's space.
    void popOpen(rt::Point fingerAt);
    void play_loop() override;
    void _remove() override;
    [[nodiscard]] int getTutorialStep() const { return tutorialStep; }

private:
    int tutorialStep = 0;
    static constexpr int PAGE_MAX = 2;
    rt::ClipPtr _dialogMC, _fingerMC;
    rt::ContainerPtr _okBtn;
};
