/*
 * Builds a piece's bitmaps from an object number. The draw rule settles whether and what to draw,
 * then the position is set from the table and shifted for balloon shadows and raised ground, in
 * that order.
 */
#include "mc/game/ObjectMC.h"

#include "Tables.h"
#include "game/EpisodeSpec.h"
#include "lib/BitmapDataMaster.h"

void ObjectMC::changeObj(const std::string& _objTag, bool _isPlacement) {
    objectNo = Tables::toInt(_objTag);
    // Number 0 leaves the existing bitmaps as they were.
    if (objectNo == 0) return;
    removeAllChildren();
    objBmp.reset();
    addBmp.reset();

    const auto rule = objecttable::drawRule(objectNo);
    // With a limit of 4, the object is drawn in restricted area 3 but no longer in 4.
    const bool allowed = rule.restrictBelow == 0 || ctx.stageRestrictAreaNo < rule.restrictBelow;
    isDraw = allowed && (_isPlacement ? rule.standing : true);
    if (!isDraw) {
        isLayerCheck = false;
        return;
    }
    if (_isPlacement) {
        // An episode's own picture replaces the alias; if several entries match, the last one
        // counts.
        int picture = rule.standAlias;
        if (const EpisodeSpec* s = fieldSpecOf(ctx.stageTag))
            for (const ObjectPicture& p : s->objectPictures)
                if (p.object == objectNo) picture = p.picture;
        objBmp = makeBitmap(bitmaps() ? bitmaps()->getObjectBmp(picture) : nullptr);
        isLayerCheck = true;
    } else {
        objBmp = makeBitmap(bitmaps() ? bitmaps()->getShadowBmp(rule.groundAlias, isFukidashiShadow) : nullptr);
        objBmp->setScale(BitmapDataMaster::SHADOW_SCALE);
        isLayerCheck = false;
        if (rule.flat) {
            addBmp = makeBitmap(bitmaps() ? bitmaps()->getObjectBmp(rule.groundAlias) : nullptr);
            addChild(addBmp);
        }
    }
    // Index 0 puts the shadow under the flat picture added above.
    addChildAt(objBmp, 0);  // beneath every other child

    // The placement table names no number this high, so this is their whole base offset.
    if (objectNo >= 800) {
        const bool tall = objectNo == 903 || objectNo == 905;
        objBmp->setPosition(16, tall ? -122 : -26);
    }
    const auto place = objecttable::placement(objectNo);
    if (place.named) {
        const auto off = _isPlacement ? place.standing : place.ground;
        double y = off.y;
        if (objectNo == 18 && cellY <= 18) y -= 96;
        objBmp->setPosition(off.x, y);
        if (addBmp) addBmp->setPosition(off.x, y);
        if (_isPlacement && place.unsorted) isLayerCheck = false;
    }
    // These shifts add to the base: (16, -26) becomes (38, -48), then (38, -144) on raised ground.
    if (isFukidashiShadow) objBmp->setPosition(objBmp->x() + 22, objBmp->y() - 22);
    if (onRaisedGround()) {
        objBmp->setY(objBmp->y() - 96);
        if (addBmp) addBmp->setY(addBmp->y() - 96);
    }
}

void ObjectMC::_remove(McInBmpDisposer* disposer) {
    detach(objBmp);
    detach(addBmp);
    MapBase::_remove(disposer);
}
