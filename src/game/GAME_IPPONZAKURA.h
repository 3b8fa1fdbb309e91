#pragma once
// The second episode's field. The painter on the hill hands the player his sketchbook and
// dares him to draw the town's three views himself: the cherries along the stream, the
// shrine in spring and the rape field with the lone cherry. Each view is drawn once at its
// spot, and a sketch takes the place of one blank sketchbook in the slots. Two cells by
// the hill's benches stop the player once each, while the view they point to is undrawn.
// With all three sketches held the header offers the way back to him; his next talk leads
// to the clear, and he and the old man meet again under the lone cherry.

#include "game/GAME_BASE.h"

class GAME_IPPONZAKURA : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_ROJIN = 2;
    static constexpr int TALK_MAX_1 = 4;
    static constexpr int EVENT_NO_SKECH_KAWABE = 1, EVENT_NO_SKECH_JINJA = 2, EVENT_NO_SKECH_IPPONZAKURA = 3;
    static constexpr int EVENT_NO_BENCH_TALK_1 = 4, EVENT_NO_BENCH_TALK_2 = 5, EVENT_NO_BENCH_TALK_3 = 6;
    static constexpr int ITEM_NO_PICTURE_KAWABE = 1, ITEM_NO_PICTURE_JINJA = 2, ITEM_NO_PICTURE_IPPONZAKURA = 3,
                         ITEM_NO_PICTURE_BLANK = 4;

    explicit GAME_IPPONZAKURA(FieldContext c);

    void changemissionStep(int step) override;
    void kaiwaEnd() override;
    void clearEffectProcess() override;

protected:
    int checkAdvance(const std::string& tag) override;
    int changeTalk(int k) override;
    void stageEvent(int n) override;

    // All three sketches are held.
    bool checkClearCondi() const;
    int sketchesHeld() const;

    bool benchiTalk2Flg = false;
    bool benchiTalk3Flg = false;
};
