#pragma once
// The piece that draws the town's objects: scenery, the event objects to examine and
// every shadow. One table keyed by the map's object number (ObjectTable.cpp) decides
// the picture, the layer, the depth sorting and the offset from the cell's point. The
// map view builds up to two for a cell: the standing piece among the figures and the
// ground piece (its shadow, or the whole of a flat object) in the bottom layer.

#include "mc/game/MapBase.h"

class ObjectMC : public MapBase {
public:
    ObjectMC(PieceContext ctx, int cellX, int cellY) : MapBase(std::move(ctx), cellX, cellY) {}

    void changeObj(const std::string& _objTag, bool _isPlacement = false) override;
    // Marks the ground piece of a balloon-only event or photo spot; set before changeObj.
    void setIsFukidashiShadow(bool v) { isFukidashiShadow = v; }
    void _remove(McInBmpDisposer* disposer) override;

    [[nodiscard]] int getObjectNo() const { return objectNo; }
    [[nodiscard]] bool getIsDraw() const { return isDraw; }
    [[nodiscard]] const std::shared_ptr<rt::Bitmap>& getObjBmp() const { return objBmp; }
    [[nodiscard]] const std::shared_ptr<rt::Bitmap>& getAddBmp() const { return addBmp; }

private:
    int objectNo = 0;
    std::shared_ptr<rt::Bitmap> objBmp;
    std::shared_ptr<rt::Bitmap> addBmp;
    bool isDraw = false;
    bool isFukidashiShadow = false;
};

// The rules of the object table, for the piece and for content checks.
namespace objecttable {

struct DrawRule {
    bool standing = true;   // the standing piece shows a picture
    bool flat = false;      // the ground piece adds the object's picture above the shadow
    int standAlias = 0;     // picture of the standing piece
    int groundAlias = 0;    // shadow (and flat picture) of the ground piece
    int restrictBelow = 0;  // drawn only while the restricted-area number is below this (0: always)
};
DrawRule drawRule(int objectNo);

struct Offset {
    double x = 0, y = 0;
};
struct Placement {
    bool named = false;  // the table names the number
    Offset standing, ground;
    bool unsorted = false;  // the standing piece is not sorted by depth
};
Placement placement(int objectNo);

// The 24 event objects drawn standing (the others are balloon marks on the ground).
bool isStandingEvent(int objectNo);

}  // namespace objecttable
