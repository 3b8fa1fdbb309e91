#pragma once
// The twenty-fifth episode's field: the morning an eight-year-old lost the box of matches
// his mother sent him for. He is found first under the lone cherry, afraid to go home;
// then at the children's square, where the box lies in the grass. Once it is back in his
// hands a shy boy lets slip what the fierce girl wants it for. The closing scene gathers
// the children by the park fountain, and the mother comes in last.
//
// Beyond its table: the client drawn at two places, his talk chosen by the mission step,
// the matches shown at step 1 with their alert opened when that talk ends, the map marker
// that follows him, and the mother's figure kept hidden for the closing scene to bring in.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_FIRE : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ_CHILD_PLACE = 1, CHAR_NO_MOTHER = 2, CHAR_NO_BOY = 3, CHAR_NO_GIRL = 4,
                         CHAR_NO_IRAININ_IPPONZAKURA = 5;
    static constexpr int EVENT_NO_MATTI = 1;
    static constexpr int ITEM_NO_MATTI = 1;
    inline static const std::string TAG_MATTI = "992801";

    explicit GAME_FIRE(FieldContext c) : GAME_BASE(c, "FIRE") {}

    void changemissionStep(int step) override;
    void kaiwaEnd() override;
    void clearEffectProcess() override;
    void _remove() override;

    const std::shared_ptr<MapBase>& getMattiMC() const { return mattiMC; }

protected:
    void arrange() override;
    int changeTalk(int k) override;
    int checkTalkIventStat(int k) override;
    int checkAdvance(const std::string& tag) override;
    void stageEvent(int n) override;

private:
    int eventStartFlg = 0;  // 1: the matches' alert opens when the current talk ends
    std::shared_ptr<MapBase> mattiMC;
};
