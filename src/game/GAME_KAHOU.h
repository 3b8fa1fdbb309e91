#pragma once
// The thirty-fourth episode's field: a boy detective's family treasure, his grandfather's
// pocket watch, keeps leaving its tin under the garden's loquat tree and coming back. He
// keeps lookout from the town hall; the player hides by the tree (the forced warp), sees a
// small boy dig it up, and follows him to the lone cherry, the school and the shrine, the
// places where the small boy's grandfather used to sit. The client is two cast slots, the
// small boy four, each talkable at one step only.
//
// Beyond its table: cells solid at exactly one step, the loquat's cells solid while its
// alert is on, the client's map marker moving at step 1, balloons that the steps take away,
// and two clear effects of its own (the forced warp, then the clear) in place of the base's.

#include "game/GAME_BASE.h"

class GAME_KAHOU : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ_BIWA = 1, CHAR_NO_BOY_JINJA = 2, CHAR_NO_BOY_BIWA = 3, CHAR_NO_BOY_SAKURA = 4,
                         CHAR_NO_BOY_SCHOOL = 5, CHAR_NO_IRAININ_YAKUBA = 6;
    static constexpr int EVENT_NO_BIWA = 1;

    explicit GAME_KAHOU(FieldContext c) : GAME_BASE(c, "KAHOU") {}

    void changemissionStep(int step) override;
    void clearEffectProcess() override;

protected:
    int checkAdvance(const std::string& tag) override;
    void stageEvent(int n) override;

private:
    void dropBalloon(int k);
};
