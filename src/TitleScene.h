#pragma once
// The title screen: the first scene after launch and the target of a reboot. Over the
// moving night backdrop (drifting clouds, twinkling stars, the shop's breathing window
// light) ten petals fall behind the logo and the five buttons: start, privacy policy,
// official account, recommended apps and share. The first title after launch or a reboot
// shows the own-company full-screen ad; while that, the app wall or an interstitial is
// on screen the buttons do nothing. Start leads to the episode select, or, while the
// tutorial is unfinished, straight into the first episode.

#include <array>
#include <memory>

#include "system/BaseScene.h"

class EffectSakuraMC;
class LineAtPop;
class SharePop;

class TitleScene : public BaseScene {
public:
    static constexpr int PART_END = 0, PART_TAIKI = 1, PART_JISHA_TAIKI = 2;
    static constexpr int BUTTON_START = 1, BUTTON_PRAIVACY = 2, BUTTON_LINE = 3, BUTTON_OSUSUME = 4, BUTTON_SHARE = 5;
    static constexpr int SAKURA_MAX = 10;
    static constexpr int RAND_X_MAX = 640, RAND_SCALE_MAX = 12, RAND_FRAME_MAX = 272;
    static constexpr const char* SCREEN_CLIP = "TitleScreen";

    void play_loop() override;
    void _remove() override;

    [[nodiscard]] int startRequests() const { return startRequests_; }
    [[nodiscard]] int getPartFlg() const { return partFlg; }
    [[nodiscard]] rt::ContainerPtr button(int code) const;
    [[nodiscard]] const std::shared_ptr<EffectSakuraMC>& petal(int i) const {
        return SAKURA_ARR[static_cast<std::size_t>(i)];
    }
    [[nodiscard]] const std::shared_ptr<LineAtPop>& lineAt() const { return lineAtPop; }
    [[nodiscard]] const std::shared_ptr<SharePop>& share() const { return sharePop; }

    // A petal's start: x from 201 to 840, timeline frame 1 to 272, scale 0.8 to 1.2.
    static void setPos(EffectSakuraMC& petal);

protected:
    void build() override;
    void frame(int /*buttonCode*/) override {}
    void release() override;

private:
    void bindScreen();
    void addPetals();
    void raiseOverPetals();
    void bandsToTop();
    [[nodiscard]] bool adOnScreen() const;
    void act(int code);
    void startPlaying();
    void openLineAt();
    void openShare();

    int partFlg = PART_END;
    int startRequests_ = 0;
    std::array<std::shared_ptr<EffectSakuraMC>, SAKURA_MAX + 1> SAKURA_ARR{};
    std::shared_ptr<LineAtPop> lineAtPop;
    std::shared_ptr<SharePop> sharePop;
    rt::ClipPtr screen_;
    rt::ContainerPtr _startBtn, _privacyBtn, _lineBtn, _osusumeBtn, _shareBtn, _haikeiAnimMC, _logoMC;
    rt::DisplayPtr _bandLeftMC, _bandRightMC;
};
