/*
 * Turns a tap on the close button into the closing animation, whose end label, like hide, parks
 * the notice.
 */
#include "pop/NoAdPop.h"

NoAdPop::NoAdPop() : BasePop("NoAdPop") {
    addCloseButton(
        find("_closeBtn"), [this] { buttonFlg = BUTTON_CLOSE; }, 0.9);
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

void NoAdPop::_open() { openCommon(); }

void NoAdPop::hide() {
    if (stat > 0) frameEnd();
}

void NoAdPop::play_loop() {
    if (takeButton() == BUTTON_CLOSE) closeCommon();
}
