#pragma once
// The seventh episode's field: a borrowed radio-controlled car has come apart in the park.
// The motor and the tyre lie where they flew, in the children's square, and are picked up
// from the ground; the gear is in the pocket of the boy everyone blames, who gives it up
// only for his own sea glass, which the client has kept. With the three parts held, the
// client can own up to the car's owner.
//
// Beyond its table: the two parts that leave the map when picked up (and block until
// then), the client's report talk that waits for all three parts, and the one-time news
// that they are all in hand.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_MEBUKI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_RICH = 2, CHAR_NO_RAZIKON_OJISAN = 3, CHAR_NO_WANPAKU = 4;
    static constexpr int EVENT_NO_MOTER = 1, EVENT_NO_TIRE = 2;
    static constexpr int ITEM_NO_MOTER = 1, ITEM_NO_TIRE = 2, ITEM_NO_GEAR = 3, ITEM_NO_GLASS = 4;
    inline static const std::string TAG_MOTER = "990601", TAG_TIRE = "990602";

    explicit GAME_MEBUKI(FieldContext c) : GAME_BASE(c, "MEBUKI") {}

    void kaiwaEnd() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getMoterMC() const { return moterMC; }
    const std::shared_ptr<MapBase>& getTireMC() const { return tireMC; }

protected:
    void arrange() override;
    int checkAdvance(const std::string& tag) override;
    int changeTalk(int k) override;
    void stageEvent(int n) override;

private:
    // The motor, the tyre and the gear: what the model-shop man needs (the sea glass is not
    // a part).
    bool checkClearCondi() const;
    std::shared_ptr<MapBase> pieceOfEvent(int i) const;

    std::shared_ptr<MapBase> moterMC, tireMC;
    int moterGetFlg = 0, tireGetFlg = 0;
};
