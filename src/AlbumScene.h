#pragma once
// The photo album: the photos taken in the episodes, page by page.

#include "system/BaseScene.h"

class AlbumScene : public BaseScene {
protected:
    void build() override;
    void frame(int /*buttonCode*/) override {}
    void release() override { removeAllChildren(); }
};
