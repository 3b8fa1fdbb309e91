#pragma once
// A figure of the town: one of the episode's cast or a passer-by, standing on its spot.
// It holds one picture per facing and shows the one its frame selects ("STOP_DOWN",
// "STOP_RIGHT", "STOP_UP", "STOP_LEFT"); its shadow is a separate ground ObjectMC.

#include <array>

#include "mc/game/MapBase.h"

class CharacterMC : public MapBase {
public:
    CharacterMC(PieceContext ctx, int cellX, int cellY);

    void changeChar(const std::string& _objTag, int bmpNo) override;
    void _remove(McInBmpDisposer* disposer) override;

    [[nodiscard]] int getCharIndex() const { return charIndex; }
    void setCharIndex(int k) { charIndex = k; }
    [[nodiscard]] int getCharNo() const { return charNo; }
    [[nodiscard]] int getCharBmpNo() const { return charBmpNo; }
    // Holder of facing w (1 down, 2 right, 3 up, 4 left).
    [[nodiscard]] const rt::ContainerPtr& holder(int w) const { return holders_[w]; }

private:
    void showFacing(int w);

    int charBmpNo = 0;
    int charNo = 0;
    int charIndex = 0;
    std::array<rt::ContainerPtr, 5> holders_{};
    std::array<std::shared_ptr<rt::Bitmap>, 5> pictures_{};
};
