#pragma once
// The field of an episode (section 2). Its start clears the warp-interstitial mark of
// this visit and records when the field started, in whole seconds.

#include <cstdint>

#include "system/BaseScene.h"

class OperateScene : public BaseScene {
public:
    [[nodiscard]] std::int64_t startSec() const { return startSec_; }
    void _remove() override;

protected:
    void build() override;
    void frame(int /*buttonCode*/) override {}
    void release() override { removeAllChildren(); }

private:
    std::int64_t startSec_ = 0;
};
