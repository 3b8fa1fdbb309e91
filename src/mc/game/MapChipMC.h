#pragma once
// The ground picture of one block of 6 x 6 cells, anchored at the block's first cell.

#include "runtime/MovieClip.h"

class BitmapDataMaster;
class McInBmpDisposer;

class MapChipMC : public rt::MovieClip {
public:
    MapChipMC(BitmapDataMaster* bitmaps, int cellX, int cellY);

    void changeMapChipProcess(const std::string& chipText);
    void _remove(McInBmpDisposer* disposer);
    // The chip whose picture a chip number shows.
    static int pictureOf(int chipNo);

    [[nodiscard]] const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }

    int cellX = 0;
    int cellY = 0;
    int chipNo = 0;

private:
    BitmapDataMaster* bitmaps_;
    std::shared_ptr<rt::Bitmap> picture_;
};
