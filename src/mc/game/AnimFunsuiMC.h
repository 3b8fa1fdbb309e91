#pragma once
// The fountain (object 491): a looping piece that plays only while it is shown. It is
// not sorted by depth; its shadow is the ground ObjectMC of 491.

#include "mc/game/MapBase.h"

class AnimFunsuiMC : public MapBase {
public:
    AnimFunsuiMC(PieceContext ctx, int cellX, int cellY);
    void changeObj(const std::string& _objTag, bool _isPlacement = false) override;
    void _remove(McInBmpDisposer* disposer) override;

private:
    int objectNo_ = 0;
    std::shared_ptr<rt::Bitmap> picture_;
    std::shared_ptr<rt::Bitmap> spray_;
};
