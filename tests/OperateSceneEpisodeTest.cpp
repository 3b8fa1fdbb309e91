// The field scene with a real episode script on its map view: a swipe walks the player
// into a townsperson, the event button offers the talk, and the talk's speaker hops.
#include <gtest/gtest.h>

#include "game/GAME_BASE.h"
#include "game/GameBaseScript.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldRig.h"
#include "mc/game/TouchControl.h"

using fieldtest::FieldRig;
using S = FieldSteps;

namespace {

const EpisodeSpec& komoreSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 880, .bmp = 71, .eventTag = 100701, .talkMax = 2, .solid = {SolidRule::UntilClear}}}};
    return s;
}

class GAME_KOMORE : public GAME_BASE {
public:
    explicit GAME_KOMORE(FieldContext c) : GAME_BASE(c, komoreSpec()) {}
};

// A free town of 120 x 100 cells with a border; Haru stands three cells right of the start.
std::string town() {
    std::string out;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (x) out += '\t';
            if (x == 87 && y == 83)
                out += "1,001,880";
            else if (x == 86 && (y == 83 || y == 84))
                out += "9,001,000,100701";
            else
                out += x == 0 || y == 0 || x == 119 || y == 99 ? "1,000,000" : "0,001,000";
        }
        out += '\n';
    }
    return out;
}

rt::Point centre(const rt::DisplayPtr& d) {
    const rt::Rect r = d->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

TEST(OperateSceneEpisode, SwipeIntoAPersonAndTalk) {
    FieldRig rig({{"talk_opening", "+", "none", "春の匂いがする。"},
                  {"end", "+", "+", "+"},
                  {"talk_1_1", "+", "ハル", "来てくれたんだ。"},
                  {"+", "change1X", "ハル", "ねえ、聞いて。"},
                  {"end", "+", "+", "+"}},
                 "KOMORE", 0, 1120, town());
    GAME_BASE::registerEpisode("KOMORE", [](FieldContext c) { return std::make_shared<GAME_KOMORE>(c); });
    rig.start(true, [&rig](const std::string& tag, FieldScript::HintCallback h, FieldScript::PhotoHintCallback p) {
        return makeGameBaseScript(tag, FieldContext{rig.tables.get(), rig.pro.get(), nullptr, &rig.disposer},
                                  std::move(h), std::move(p));
    });
    FieldScript* script = rig.scene->script();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->getPlayerMapX(), 84);
    ASSERT_TRUE(rig.until(S::STEP_TALK));
    for (int i = 0; i < 50 && rig.scene->getStageStat() == S::STEP_TALK; ++i) {
        rig.frames(4);
        rig.tap({320, 600});
    }
    ASSERT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);

    // Straight right on screen is a step right on the map; the first bumps into Haru.
    rig.press({300, 560});
    rig.frames(1);
    rig.move({360, 560});
    rig.frames(40);
    rig.release({360, 560});
    rig.frames(10);
    EXPECT_EQ(script->getPlayerMapX(), 84);  // she blocks the way
    EXPECT_EQ(script->getEventReadyFlg(), TouchControl::EVENT_TALK);
    auto button = rig.scene->touch()->eventButton();
    ASSERT_TRUE(button->visible());

    rig.tap(centre(button));
    ASSERT_EQ(rig.scene->getStageStat(), S::STEP_TALK);
    EXPECT_EQ(rig.scene->dialogue()->getPlayScenarioTag(), "talk_1_1");
    EXPECT_TRUE(rig.heard("SE_FUKIDASHI"));  // Haru hops as she speaks
    for (int i = 0; i < 50 && rig.scene->getStageStat() == S::STEP_TALK; ++i) {
        rig.frames(4);
        rig.tap({320, 600});
    }
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
    ASSERT_FALSE(rig.popups->log().empty());
    EXPECT_EQ(rig.popups->log().back().text, "ねえ、聞いて。");
    rig.frames(12);
    EXPECT_TRUE(button->visible());  // still facing Haru: offered again
}
