#pragma once
// The twenty-third episode's field: an eight-year-old's violets have been picked, and a
// black cat was seen where they went. The player follows the cat from place to place, one
// mission step at a time: behind the school, at the shrine, under the lone cherry, each
// time finding what it carried and dropped, until its last place: a window at the edge of
// the shrine grove, an empty jam jar in the grass below it.
//
// Beyond its table: the cats that come into view one step at a time without balloons and
// block only during their own step, and the jar under the window that appears at step 4,
// answers once and blocks until the clear, when the girl picks it up.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_KURONEKO : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_KURONEKO_SCHOOL = 2, CHAR_NO_KURONEKO_JINJA = 3,
                         CHAR_NO_KURONEKO_SAKURA = 4;
    static constexpr int EVENT_NO_KURONEKO_LAST = 1;
    static constexpr int ITEM_NO_NANOHANA = 1, ITEM_NO_SUMIRE = 2, ITEM_NO_SAKURA = 3;
    inline static const std::string TAG_KURONEKO_LAST = "993501";

    explicit GAME_KURONEKO(FieldContext c) : GAME_BASE(c, "KURONEKO") {}

    void changemissionStep(int step) override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getKuronekoLastMC() const { return kuronekoLastMC; }

protected:
    void arrange() override;
    int checkAdvance(const std::string& tag) override;
    void stageEvent(int n) override;

private:
    std::shared_ptr<MapBase> kuronekoLastMC;
};
