#pragma once
// The no-video notice: a short dialog shown when a rewarded video is not ready or failed.
#include "pop/BasePop.h"

class NoAdPop : public BasePop {
public:
    NoAdPop();
    void _open();
    // Parks the notice at once, so that a later _open shows it again.
    void hide();
    void play_loop() override;
};
