#pragma once
// The phone box (object 492) with an occupant that episodes change: "NO_CHAR" the
// empty box, "CHAR_ENTER" someone going in, "CHAR_EXIST" someone inside, "CHAR_EXIT"
// someone coming out. changeTarget(t) chooses who (person 1 to 3).

#include <array>

#include "mc/game/MapBase.h"

class AnimTellBoxMC : public MapBase {
public:
    AnimTellBoxMC(PieceContext ctx, int cellX, int cellY);
    void changeObj(const std::string& _objTag, bool _isPlacement = false) override;
    void changeTarget(int n) override;
    void _remove(McInBmpDisposer* disposer) override;

    [[nodiscard]] const rt::ClipPtr& occupant() const { return charMC_; }
    // Character picture of person t in the box.
    static constexpr int PERSON_BMP_BASE = 490;

private:
    void showOccupant(bool shown);

    int objectNo_ = 0;
    std::shared_ptr<rt::Bitmap> box_;
    rt::ClipPtr charMC_;
    std::array<std::shared_ptr<rt::Bitmap>, 4> people_{};
};
