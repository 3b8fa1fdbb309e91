/*
 * Walks the player through the review request with one counter, reviewStat, which is both the step
 * and the frame shown by the question and the two answer buttons. Taps arrive as codes that
 * play_loop takes and turns into the next step.
 */
#include "pop/ReviewPop.h"

#include "Main.h"
#include "lib/McInBmpDisposer.h"
#include "system/Utils/SysUtil.h"

ReviewPop::ReviewPop() : BasePop("ReviewPop") {
    _questionMC = find("_questionMC");
    _yesBtn = find("_yesBtn");
    _noBtn = find("_noBtn");
    if (_questionMC) _questionMC->setMouseEnabled(false);
    addCloseButton(
        find("_closeBtn"), [this] { buttonFlg = BUTTON_CLOSE; }, 0.9);
    addCodeButton(_yesBtn, BUTTON_YES);
    addCodeButton(_noBtn, BUTTON_NO);
    mc::show(closeBtn, false);
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

void ReviewPop::popOpen() {
    if (stat > 0) return;
    openCommon();
    // A finished run leaves the counter at 3, so each opening starts again at the first question.
    reviewStat = 1;
    showStep();
}

void ReviewPop::showStep() {
    for (const auto& c : {_questionMC, _yesBtn, _noBtn}) mc::gotoFrame(c, reviewStat);
    // Steps 1 and 2 offer only the answers and step 3 only the close button, so the player has to
    // answer before closing.
    const bool asking = reviewStat < 3;
    mc::show(_yesBtn, asking);
    mc::show(_noBtn, asking);
    mc::show(closeBtn, !asking);
}

void ReviewPop::play_loop() {
    switch (takeButton()) {
        case BUTTON_YES:
            // Yes, yes goes 1, 2, 3 and opens the review page; yes, no also ends at 3 but opens
            // nothing.
            if (reviewStat == 1) {
                reviewStat = 2;
            } else if (reviewStat == 2) {
                reviewStat = 3;
                SysUtil::openReview();
            }
            showStep();
            break;
        case BUTTON_NO:
            if (reviewStat < 3) reviewStat = 3;
            showStep();
            break;
        case BUTTON_CLOSE:
            if (!isPlaying()) closeCommon();
            break;
        default:
            break;
    }
}

void ReviewPop::_remove() {
    if (main != nullptr && main->mcInBmpDisposer)
        for (const auto& c : {_questionMC, _yesBtn, _noBtn}) main->mcInBmpDisposer->deleteDisplayObject(c);
    _questionMC.reset();
    _yesBtn.reset();
    _noBtn.reset();
    BasePop::_remove();
}
