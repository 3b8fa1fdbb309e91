#pragma once
// The sixth episode's field: a well-bred girl hands the player the love letter she once
// gave her cousin to deliver, and the player goes after the boy it is for. He never waits:
// the mountain path, the foot of the school steps, the road by the park, one after the
// other, each place shown as the mission step rises (one boy, three cast slots). From step
// 2 a neighbourhood boy's radio-controlled car sits in the park and blocks; from step 3 the
// cousin turns up too.
//
// Beyond its table: cells that are solid only at one mission step, the toy that the steps
// show and the clear hides, and the toy's cells that never offer the check button.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_HARUDONARI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_YANKEE_1 = 2, CHAR_NO_YANKEE_2 = 3, CHAR_NO_YANKEE_3 = 4,
                         CHAR_NO_KINJO_BOY = 5, CHAR_NO_MAJIME_BOY = 6;
    static constexpr int EVENT_NO_RAZIKON = 1;
    static constexpr int ITEM_NO_LETTER = 1;

    explicit GAME_HARUDONARI(FieldContext c) : GAME_BASE(c, "HARUDONARI") {}

    void changemissionStep(int step) override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getRazikonMC() const { return razikonMC; }

protected:
    void arrange() override;
    int checkAdvance(const std::string& tag) override;
    int checkIventStat(int n) override;

private:
    std::shared_ptr<MapBase> razikonMC;
};
