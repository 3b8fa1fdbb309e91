// The first episode's field on the real baked town: its talk states, the guide drawn at
// each stop, the clear, and what its dialogue must hold for the script.
#include <gtest/gtest.h>

#include <set>

#include "Tables.h"
#include "game/GAME_TUTORIAL.h"
#include "lib/Pro.h"
#include "mc/game/EventMC.h"
#include "system/TextManager.h"

namespace {

class Tutorial : public GAME_TUTORIAL {
public:
    using GAME_TUTORIAL::changeTalk;
    using GAME_TUTORIAL::checkAdvance;
    using GAME_TUTORIAL::GAME_TUTORIAL;
};

struct Field {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    Pro pro{Pro::Links{}};
    std::unique_ptr<Tables> tables;
    std::shared_ptr<Tutorial> game;

    Field() {
        texts.addAll();
        tables = std::make_unique<Tables>(texts, &pro);
        pro.CHIP_SPLIT = Pro::CHIP_SPLIT_NORMAL;
        pro.setStageSelectNo(1);
        game = std::make_shared<Tutorial>(FieldContext{tables.get(), &pro, nullptr, nullptr});
        game->build();
        game->setIni(84, 83);
    }
    // The player comes to a stop on a cell with the mission step given.
    void stopAt(int x, int y, int step) {
        game->changemissionStep(step);
        game->setIni(x, y);
        game->playerAnimStop();
    }
    std::set<int> segmentsOn() const {
        std::set<int> on;
        for (int k = 1; k <= GAME_TUTORIAL::POINT_STAT_MAX; ++k)
            if (game->isSegmentOn(k)) on.insert(k);
        return on;
    }
};

constexpr rt::Color kGuide = rt::Color::rgb(0xE1D4C2);

}  // namespace

TEST(Tutorial, TalkStatesWaitForTheMissionStep) {
    struct Case {
        int cast, step;
        std::vector<int> states;  // successive talks at that step, from a fresh field
    };
    const Case cases[] = {
        {1, 0, {1, 2, 2, 2}},                     // the girl repeats her second talk until the boy is found
        {1, 1, {1, 2, 2}},    {1, 2, {1, 3, 3}},  // reporting back skips straight to the third
        {2, 0, {1, 1, 1}},                        // the boy met out of turn says his first talk again and again
        {2, 1, {2, 3, 3}},                        // met first after the girl: never his first talk
        {2, 3, {2, 3}},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.states.size(); ++i) got.push_back(f.game->changeTalk(c.cast));
        EXPECT_EQ(got, c.states) << "cast " << c.cast << " at step " << c.step;
    }
    // The stored counter is the adjusted state: the girl at 2 stays there, then moves on.
    Field f;
    for (int i = 0; i < 3; ++i) f.game->changeTalk(1);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->changeTalk(1), 3);
}

TEST(Tutorial, WalkingIntoTheGirlOffersHerFirstTalkAndHerCellsBlockUntilTheClear) {
    Field f;
    // A cell beside her spot with her tag, and the player's 2 x 2 foot just below it.
    int tx = -1, ty = -1;
    for (int y = 80; y <= 92 && tx < 0; ++y)
        for (int x = 55; x <= 64; ++x)
            if (f.tables->getMapEvent(x, y) == "101203" && f.tables->getMapEvent(x, y + 1) != "101203" &&
                f.tables->getMapData(x, y + 1) == 0 && f.tables->getMapData(x + 1, y + 1) == 0 &&
                f.tables->getMapData(x, y + 2) == 0 && f.tables->getMapData(x + 1, y + 2) == 0) {
                tx = x, ty = y;
                break;
            }
    ASSERT_GE(tx, 0) << "no free ground below the girl's talk cells";
    f.game->setIni(tx, ty + 1);
    f.game->moveUp(false);
    for (int i = 0; i < 8 && !f.game->getIsPlayerStop(); ++i) f.game->play_loop();
    EXPECT_EQ(f.game->getPlayerMapY(), ty + 1) << "her cells are solid";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_TALK);
    f.game->changeCharTalkEvent();
    EXPECT_EQ(f.game->getTalkTag(), "talk_1_1");

    for (const char* tag : {"101203", "100101"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->setClear();
    for (const char* tag : {"101203", "100101"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_EQ(f.game->checkAdvance("400022"), 1) << "the section-2 place after the clear";
}

TEST(Tutorial, NoGuideBeforeTheFirstSwipeLessonOrAfterTheTutorial) {
    Field f;
    f.stopAt(84, 83, 0);
    EXPECT_TRUE(f.game->getLineLayer()->strokes().empty());
    EXPECT_TRUE(f.game->getMarkLayer()->ellipses().empty());

    f.game->setIsReadyTutorialYajirushi(true);
    f.stopAt(84, 83, 0);
    EXPECT_FALSE(f.game->getLineLayer()->strokes().empty());

    Field done;
    done.pro.tutorialEnd();
    done.game->setIsReadyTutorialYajirushi(true);
    done.stopAt(84, 83, 0);
    EXPECT_TRUE(done.game->getLineLayer()->strokes().empty());
    EXPECT_TRUE(done.game->getMarkLayer()->ellipses().empty());
}

TEST(Tutorial, TheGuideJoinsThePlayerToTheGoalByTheRegionAndTheStep) {
    struct Case {
        int x, y, step;
        int active;
        std::set<int> segments;
    };
    const Case cases[] = {
        {60, 90, 0, 1, {}},   // start region: straight to the girl
        {45, 69, 1, 2, {4}},  // its corners count as inside
        {70, 102, 3, 2, {5}},   {60, 69, 2, 1, {}},
        {84, 83, 0, 3, {1, 2}},  // the first stop of the episode: east of the shrine
        {57, 60, 1, 4, {7}},     // x 57 joins point 4 ...
        {58, 60, 1, 3, {6}},     // ... and x 58 point 3
        {40, 90, 2, 4, {1, 3}}, {80, 60, 3, 3, {8}},
        {30, 80, 3, 4, {9}},    {30, 102, 1, 5, {}},  // y 102 outside the region: the rule below the torii
        {80, 110, 0, 2, {1}},   {80, 110, 3, 6, {}},
        {71, 102, 2, 2, {1}},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->setIsReadyTutorialYajirushi(true);
        f.stopAt(c.x, c.y, c.step);
        SCOPED_TRACE("stop at " + std::to_string(c.x) + "," + std::to_string(c.y) + " step " + std::to_string(c.step));
        EXPECT_EQ(f.game->getActivePosNo(), c.active);
        EXPECT_EQ(f.segmentsOn(), c.segments);
        // One stroke per segment on, in order, then the line from the player.
        const auto& strokes = f.game->getLineLayer()->strokes();
        ASSERT_EQ(strokes.size(), c.segments.size() + 1);
        std::size_t i = 0;
        for (int k : c.segments) {
            const auto [from, to] = GAME_TUTORIAL::SEGMENTS[k];
            EXPECT_EQ(strokes[i].points, (std::vector<rt::Point>{f.game->getPoint(from), f.game->getPoint(to)}));
            ++i;
        }
        const auto& player = *f.game->getPlayerMC();
        EXPECT_EQ(strokes.back().points,
                  (std::vector<rt::Point>{{player.x() + 64, player.y() - 1}, f.game->getPoint(c.active)}));
    }
    // An unknown step switches nothing on and, in the start region, keeps the last point.
    Field f;
    f.game->setIsReadyTutorialYajirushi(true);
    f.stopAt(60, 90, 3);
    f.stopAt(60, 90, 7);
    EXPECT_EQ(f.game->getActivePosNo(), 2);
    EXPECT_TRUE(f.segmentsOn().empty());
    f.stopAt(84, 83, 7);
    EXPECT_EQ(f.game->getActivePosNo(), 3);
    EXPECT_TRUE(f.segmentsOn().empty());
    EXPECT_TRUE(f.game->getMarkLayer()->ellipses().empty());
}

TEST(Tutorial, GuidePointsPenAndGoalMarkFollowTheMissionStep) {
    Field f;
    // The points are the view points of their cells.
    EXPECT_EQ(f.game->getPoint(1), (rt::Point{4640, 432}));
    EXPECT_EQ(f.game->getPoint(5), (rt::Point{5632, 672}));
    EXPECT_EQ(f.game->getPoint(6), (rt::Point{5440, 704}));
    // The layers lie at the end of the bottom layer, lines under the mark.
    const auto& bottom = *f.game->getBottomArea();
    const int n = bottom.numChildren();
    EXPECT_EQ(bottom.childIndex(f.game->getLineLayer().get()), n - 2);
    EXPECT_EQ(bottom.childIndex(f.game->getMarkLayer().get()), n - 1);

    f.game->setIsReadyTutorialYajirushi(true);
    for (auto [step, target] : {std::pair{0, 1}, {1, 5}, {2, 1}}) {
        f.stopAt(60, 90, step);
        EXPECT_EQ(f.game->getTargetPosNo(), target);
        const auto& marks = f.game->getMarkLayer()->ellipses();
        ASSERT_FALSE(marks.empty());
        const rt::Point t = f.game->getPoint(target);
        EXPECT_EQ(marks.back().box, (rt::Rect{t.x - 35, t.y - 15, 70, 30}));
        EXPECT_EQ(marks.back().fill, kGuide);
        EXPECT_EQ(marks.back().outline.thickness, 5);
        EXPECT_EQ(marks.back().outline.color, kGuide);
        f.game->changeTutorialYajirushiVisible(false);
    }
    f.stopAt(60, 90, 0);
    const auto& pen = f.game->getLineLayer()->strokes().back().style;
    EXPECT_EQ(pen.thickness, 8);
    EXPECT_EQ(pen.color, kGuide);
    EXPECT_TRUE(pen.pixelHinting);
    EXPECT_TRUE(pen.scaleStroke);
    EXPECT_EQ(pen.caps, rt::Shape::Caps::Round);
    EXPECT_EQ(pen.joints, rt::Shape::Joints::Round);
    EXPECT_EQ(pen.miterLimit, 255);
}

TEST(Tutorial, StopsAddUpUntilOneHideClearsBothLayersAndTheCircle) {
    Field f;
    f.game->setIsReadyTutorialYajirushi(true);
    f.stopAt(84, 83, 0);
    const std::size_t once = f.game->getLineLayer()->strokes().size();
    f.game->playerAnimStop();
    EXPECT_EQ(f.game->getLineLayer()->strokes().size(), 2 * once);
    EXPECT_EQ(f.game->getMarkLayer()->ellipses().size(), 2u);
    f.game->changeTutorialYajirushiVisible(false);
    EXPECT_TRUE(f.game->getLineLayer()->strokes().empty());
    EXPECT_TRUE(f.game->getMarkLayer()->ellipses().empty());

    // The last leg: no ellipse, the girl's circle instead, unseen until her figure shows.
    auto circle = f.game->getCircleMC();
    ASSERT_TRUE(circle);
    EXPECT_FALSE(circle->visible());
    f.stopAt(84, 83, 3);
    EXPECT_TRUE(f.game->getMarkLayer()->ellipses().empty());
    EXPECT_TRUE(circle->visible());
    EXPECT_FALSE(circle->parent()->visible());
    f.game->changeTutorialYajirushiVisible(false);
    EXPECT_FALSE(circle->visible());
}

TEST(Tutorial, TheClearSwapsBothForTheirFiguresAndTheSection2PlaceHidesTheGuide) {
    Field f;
    const auto girl = f.game->getCastMC(1), boy = f.game->getCastMC(2);
    EXPECT_EQ(boy->currentFrameLabel(), "STOP_UP");
    f.game->setIsReadyTutorialYajirushi(true);
    f.game->changemissionStep(3);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_FALSE(girl->visible());
    EXPECT_FALSE(boy->visible());
    for (int k : {1, 2}) {
        const auto fig = f.game->getCastMC(k);
        EXPECT_NE(fig, k == 1 ? girl : boy);
        EXPECT_TRUE(fig->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.game->getCharCellX(), 56);
    EXPECT_EQ(f.game->getCharCellY(), 103);

    // Guided to the torii: the circle shows round the girl's figure, now seen.
    f.stopAt(62, 104, 3);
    EXPECT_TRUE(f.game->getCircleMC()->visible());
    EXPECT_TRUE(f.game->getCircleMC()->parent()->visible());
    f.game->section2EffectProcess();
    EXPECT_TRUE(f.game->getLineLayer()->strokes().empty());
    EXPECT_FALSE(f.game->getCircleMC()->visible());
    EXPECT_FALSE(f.game->getStageEventBalloon(1)->visible()) << "the photo balloon goes with the section-2 place";

    f.game->_remove();
    EXPECT_FALSE(f.game->getLineLayer());
    EXPECT_EQ(f.game->numChildren(), 0);
}

TEST(Tutorial, ItsDialogueHoldsWhatTheScriptAsksFor) {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    ASSERT_EQ(t.getStageTag(1), "TUTORIAL");
    auto directions = [&](const std::string& tag) {
        std::string all;
        for (const auto& line : t.getScenarioArr(1, tag)) all += line[0] + " ";
        return all;
    };
    for (const char* tag : {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_2_1", "talk_2_2", "talk_2_3",
                            "talk_sure", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(1, tag).empty()) << tag;
    EXPECT_NE(directions("talk_1_1").find("missionStep1"), std::string::npos);
    EXPECT_NE(directions("talk_2_2").find("missionStep2"), std::string::npos);
    const std::string closing = directions("talk_1_3");
    EXPECT_NE(closing.find("missionStep3"), std::string::npos);
    EXPECT_NE(closing.find("clear"), std::string::npos);
    // Three quest steps advance in the talks, one per finished errand.
    int nextQuest = 0;
    for (const char* tag : {"talk_1_1", "talk_2_2", "talk_1_3"})
        for (const auto& line : t.getScenarioArr(1, tag)) nextQuest += line[0].find("NEXTQUEST") != std::string::npos;
    EXPECT_EQ(nextQuest, 3);
}
