/*
 * Gives the town's pieces their common timeline switch, bitmap handling and teardown. Derived
 * pieces get bitmaps from makeBitmap and release them with detach before calling this _remove.
 */
#include "mc/game/MapBase.h"

#include "Tables.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Tutility.h"

MapBase::MapBase(PieceContext c, int x, int y, std::shared_ptr<const rt::ClipSymbol> symbol)
    : rt::MovieClip(std::move(symbol), nullptr), cellX(x), cellY(y), ctx(std::move(c)) {
    Tutility::toEnabled(*this, false);
}

void MapBase::checkAnim() {
    if (isPlaying() && !visible())
        stop();
    else if (!isPlaying() && visible())
        play();
}

bool MapBase::onRaisedGround() const { return Tables::checkHeight96(cellX, cellY); }

std::shared_ptr<rt::Bitmap> MapBase::makeBitmap(rt::BitmapDataPtr data) {
    auto b = std::make_shared<rt::Bitmap>(std::move(data));
    b->setSmoothing(true);
    b->setMouseEnabled(false);
    return b;
}

// Resets the caller's pointer too, so a second call does nothing.
void MapBase::detach(std::shared_ptr<rt::Bitmap>& bmp) {
    if (!bmp) return;
    bmp->setData(nullptr);
    bmp->removeFromParent();
    bmp.reset();
}

// shared_from_this requires the piece to be owned by a shared_ptr when a disposer is given.
void MapBase::_remove(McInBmpDisposer* disposer) {
    if (disposer)
        disposer->deleteDisplayObject(shared_from_this());
    else
        removeFromParent();
    removeAllChildren();
}
