#pragma once
// The sixteenth episode's field: the evening after the new boy kicked the can-kick can
// into the river and ran. He sits at the foot of the steps behind the school; the three
// junior-high pupils in the yard are one short and have no can. The player carries the
// news, then finds an empty can for him, so that he is the one who comes back with it.
//
// Beyond its table: the group that appears at step 1, the can that shows its alert at
// step 3 and blocks until it has been picked up, the client's talk that turns on whether
// the can was found, and the closing figures of which the client's waits unseen.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_BOTTI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_NONBIRI_BOY = 2, CHAR_NO_MAJIME_GIRL = 3, CHAR_NO_WANPAKU_BOY = 4;
    static constexpr int EVENT_NO_CAN = 1;
    static constexpr int ITEM_NO_CAN = 1;
    inline static const std::string TAG_CAN = "993801";

    explicit GAME_BOTTI(FieldContext c) : GAME_BASE(c, "BOTTI") {}

    void changemissionStep(int step) override;
    void getItem(int n, bool fromTalk = false) override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getCanMC() const { return canMC; }
    int getCanGetFlg() const { return canGetFlg; }

protected:
    void arrange() override;
    int changeTalk(int k) override;
    int checkAdvance(const std::string& tag) override;
    void stageEvent(int n) override;

private:
    std::shared_ptr<MapBase> canMC;
    int canGetFlg = 0;
};
