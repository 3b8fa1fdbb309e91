#pragma once
// The eighteenth episode's field: spring 1979, when the whole country whispered about the
// slit-mouthed woman. A nine-year-old girl means to defeat the masked woman of the north
// arcade tonight and sends the player for the two known charms, the barber's pomade and
// the candy shop's tortoiseshell candy. Up the shrine approach the children's whisper
// stops the player every time; the park's phone box is taken all day by a long call.
// With both charms held the closing scene plays on the approach at dusk, where the
// woman's handbag is set down and goes with her when she leaves.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_KUTISAKE : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_KUTISAKE_LADY = 2, CHAR_NO_BIYOSHI = 3, CHAR_NO_DAKASHIYA = 4;
    static constexpr int EVENT_NO_BAG_SEC2 = 1, EVENT_NO_SANDO_TALK = 2;
    static constexpr int ITEM_NO_POMADE = 1, ITEM_NO_CANDY = 2;
    static constexpr int TELL_BOX_PERSON = 3;  // the long call in the phone box
    inline static const std::string TAG_SANDO_TALK = "993102";

    explicit GAME_KUTISAKE(FieldContext c) : GAME_BASE(c, "KUTISAKE") {}

    void kaiwaEnd() override;
    void clearEffectProcess() override;
    void charExitSection2(int t) override;
    void _remove() override;

    const std::shared_ptr<MapBase>& getBagSec2MC() const { return bagSec2MC; }
    const std::shared_ptr<AnimTellBoxMC>& getTellBoxMC() const { return tellBoxAnimMC; }

protected:
    void arrange() override;
    int changeTalk(int k) override;
    void stageEvent(int n) override;

    // Both charms are held.
    bool checkClearCondi() const;

private:
    std::shared_ptr<MapBase> bagSec2MC;
};
