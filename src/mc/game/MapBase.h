#pragma once
// The base of every piece that stands on one cell of the town: objects and shadows,
// characters, the fountain and the phone box. A piece knows its cell, whether the
// player is sorted against it by depth, and whether the window culling may show and
// hide it. Its pictures belong to the shared cache, so a piece lets go of them before
// it is torn down.

#include <memory>
#include <string>

#include "runtime/BitmapData.h"
#include "runtime/MovieClip.h"

class BitmapDataMaster;
class McInBmpDisposer;

// What every piece reads of the episode when it is made.
struct PieceContext {
    BitmapDataMaster* bitmaps = nullptr;  // null: every picture is absent
    std::string stageTag;
    int stageRestrictAreaNo = 0;
};

class MapBase : public rt::MovieClip {
public:
    MapBase(PieceContext ctx, int cellX, int cellY, std::shared_ptr<const rt::ClipSymbol> symbol = nullptr);

    virtual void changeObj(const std::string& /*_objTag*/, bool /*_isPlacement*/ = false) {}
    virtual void changeChar(const std::string& /*_objTag*/, int /*bmpNo*/) {}
    virtual void changeAnim() {}
    virtual void changeTarget(int /*n*/) {}
    // A timeline plays only while the piece is shown.
    void checkAnim();

    [[nodiscard]] bool getIsLayerCheck() const { return isLayerCheck; }
    [[nodiscard]] bool getIsVisibleCheck() const { return isVisibleCheck; }
    void setIsVisibleCheck(bool v) { isVisibleCheck = v; }
    [[nodiscard]] bool getIsTransport() const { return isTransport; }
    [[nodiscard]] bool getIsVisible() const { return visible(); }

    // Detaches the piece's own pictures, then hands it to the disposer.
    virtual void _remove(McInBmpDisposer* disposer);

    int cellX = 0;
    int cellY = 0;

protected:
    [[nodiscard]] bool onRaisedGround() const;
    [[nodiscard]] BitmapDataMaster* bitmaps() const { return ctx.bitmaps; }
    // A smoothed bitmap of `data` (which may be null: an empty picture of size 0).
    static std::shared_ptr<rt::Bitmap> makeBitmap(rt::BitmapDataPtr data);
    // Lets go of a cached picture and takes its bitmap off the display.
    static void detach(std::shared_ptr<rt::Bitmap>& bmp);

    PieceContext ctx;
    bool isLayerCheck = false;
    bool isVisibleCheck = true;
    bool isTransport = false;
};
