#pragma once
// The episode select. Its start plays the main theme and switches the idle and resume
// interstitials on; the pages of episode cards are built on it.

#include "system/BaseScene.h"

class SelectScene : public BaseScene {
protected:
    void build() override;
    void frame(int /*buttonCode*/) override {}
    void release() override { removeAllChildren(); }
};
