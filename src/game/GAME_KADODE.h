#pragma once
// The eleventh episode's field: a Sunday of the spring holiday below the cherry hill. A
// ten-year-old girl has run down from her painting and sulks at the foot of the steps;
// her mother waits under the cedars, able to say what she means only on paper. The
// player fetches paper and a pencil from the cranky young painter, brings the mother's
// folded note to the girl, and the two go back up the hill for the drawing board she
// left there.
//
// Beyond its table: at the clear the painter leaves and the drawing board, carried home,
// is gone from the hill.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_KADODE : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_MOTHER = 2, CHAR_NO_SEINEN = 3;
    static constexpr int EVENT_NO_CANVAS = 1, EVENT_NO_PHOTO = 2;
    static constexpr int ITEM_NO_SKETCH_TOOL = 1, ITEM_NO_LETTEER = 2;

    explicit GAME_KADODE(FieldContext c) : GAME_BASE(c, "KADODE") {}

    void clearEffectProcess() override;
    void _remove() override;

    const std::shared_ptr<MapBase>& getCanvasMC() const { return canvasMC; }

protected:
    void arrange() override;

private:
    std::shared_ptr<MapBase> canvasMC;
};
