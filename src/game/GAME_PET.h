#pragma once
// The thirty-sixth episode's field: a photo-club girl promised her old dog pictures of
// the three places of his walk, and went to practice instead. This time she lends the
// player her camera. The three spots, the town-hall steps, the mountain-path gate and the
// lone cherry, open together and close one by one as each picture is taken; when the
// third is in hand a talk plays by itself. At the clear her camera bag moves from where
// it lay to where she drops it.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_PET : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, TALK_MAX_1 = 2;
    static constexpr int EVENT_NO_SHUTTER_YAKUBA = 1, EVENT_NO_SHUTTER_SANDO = 2, EVENT_NO_SHUTTER_IPPONZAKURA = 3,
                         EVENT_NO_BAG = 4, EVENT_NO_BAG_SEC2 = 5;
    static constexpr int ITEM_NO_PHOTO_YAKUBA = 1, ITEM_NO_PHOTO_SANDO = 2, ITEM_NO_PHOTO_IPPONZAKURA = 3;

    explicit GAME_PET(FieldContext c) : GAME_BASE(c, "PET") {}

    void kaiwaEnd() override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getCarryBag() const { return carryBag; }
    const std::shared_ptr<MapBase>& getCarryBagSec2() const { return carryBagSec2; }

protected:
    void arrange() override;
    int checkAdvance(const std::string& tag) override;
    void stageEvent(int n) override;

private:
    bool checkClearCondi() const;
    std::shared_ptr<MapBase> pieceOfEvent(int i) const;

    std::shared_ptr<MapBase> carryBag, carryBagSec2;
};
