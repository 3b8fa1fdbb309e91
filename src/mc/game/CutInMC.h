#pragma once
// The date-dial cut-in: the brass dial behind the counter, eight reels standing on the
// shop's present day (year, month, day) that roll to the past day the client is about
// to visit. The reels start one after another from the last, then stop one after another
// from the first; the keeper's hand moves when they begin to stop. It reports its end in
// the frame the last reel settles. It takes no input.

#include <array>
#include <memory>
#include <string>

#include "mc/game/DialMC.h"
#include "runtime/Text.h"

class CutInMC {
public:
    static constexpr int DIAL_KETA_MAX = 8;
    static constexpr int STEP_END = 0, STEP_ANIM_START = 1, STEP_STOP = 2;
    static constexpr int REEL_INTERVAL = 8;  // frames between two reels starting or stopping

    // `clip` holds _dial1MC.._dial8MC, _shMC and _stageNoTxt.
    explicit CutInMC(rt::ClipPtr clip);

    void setDial(int stageNo, const std::string& startDate, const std::string& goalDate);
    void reelStart();
    void play_loop();
    [[nodiscard]] int getAnimEndFlg() const { return animEndFlg; }
    void _remove();

    [[nodiscard]] const rt::ClipPtr& clip() const { return clip_; }
    [[nodiscard]] DialMC& reel(int i) { return *DIAL_ARR.at(static_cast<std::size_t>(i)); }
    // The eight digits the reels show now.
    [[nodiscard]] std::string shownDate() const;

private:
    rt::ClipPtr clip_;
    rt::ClipPtr _shMC;
    rt::TextFieldPtr _stageNoTxt;
    std::array<std::unique_ptr<DialMC>, DIAL_KETA_MAX + 1> DIAL_ARR{};
    std::array<int, DIAL_KETA_MAX + 1> DIAL_START_ARR{};
    std::array<int, DIAL_KETA_MAX + 1> DIAL_GOAL_ARR{};
    int stageNo = 0;
    int reelFlg = DIAL_KETA_MAX;
    int animStat = STEP_END;
    int startCnt = 0;
    int animEndFlg = 0;
};
