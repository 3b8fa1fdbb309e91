#pragma once
// The thirteenth episode's field: a girl in the rape field has a crown of blossoms and a
// pearl earring a crow dropped, and wants each to go to whoever lost or wants it. The
// player finds the little girl who wants the crown and the department-store clerk who lost
// the earring; by then the client has gone to the lone cherry, where a crow's chick has
// fallen. Her second place takes over her cast slot from step 3.
//
// Beyond its table: the client's leaving and second place with the town map's marker, the
// chick and the second place that block only from step 3, the camera prop that the closing
// scene's first two "originAct" rows show and hide, and a clear that puts four figures in
// place, two of them hidden until the closing scene brings them in.

#include "game/GAME_BASE.h"

class MapBase;

class GAME_KARASU : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ_NANOHANA = 1, CHAR_NO_MOTHER = 2, CHAR_NO_KARASU_PARENT = 3,
                         CHAR_NO_KARASU_CHILD = 4, CHAR_NO_KINJO_GIRL = 5, CHAR_NO_DEPART_CREW = 6,
                         CHAR_NO_IRAININ_IPPONZAKURA = 7;
    static constexpr int EVENT_NO_CAMERA_SEC2 = 1;
    static constexpr int ITEM_NO_KANMURI = 1, ITEM_NO_PIASU = 2, ITEM_NO_HANKACHI = 3;

    explicit GAME_KARASU(FieldContext c) : GAME_BASE(c, "KARASU") {}

    void changemissionStep(int step) override;
    void originAct() override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    const std::shared_ptr<MapBase>& getCameraSec2MC() const { return cameraSec2MC; }
    int getActionNum() const { return actionNum; }
    rt::ClipPtr getSection2Figure(int k) const { return k >= 1 && k <= 4 ? charSection2MC[k] : nullptr; }

protected:
    void arrange() override;
    int checkAdvance(const std::string& tag) override;
    int checkTalkIventStat(int k) override;

private:
    std::shared_ptr<MapBase> cameraSec2MC;
    int actionNum = 0;
};
