#pragma once
// The story scene of an episode (the shop): sections 1, 3 and 4 over the episode's
// stage clip. After the tutorial its start switches the idle and resume interstitials on.

#include "system/BaseScene.h"

class GameScene : public BaseScene {
protected:
    void build() override;
    void frame(int /*buttonCode*/) override {}
    void release() override { removeAllChildren(); }
};
