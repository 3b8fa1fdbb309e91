#pragma once
// One episode's page of the album, over a dimming layer that its owner provides. It is
// chosen from the progress at each opening: the photo with its share text and button
// once the photo was taken; else the town with a marker on the photo spot once that
// hint is unlocked; else an offer to unlock the spot by watching a video. The popup
// only reports the offer's button (seeTipsFlg); its owner runs the video.
//
// The marker is placed on the town picture by the picture's rule for map cells: the
// picture leaves out a border of 12 cells on every side.

#include <memory>
#include <string>

#include "pop/BasePop.h"
#include "runtime/Text.h"

class PhotoMC;

class AlbumPop : public BasePop {
public:
    static constexpr int BUTTON_SHARE = 100, BUTTON_TO_HINT = 200;
    static constexpr int STEP_NOTHING_HINT = 1, STEP_HINT = 2, STEP_ALBUM = 3;
    static constexpr int MAP_BORDER = 12;

    AlbumPop();

    void ini(int stageNo);
    void setIconPos(int cellX, int cellY);
    void popOpen();
    void changePhotoHintVisible(bool isHintAvailable);
    void play_loop() override;
    void _remove() override;

    int seeTipsFlg = 0;
    int popStep = 0;  // declared with its steps; nothing reads it

    [[nodiscard]] int getStageNo() const { return stageNo; }
    [[nodiscard]] const std::string& getShareStr() const { return shareStr; }
    // The share text of an episode, as the photo's share sheet gets it.
    [[nodiscard]] static std::string shareText(int stageNo);
    [[nodiscard]] rt::DisplayPtr part(std::string_view name) const;
    [[nodiscard]] const std::shared_ptr<PhotoMC>& photo() const { return _photoMC; }

private:
    void hideAll();
    void showMapVariant();
    void showOfferVariant();

    int stageNo = 0;
    std::string shareStr;
    double perPosX = 0, perPosY = 0, offSetX = 0, offSetY = 0;

    rt::ClipPtr _daishiMC, _photoIconMC;
    rt::ContainerPtr _episodeTagMC, _shareBtn, _adBtn;
    rt::DisplayPtr _dogaDialogMC, _mapPictureMC;
    std::shared_ptr<PhotoMC> _photoMC;
    std::shared_ptr<rt::TextField> _episodeTxt, _shareTxt;
};
