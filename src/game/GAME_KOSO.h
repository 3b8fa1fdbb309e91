#pragma once
// The twenty-eighth episode's field: a fight is called for three o'clock, and the only one
// who could stop it is the policeman, who is never at his box. The player asks the lady
// who went for him, finds the box empty with its note, follows the gossip to the priest
// and at last meets the policeman himself.
//
// Eleven field figures, the most of any episode: four of them, the client's two mates and
// the rival leader's two followers, stay hidden until the clear and then stand in the
// closing scene with the section-2 figures of the client and of the leader. They turn when
// those figures turn; the leader's two fade out with the leader, and the client's two by an
// exit of their own.

#include "game/GAME_BASE.h"

class GAME_KOSO : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_LADY = 2, CHAR_NO_OMAWARISAN = 3, CHAR_NO_ENEMY_TOP = 4,
                         CHAR_NO_MADAMU_1 = 5, CHAR_NO_MADAMU_2 = 6, CHAR_NO_KANNUSHI = 7, CHAR_NO_SEC2_NAKAMA_1 = 8,
                         CHAR_NO_SEC2_NAKAMA_2 = 9, CHAR_NO_SEC2_ENEMY_1 = 10, CHAR_NO_SEC2_ENEMY_2 = 11;
    static constexpr int EVENT_NO_KOBAN = 1;

    explicit GAME_KOSO(FieldContext c) : GAME_BASE(c, "KOSO") {}

    void changemissionStep(int step) override;
    void changeCharSection2(int k, const std::string& letter, int height = 0) override;
    void charExitSection2(int t) override;
    void clearEffectProcess() override;

protected:
    void stageEvent(int n) override;

private:
    void hideShadowOf(int k);
};
