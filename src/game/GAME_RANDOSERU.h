#pragma once
// The ninth episode's field: the bulky-rubbish morning in the north arcade, a week after
// the girl moved up to junior high. Her red school bag stands out with the rubbish, her
// mother beside it; the girl watches from the far end of the street and will not go near.
// The gossips know who turns old leather into small things; the craftsman will do it if
// the girl asks him herself.
//
// Beyond its table: two props that only stand in the way (a neighbour's rubbish and the
// school bag), which never bring up the examine button, and the bag that goes over to the
// craftsman's bench at the clear, with the mother's figure waiting, unseen, to come in.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_RANDOSERU : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_KAWAVREATOR = 2, CHAR_NO_MOTHER = 3, CHAR_NO_MADAMU_1 = 4,
                         CHAR_NO_MADAMU_2 = 5;
    static constexpr int EVENT_NO_GOMI = 1, EVENT_NO_RANDOSERU = 2, EVENT_NO_RANDOSERU_SEC2 = 3;

    explicit GAME_RANDOSERU(FieldContext c) : GAME_BASE(c, "RANDOSERU") {}

    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getRandoseruMC() const { return randoseruMC; }
    const std::shared_ptr<MapBase>& getRandoseruSec2MC() const { return randoseruSec2MC; }

protected:
    void arrange() override;
    int checkIventStat(int n) override;

private:
    std::shared_ptr<MapBase> pieceOfEvent(int i) const;

    std::shared_ptr<MapBase> randoseruMC, randoseruSec2MC;
};
