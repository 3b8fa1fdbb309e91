/*
 * Draws one ground block as a single bitmap. changeMapChipProcess may be called again with another
 * chip: it reuses the bitmap, swaps its data and works out the height anew.
 */
#include "mc/game/MapChipMC.h"

#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Tutility.h"

MapChipMC::MapChipMC(BitmapDataMaster* bitmaps, int x, int y) : cellX(x), cellY(y), bitmaps_(bitmaps) {
    Tutility::toEnabled(*this, false);
    stop();
}

// Chips 84 to 86 borrow pictures, but chipNo keeps the original number, so 84 shows picture 79 and
// is still raised by 200 instead of 152.
int MapChipMC::pictureOf(int chipNo) {
    if (chipNo == 84) return 79;
    if (chipNo == 85 || chipNo == 86) return 78;
    return chipNo;
}

void MapChipMC::changeMapChipProcess(const std::string& chipText) {
    chipNo = Tables::toInt(chipText);
    if (!picture_) {
        removeAllChildren();
        picture_ = std::make_shared<rt::Bitmap>();
        picture_->setSmoothing(true);
        addChild(picture_);
    }
    picture_->setData(bitmaps_ ? bitmaps_->getMapChipBmp(pictureOf(chipNo)) : nullptr);
    const auto& d = picture_->data();
    // Puts the bottom edge at 192 before the raises. A picture 250 high for chip 84 on raised
    // ground gets 192 - 250 - 96 - 200 = -354.
    double y = 192 - (d ? d->height() : 0);
    if (Tables::checkHeight96(cellX, cellY)) y -= 96;
    switch (chipNo) {
        case 49:
        case 50:
        case 51:
        case 52:
            y -= 96;
            break;
        case 91:
            y -= 92;
            break;
        case 78:
        case 79:
            y -= 152;
            break;
        case 77:
            y -= 149;
            break;
        case 84:
        case 85:
            y -= 200;
            break;
        case 76:
            y -= 197;
            break;
        case 75:
        case 86:
            y -= 240;
            break;
        default:
            break;
    }
    picture_->setPosition(0, y);
}

void MapChipMC::_remove(McInBmpDisposer* disposer) {
    if (picture_) {
        // The picture is let go before the disposer receives the piece.
        picture_->setData(nullptr);
        picture_->removeFromParent();
        picture_.reset();
    }
    if (disposer)
        disposer->deleteDisplayObject(shared_from_this());
    else
        removeFromParent();
}
