#pragma once
// The seventeenth episode's field: a late snow, and a white puppy that has followed マサル
// from school. His father has said no. The player asks after its owner in the street by
// the school gate, learns there is none but that the priest would dearly like a dog, and
// sees the boy carry it up to the shrine himself.
//
// Beyond its table: the puppy of the closing scene, a map picture by the shrine steps that
// stays hidden until the clear.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_AWAYUKI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_KANNUSHI = 2, CHAR_NO_DOG = 3, CHAR_NO_RAZIKON_OJISAN = 4,
                         CHAR_NO_OBASAN = 5;
    static constexpr int EVENT_NO_DOG_SEC2 = 1;

    explicit GAME_AWAYUKI(FieldContext c) : GAME_BASE(c, "AWAYUKI") {}

    void clearEffectProcess() override;
    void _remove() override;

    const std::shared_ptr<MapBase>& getDogSec2MC() const { return dogSec2MC; }

protected:
    void arrange() override;

private:
    std::shared_ptr<MapBase> dogSec2MC;
};
