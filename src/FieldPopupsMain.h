#pragma once
// The field's popups as the game builds them. Log, hints, photo-spot hint, town map,
// side menu and no-video notice are made with the field and placed under its side
// bands; the warp confirmation and the photo-taken popup are made on first use on top,
// the tutorials on first use under the footer (the sub-tutorial under the header), so
// the chrome they point at stays over them.
#include <memory>

#include "mc/game/FieldPopups.h"

class AlbumPop;
class BasePop;
class HintPop;
class LogPop;
class MapPop;
class MenuPop;
class NoAdPop;
class PhotoGetPop;
class PhotoTutorialPop;
class SubTutorialPop;
class TutorialPop;
class WarpPop;

class FieldPopupsMain : public FieldPopups {
public:
    FieldPopupsMain();
    ~FieldPopupsMain() override;

    void attach(rt::Container& scene, int stageNo, int clientBmpNo, Callbacks callbacks) override;
    void play_loop() override;
    void hideMenu() override;

    void pushLog(const std::string& name, const std::string& text, bool plain) override;
    void openFooter(int kind) override;
    bool closeFooter(int kind) override;

    void setNpcMapPos(int cellX, int cellY) override;
    void openMap(int playerX, int playerY) override;
    void mapLoop() override;
    [[nodiscard]] int getWarpNo() const override;
    void setWarpNo(int warpNo) override;

    void setIconPos(int kind, int icon, int cellX, int cellY) override;
    void hintLoop() override;
    void albumLoop() override;
    bool takeSeeTips(int kind) override;
    void setInput(int kind, bool on) override;
    void showUnlocked(int kind) override;
    void openNoAd() override;

    void openWarp(int warpNo, const std::string& caller, bool yesOffered) override;
    void closeWarpAndMap() override;
    void startPhotoGet(int stageNo) override;
    void photoLoop() override;
    void openTutorial(int which) override;
    [[nodiscard]] bool hasSubTutorial() const override { return subTutorialPop != nullptr; }
    void closeSubTutorial() override;

    void _remove() override;

    // --- what tests read
    [[nodiscard]] const std::shared_ptr<PhotoGetPop>& photoGet() const { return photoGetPop; }
    [[nodiscard]] const std::shared_ptr<WarpPop>& warp() const { return warpPop; }
    [[nodiscard]] const std::shared_ptr<MapPop>& map() const { return mapPop; }
    [[nodiscard]] const std::shared_ptr<LogPop>& log() const { return logPop; }
    [[nodiscard]] const std::shared_ptr<MenuPop>& menu() const { return menuPop; }

private:
    [[nodiscard]] BasePop* footerPop(int kind) const;
    void placeBelow(const char* pieceName, const rt::DisplayPtr& d);

    rt::Container* scene_ = nullptr;
    Callbacks cb_;
    int stageNo_ = 0, clientBmpNo_ = 0;
    std::shared_ptr<MenuPop> menuPop;
    std::shared_ptr<LogPop> logPop;
    std::shared_ptr<HintPop> hintPop;
    std::shared_ptr<AlbumPop> albumPop;
    std::shared_ptr<MapPop> mapPop;
    std::shared_ptr<NoAdPop> noAdPop;
    std::shared_ptr<WarpPop> warpPop;
    std::shared_ptr<PhotoGetPop> photoGetPop;
    std::shared_ptr<TutorialPop> tutorialPop;
    std::shared_ptr<SubTutorialPop> subTutorialPop;
    std::shared_ptr<PhotoTutorialPop> photoTutorialPop;
};
