/*
 * Fills four cards with the episodes of one page, runs their opening and closing, and passes taps
 * on them to a callback. setWaku gives the cards their episode numbers, wakuAnimSet starts a
 * movement, and play_loop, called each frame, advances the cards and sets animStat to
 * ANIM_FINISHED when the watched card arrives. That state stays until animEnd or the next
 * wakuAnimSet.
 */
#include "mc/select/SelectPageMC.h"

#include <algorithm>

#include "Main.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "mc/McParts.h"
#include "runtime/Runtime.h"
#include "system/MyClickManager.h"

namespace mcselect {

namespace {

std::shared_ptr<SelectWakuBaseMC> makeSlot(int k) {
    switch (k) {
        case 1:
            return std::make_shared<SelectWakuAnim1MC>();
        case 2:
            return std::make_shared<SelectWakuAnim2MC>();
        case 3:
            return std::make_shared<SelectWakuAnim3MC>();
        default:
            return std::make_shared<SelectWakuAnim4MC>();
    }
}

}  // namespace

PageMC::PageMC(std::function<void(int)> callback) : touchCallback(std::move(callback)) {
    setName("pageMC");
    // The page's layout: four placeholders where the cards stand.
    auto layout = mc::createClip("SelectPage");
    addChild(layout);
    for (int k = 1; k <= SLOTS; ++k) {
        auto slot = makeSlot(k);
        mc::adopt(*this, "_wakuAnim" + std::to_string(k) + "MC", slot);
        // Puts the card at its opened position, so a new page stands open without wakuAnimSet.
        slot->animStop();
        // Slots count from 1 and entry 0 of the array stays null.
        WAKU_ARR[static_cast<std::size_t>(k)] = slot;
    }
    setMouseChildren(false);  // the page is the target of every tap on its cards
}

std::shared_ptr<PageMC> PageMC::create(std::function<void(int)> touchCallback) {
    auto page = std::make_shared<PageMC>(std::move(touchCallback));
    if (Main* m = Main::getInstance(); m != nullptr && m->myClickManager) {
        // The listener is added here and not in the constructor because it needs the shared
        // pointer. It holds the page weakly, so the callback does not keep the page alive.
        std::weak_ptr<PageMC> weak = page;
        m->myClickManager->addEventListener(page, [weak](rt::PointerEvent& e) {
            if (auto p = weak.lock()) p->onTouch(e);
        });
    }
    return page;
}

void PageMC::setWaku(int no) {
    pageNo = no;
    for (int k = 1; k <= SLOTS; ++k) {
        auto& w = WAKU_ARR[static_cast<std::size_t>(k)];
        // Cards switched off by setUnusable are passed over. For the others, page 3 and slot 2
        // give episode (3 - 1) * 4 + 2 = 10.
        if (w->getUseFlg() != 0) w->changeSamune((no - 1) * SLOTS + k);
    }
}

void PageMC::wakuAnimSet(int n) {
    animStat = n;
    for (int k = 1; k <= SLOTS; ++k) {
        auto& w = WAKU_ARR[static_cast<std::size_t>(k)];
        if (n == ANIM_CLOSE) {
            w->popClose();
            mc::playSE("SE_KAMI_MEKURU");
        } else if (n == ANIM_OPEN) {
            w->popOpen();
        }
    }
}

bool PageMC::checkKaihoHako() {
    Main& m = *Main::getInstance();
    bool started = false;
    for (int k = 1; k <= SLOTS; ++k) {
        auto& w = WAKU_ARR[static_cast<std::size_t>(k)];
        const int no = w->getStageNo();
        if (no < 1 || no > m.pro->STAGE_MAX || w->getIsPerformance() != 0) continue;
        if (m.pro->getStageStep(no) != Tables::STEP_KAIHO_TAIKI) continue;
        w->startKaiho();
        // Moving the step on at once keeps a later call from starting the same unlock again.
        m.pro->changeStageStep(no, Tables::STEP_TAIKI);
        started = true;
    }
    // The page's own unlock sound is not registered: only the cards' shutters are heard.
    if (started) mc::playSE("SE_STAGE_KAIHO");
    return started;
}

bool PageMC::checkIsKaiho() const {
    const Main* m = Main::getInstance();
    for (int k = 1; k <= SLOTS; ++k) {
        const auto& w = WAKU_ARR[static_cast<std::size_t>(k)];
        if (w->getStageNo() <= m->pro->STAGE_MAX && w->getIsPerformance() != 0) return true;
    }
    return false;
}

// Finds the last card that really moves, since popClose does nothing on an unused one. With 10
// episodes, page 3 has 10 - 8 = 2 left, so slot 2; page 1 has 10 left, cut to 4.
int PageMC::lastUsedSlot() const {
    const int remaining = Main::getInstance()->pro->STAGE_MAX - (pageNo - 1) * SLOTS;
    return std::clamp(remaining, 1, SLOTS);
}

void PageMC::play_loop() {
    for (int k = 1; k <= SLOTS; ++k) WAKU_ARR[static_cast<std::size_t>(k)]->play_loop();
    if (animStat == ANIM_CLOSE) {
        const auto& w = WAKU_ARR[static_cast<std::size_t>(lastUsedSlot())];
        // Waiting for an unused card would not end, as it does not play its closing.
        if (w->currentFrame() == w->totalFrames()) animStat = ANIM_FINISHED;
    } else if (animStat == ANIM_OPEN) {
        if (WAKU_ARR[1]->currentFrameLabel() == "OPEN_END") animStat = ANIM_FINISHED;
    }
}

void PageMC::onTouch(rt::PointerEvent& e) {
    Main* m = Main::getInstance();
    if (m == nullptr || !m->pro) return;
    for (int k = 1; k <= SLOTS; ++k) {
        const auto& w = WAKU_ARR[static_cast<std::size_t>(k)];
        // Unused cards go first, because their numbers lie past the last episode and have no step
        // to ask for.
        if (w->getUseFlg() == 0) continue;
        // Both the bounds and the point are in stage coordinates.
        if (!w->getBounds(nullptr).contains(e.stage)) continue;
        if (m->pro->getStageStep(w->getStageNo()) < Tables::STEP_TAIKI) continue;
        if (touchCallback) touchCallback(w->getStageNo());
        return;
    }
}

void PageMC::_remove() {
    // The listener goes before the cards, so no tap can reach onTouch once the slots are null. The
    // methods that walk the slots must not be called after this.
    if (Main* m = Main::getInstance(); m != nullptr && m->myClickManager)
        m->myClickManager->removeEventListenerAll(this);
    for (int k = 1; k <= SLOTS; ++k) {
        if (auto& w = WAKU_ARR[static_cast<std::size_t>(k)]) w->_remove();
        WAKU_ARR[static_cast<std::size_t>(k)].reset();
    }
    touchCallback = nullptr;
    removeAllChildren();
}

}  // namespace mcselect
