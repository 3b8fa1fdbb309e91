/*
 * Rolls eight reels from a start date to a goal date. setDial() gives each reel its two digits,
 * reelStart() sets the last one spinning, and play_loop(), called once per frame, starts the
 * others and later stops them all. reelFlg walks down through the reels in the first phase and up
 * in the second, and animEndFlg tells the caller that the roll is over.
 */
#include "mc/game/CutInMC.h"

#include "common/MyUtil.h"

namespace {

// The i-th character of an eight-digit date as a digit; a missing or odd one reads as 0.
int digitAt(const std::string& date, int i) {
    // For i = 0 the cast wraps to a huge index, which the size test turns into 0.
    const auto k = static_cast<std::size_t>(i - 1);
    if (k >= date.size() || date[k] < '0' || date[k] > '9') return 0;
    return date[k] - '0';
}

}  // namespace

CutInMC::CutInMC(rt::ClipPtr clip) : clip_(std::move(clip)) {
    clip_->setMouseEnabled(false);
    clip_->setMouseChildren(false);
    _shMC = clip_->child<rt::MovieClip>("_shMC");
    if (_shMC) _shMC->stop();
    _stageNoTxt = clip_->child<rt::TextField>("_stageNoTxt");
    if (_stageNoTxt) _stageNoTxt->setMouseEnabled(false);
    for (int i = 1; i <= DIAL_KETA_MAX; ++i) {
        auto reelClip = clip_->child<rt::MovieClip>("_dial" + std::to_string(i) + "MC");
        // A missing reel gets an empty clip, so slots 1 to 8 hold a reel and the loops need no
        // null test; slot 0 stays empty.
        if (!reelClip) {
            reelClip = std::make_shared<rt::MovieClip>();
            reelClip->setName("_dial" + std::to_string(i) + "MC");
            clip_->addChild(reelClip);
        }
        DIAL_ARR[static_cast<std::size_t>(i)] = std::make_unique<DialMC>(reelClip);
    }
}

void CutInMC::setDial(int no, const std::string& startDate, const std::string& goalDate) {
    stageNo = no;
    for (int i = 1; i <= DIAL_KETA_MAX; ++i) {
        const auto k = static_cast<std::size_t>(i);
        DIAL_START_ARR[k] = digitAt(startDate, i);
        DIAL_GOAL_ARR[k] = digitAt(goalDate, i);
        DIAL_ARR[k]->clip()->setMouseEnabled(false);
        DIAL_ARR[k]->setIni(DIAL_START_ARR[k], DIAL_GOAL_ARR[k]);
    }
    if (_stageNoTxt) _stageNoTxt->setText("Episode #" + MyUtil::formatZero(stageNo, 2));
}

void CutInMC::reelStart() {
    animStat = STEP_ANIM_START;
    DIAL_ARR[DIAL_KETA_MAX]->reelStart();
}

void CutInMC::play_loop() {
    auto stepAll = [this] {
        for (int i = 1; i <= DIAL_KETA_MAX; ++i) DIAL_ARR[static_cast<std::size_t>(i)]->playReel();
    };
    if (animStat == STEP_ANIM_START) {
        if (++startCnt >= REEL_INTERVAL) {
            startCnt = 0;
            --reelFlg;
            DIAL_ARR[static_cast<std::size_t>(reelFlg)]->reelStart();
        }
        // Reel 1 is started and told to stop in the same call, the 7 x 8 = 56th, so it eases
        // straight to its goal without spinning. Reel 2 is then the next to stop.
        if (reelFlg <= 1) {
            DIAL_ARR[1]->reelStop();
            reelFlg = 2;
            if (_shMC) _shMC->play();
            startCnt = 0;
            animStat = STEP_STOP;
        }
        stepAll();
    } else if (animStat == STEP_STOP) {
        stepAll();
        // reelFlg reaches 9 once reel 8 has been told to stop. The reels are stepped before this
        // test, so the end is seen in the frame reel 8 settles.
        if (DIAL_ARR[DIAL_KETA_MAX]->getStat() == DialMC::STAT_STOPPED && reelFlg > DIAL_KETA_MAX) {
            animEndFlg = 1;
            animStat = STEP_END;
        } else if (reelFlg <= DIAL_KETA_MAX) {
            if (++startCnt >= REEL_INTERVAL) {
                startCnt = 0;
                DIAL_ARR[static_cast<std::size_t>(reelFlg)]->reelStop();
                ++reelFlg;
            }
        }
    }
}

std::string CutInMC::shownDate() const {
    std::string s;
    for (int i = 1; i <= DIAL_KETA_MAX; ++i)
        s += static_cast<char>('0' + DIAL_ARR[static_cast<std::size_t>(i)]->shownDigit());
    return s;
}

void CutInMC::_remove() {
    for (auto& r : DIAL_ARR)
        if (r) r->_remove();
    if (_shMC) _shMC->stop();
    clip_->removeAllChildren();
    for (auto& r : DIAL_ARR) r.reset();
    DIAL_START_ARR.fill(0);
    DIAL_GOAL_ARR.fill(0);
}
