#pragma once
// The seventeenth episode's field: after the film and the dinner the young accountant
// finds the ring gone from his pocket. The cinema's ticket lady, the restaurant's waiter
// and the ring counter's clerk each remember a piece of the evening, and the last sends
// the player to the car park, where the ring lies in the gravel by the driver's door.
// His girlfriend waits by the car and is never a talk target.
//
// Beyond its table: the ring that shows at step 4 and is given once from its spot, the
// client's talk that waits for the ring in hand, and the car that leaves at the clear.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_SYUNRAI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_KANOJO = 2, CHAR_NO_DEPART = 3, CHAR_NO_RESTAURANT = 4,
                         CHAR_NO_EIGAKAN = 5;
    static constexpr int TALK_MAX_1 = 3, TALK_MAX_3 = 3, TALK_MAX_4 = 3, TALK_MAX_5 = 3;
    static constexpr int EVENT_NO_RING = 1, EVENT_NO_CAR = 2, EVENT_NO_GIRL = 3;
    static constexpr int ITEM_NO_RING = 1;

    explicit GAME_SYUNRAI(FieldContext c) : GAME_BASE(c, "SYUNRAI") {}

    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getCarMC() const { return carMC; }
    int getRingGetFlg() const { return ringGetFlg; }

protected:
    void arrange() override;
    int checkIventStat(int n) override;
    void stageEvent(int n) override;

private:
    std::shared_ptr<MapBase> carMC;
    int ringGetFlg = 0;
};
