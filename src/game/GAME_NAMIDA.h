#pragma once
// The thirtieth episode's field: the morning the old gardener quarrelled with his wife
// over salt and left the lunch she made on the table. He prunes at the arcade's garden
// gate with his jaw set and has refused it once more; she, red-eyed by the garden shed,
// sends the player to buy him something, anything, without saying it is from her.
//
// Beyond its table: the lunch-box choice, salmon or sardine, whose only effect is the
// word later speeches show in place of "XXX".

#include "game/GAME_BASE.h"

class GAME_NAMIDA : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_WIFE = 2, CHAR_NO_BENTOYA = 3, CHAR_NO_DESHI = 4;
    static constexpr int ITEM_NO_BENTO = 1;

    explicit GAME_NAMIDA(FieldContext c) : GAME_BASE(c, "NAMIDA") {}

    // Button 1 is the salmon, any other the sardine; nothing else hangs on the answer.
    void setSelect(int button) override;
    void _remove() override;
};
