#pragma once
// The fifth episode's field: the day before the school's graduation concert, the wind has
// taken a girl's sheet music out of the music-room window. The boy who was watching tells
// the player what blew away; the three sheets are found on the school ground, in a
// sixth-grader's hands and on the park pond (reached with a branch traded from a
// neighbourhood boy), and handed up to the window, which shuts before the piano starts.
//
// Beyond its table: the three stage events and what examining them does, the sheet and the
// window that disappear from the map, the window's sound, and the one-time news that all
// three sheets are in hand.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_ZANSYOU : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_STUDENT_BOY = 2, CHAR_NO_KINJO_BOY = 3;
    static constexpr int EVENT_NO_GAKUFU_JIMEN = 1, EVENT_NO_GAKUFU_SUIMEN = 2, EVENT_NO_WINDOW = 3;
    static constexpr int ITEM_NO_GAKUFU_1 = 1, ITEM_NO_GAKUFU_2 = 2, ITEM_NO_GAKUFU_3 = 3, ITEM_NO_EDA = 4;
    inline static const std::string TAG_GAKUFU_JIMEN = "990901";

    explicit GAME_ZANSYOU(FieldContext c) : GAME_BASE(c, "ZANSYOU") {}

    void updateItem(int got, int given, bool fromTalk = false) override;
    void originAct() override;
    void kaiwaEnd() override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getGakufuJimenMC() const { return gakufuJimenMC; }
    const std::shared_ptr<MapBase>& getGakufuSuimenMC() const { return gakufuSuimenMC; }
    const std::shared_ptr<MapBase>& getWindowMC() const { return windowMC; }

protected:
    void arrange() override;
    int checkAdvance(const std::string& tag) override;
    void stageEvent(int n) override;

private:
    bool holdsAllSheets() const;
    // The map piece standing at the cell of stage event i's balloon.
    std::shared_ptr<MapBase> pieceOfEvent(int i) const;

    std::shared_ptr<MapBase> gakufuJimenMC, gakufuSuimenMC, windowMC;
    int gakufuJimenGetFlg = 0;
};
