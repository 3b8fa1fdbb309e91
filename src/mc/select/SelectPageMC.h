#pragma once
// A page of the episode select: four card slots that open and close together, their
// timelines ending one frame apart. The page takes the taps for its cards and reports
// the card under the release point when its episode can be played; it also starts the
// unlock performance of its cards whose episodes wait for it.

#include <array>
#include <functional>
#include <memory>

#include "mc/select/SelectWakuBaseMC.h"
#include "runtime/Display.h"

namespace mcselect {

class PageMC : public rt::Container {
public:
    static constexpr int ANIM_NONE = 0, ANIM_CLOSE = 1, ANIM_OPEN = 2, ANIM_FINISHED = 3;
    static constexpr int SLOTS = 4;

    // A page that reports tapped cards to `touchCallback`.
    static std::shared_ptr<PageMC> create(std::function<void(int stageNo)> touchCallback);
    explicit PageMC(std::function<void(int stageNo)> touchCallback);

    void setWaku(int pageNo);
    void wakuAnimSet(int n);
    [[nodiscard]] int getAnimStat() const { return animStat; }
    void animEnd() { animStat = ANIM_NONE; }
    bool checkKaihoHako();
    [[nodiscard]] bool checkIsKaiho() const;
    void play_loop();
    void _remove();

    [[nodiscard]] int getPageNo() const { return pageNo; }
    [[nodiscard]] const std::shared_ptr<SelectWakuBaseMC>& waku(int k) const {
        return WAKU_ARR[static_cast<std::size_t>(k)];
    }

private:
    void onTouch(rt::PointerEvent& e);
    [[nodiscard]] int lastUsedSlot() const;

    std::array<std::shared_ptr<SelectWakuBaseMC>, SLOTS + 1> WAKU_ARR{};
    int pageNo = 0;
    int animStat = ANIM_NONE;
    std::function<void(int)> touchCallback;
};

}  // namespace mcselect
