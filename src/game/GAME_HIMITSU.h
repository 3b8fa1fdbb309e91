#pragma once
// The twelfth episode's field: the gang's secret base in the thicket behind the park, and
// the little neighbourhood children it keeps out. The smallest asks the stranger to play
// hide-and-seek; the first forced warp starts the game, bringing out three hidden
// children and clearing the gang's lookout crates away; each child found adds to a
// count the talk reads out, the last find starts a talk by itself, and the second forced
// warp ends the game and puts the park back before the clear.
//
// Beyond its table: the count of children found (each counts once, however often the
// player speaks to them), the cells that stop the player by phase, and the three phases
// of clearEffectProcess.

#include <memory>
#include <string>

#include "game/GAME_BASE.h"

class MapBase;

class GAME_HIMITSU : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_BOY_KINBEN = 2, CHAR_NO_BOY_UCHIKI = 3, CHAR_NO_GIRL_TSUYOKI = 4,
                         CHAR_NO_BOY_KINJO = 5, CHAR_NO_BOY_KINJO_SAKURA = 6, CHAR_NO_BOY_KINJO_BENCHI = 7,
                         CHAR_NO_BOY_KINJO_FUJI = 8;
    static constexpr int EVENT_NO_FRIEND1 = 1, EVENT_NO_FRIEND2 = 2;
    inline static const std::string TALK_SH_1 = "（…あと2人か。）";
    inline static const std::string TALK_SH_2 = "（…あと1人か。）";
    inline static const std::string TALK_SH_3 = "（よし、全員みつけたぞ。）";

    explicit GAME_HIMITSU(FieldContext c) : GAME_BASE(c, "HIMITSU") {}

    void kaiwaEnd() override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    int getFindCnt() const { return findCnt; }
    const std::shared_ptr<MapBase>& getFriend1MC() const { return friend1MC; }
    const std::shared_ptr<MapBase>& getFriend2MC() const { return friend2MC; }

protected:
    void arrange() override;
    int changeTalk(int k) override;
    int checkAdvance(const std::string& tag) override;
    int checkIventStat(int n) override;

private:
    bool& foundFlag(int k);
    bool checkClearCondi() const { return isFindSakuraBoy && isFindBenchiBoy && isFindFujiBoy; }
    void convertText();
    std::shared_ptr<MapBase> pieceOfEvent(int i) const;

    std::shared_ptr<MapBase> friend1MC, friend2MC;
    bool isFindSakuraBoy = false, isFindBenchiBoy = false, isFindFujiBoy = false;
    int findCnt = 0;
};
