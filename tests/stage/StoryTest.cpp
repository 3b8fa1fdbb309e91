// The stage table, the date dial and the dialogue player's directions, over small stand-ins.
#include <gtest/gtest.h>

#include <set>

#include "mc/game/CutInMC.h"
#include "mc/game/StoryTalk.h"
#include "runtime/Library.h"
#include "stage/StageClips.h"
#include "stage/StageOverrides.h"
#include "support/TestRuntime.h"

namespace {

StageEnv quietEnv(const std::string& tag, std::vector<std::string>* sounds = nullptr) {
    StageEnv e;
    e.fps = 30;
    e.tag = tag;
    e.charName = [](int, int column) { return "cast" + std::to_string(column); };
    if (sounds) e.playSE = [sounds](const std::string& s) { sounds->push_back(s); };
    return e;
}

TEST(StageTable, EveryEpisodeTagResolvesToItsClipAndNamesItsFigures) {
    std::set<int> saveNos;
    for (const auto& row : stageRows()) {
        SCOPED_TRACE(row.tag);
        EXPECT_TRUE(saveNos.insert(row.saveNo).second);
        auto clip = std::dynamic_pointer_cast<StageClip>(createStageClip("stage.STAGE_" + row.tag, quietEnv(row.tag)));
        ASSERT_NE(clip, nullptr);
        clip->_start();
        ASSERT_EQ(clip->charBmpNumbers().size(), row.bmp.size() + 1);
        EXPECT_EQ(clip->charBmpNumbers()[0], 0);
        for (std::size_t k = 0; k < row.cast.size(); ++k)
            EXPECT_EQ(clip->getAfterCharName(static_cast<int>(k + 1)),
                      row.cast[k] > 0 ? "cast" + std::to_string(row.cast[k]) : "");
        clip->changeStep("scenario_4");
        for (int k = 1; k <= static_cast<int>(row.bmp.size()); ++k) {
            const bool shown = std::find(row.shown.begin(), row.shown.end(), k) != row.shown.end();
            ASSERT_NE(clip->figure(k), nullptr);
            EXPECT_EQ(clip->figure(k)->visible(), shown) << "figure " << k;
        }
        clip->_remove();
    }
    EXPECT_EQ(stageRows().size(), 40u);
    EXPECT_EQ(createStageClip("stage.STAGE_NOSUCH", quietEnv("NOSUCH")), nullptr);
    EXPECT_EQ(createStageClip("STAGE_SUMIRE", quietEnv("SUMIRE")), nullptr);
    EXPECT_EQ(findStageRow("RIKON")->cast, (std::vector<int>{6, 7, 8, 9, 10}));
}

// The shop as the package draws it: every episode's client is its own picture on the chair,
// the counter covers the keeper behind it from the waist down, and at the dial he stands whole
// on the floor in front of it, all above the talk window.
TEST(StageShop, EachClientIsTheEpisodesOwnPersonAndTheCounterCoversTheKeeper) {
    TestRuntime host;
    ASSERT_TRUE(host.runtime().library().loadClips().empty());
    std::set<const rt::BitmapData*> clients;
    for (const auto& row : stageRows()) {
        SCOPED_TRACE(row.tag);
        auto clip = createStageClip("stage.STAGE_" + row.tag, quietEnv(row.tag));
        clip->_start();
        const auto shop = clip->child<rt::MovieClip>("_shopSetMC");
        ASSERT_NE(shop, nullptr);
        const auto client = shop->child<rt::MovieClip>("_char1Scenario1MC");
        ASSERT_NE(client, nullptr);
        const auto person = client->child<rt::Container>("_personMC");
        ASSERT_NE(person, nullptr);
        const auto picture = person->child<rt::Bitmap>("_clientBmp");
        if (!stageHasClient(row.tag)) {
            EXPECT_EQ(picture, nullptr) << "the keeper's own day has no client";
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->data(), host.runtime().library().picture(shopClientPicture(row.tag)));
        EXPECT_TRUE(clients.insert(picture->data().get()).second) << "a picture another episode seats too";
        // Seated with the feet at the clip's origin: the picture ends on it.
        EXPECT_NEAR(picture->getBounds(client.get()).bottom(), 2 * 3, 1);

        const auto counter = shop->childByName("counterFront");
        ASSERT_NE(counter, nullptr);
        const rt::Rect front = counter->getBounds(shop.get());
        for (const char* behind : {"_shEnterMC", "_shSitMC"}) {
            const auto keeper = shop->childByName(behind);
            ASSERT_NE(keeper, nullptr);
            EXPECT_LT(shop->childIndex(keeper.get()), shop->childIndex(counter.get())) << behind;
            const rt::Rect k = keeper->getBounds(shop.get());
            EXPECT_LE(k.bottom(), front.bottom()) << behind << ": no foot below the counter";
            // The keeper's hip (his legs, 26 of the field's units, up from his feet) is hidden.
            EXPECT_LT(front.y, keeper->y() - 26 * 3 + 12) << behind << ": the counter reaches his waist";
            EXPECT_GT(front.y, k.y + 100) << behind << ": his head and shoulders show over it";
        }
        const auto dial = shop->childByName("_shMoveMC");
        EXPECT_GT(shop->childIndex(dial.get()), shop->childIndex(counter.get()));
        EXPECT_GT(dial->y(), front.bottom()) << "at the dial he stands on the floor in front of the counter";
        for (const auto& figure : {dial, std::static_pointer_cast<rt::DisplayObject>(client)})
            EXPECT_LT(figure->getBounds(shop.get()).bottom(), 760) << "above the talk window's name plate";
        clip->_remove();
    }
}

TEST(StageBase, FadesHoldTheDialogueAndExchangesMoveTheTalkingKeeper) {
    std::vector<std::string> sounds;
    auto clip = createStageClip("stage.STAGE_SUMIRE", quietEnv("SUMIRE", &sounds));
    clip->_start();
    clip->shExchange1();
    int frames = 0;
    while (clip->getCharAnimOrderFlg() != STAGE_BASE::ANIM_END && frames < 200) {
        clip->play_loop();
        ++frames;
    }
    EXPECT_EQ(frames, 20 + 15);  // twenty frames of fading, then half a second's hold
    EXPECT_EQ(sounds, std::vector<std::string>{"SE_SITTING"});

    // A two-figure entry in the after story: both fade in together.
    clip->changeStep("scenario_4");
    clip->figure(1)->setVisible(false);
    clip->figure(2)->setVisible(false);
    clip->charEnter(12);
    for (int i = 0; i < 10; ++i) clip->play_loop();
    EXPECT_NEAR(clip->figure(1)->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(clip->figure(2)->alpha(), 0.5, 1e-9);

    // The sepia picture is full after 40 steps and reported on the 41st.
    auto* s = dynamic_cast<StageClip*>(clip.get());
    for (int i = 0; i < 40; ++i) clip->section4_Exit();
    EXPECT_EQ(clip->getSepiaFlg(), 0);
    EXPECT_DOUBLE_EQ(s->sepia()->alpha(), 1.0);
    clip->section4_Exit();
    EXPECT_EQ(clip->getSepiaFlg(), 1);
}

TEST(StageOverrides, KitsunePriestMovesPlacesAndKutisakeBagLeavesWithOneFigure) {
    auto k = std::dynamic_pointer_cast<STAGE_KITSUNE>(createStageClip("stage.STAGE_KITSUNE", quietEnv("KITSUNE")));
    k->_start();
    k->changeStep("scenario_3");
    k->charExit(1);  // an exit in the ending already counts for the after story
    EXPECT_TRUE(k->exitedKannushi());

    auto q = std::dynamic_pointer_cast<STAGE_KUTISAKE>(createStageClip("stage.STAGE_KUTISAKE", quietEnv("KUTISAKE")));
    q->_start();
    q->changeStep("scenario_4");
    q->charExit(12);  // two figures: the bag stays
    for (int i = 0; i < 20; ++i) q->play_loop();
    EXPECT_TRUE(q->bag()->visible());
    q->kaiwaEnd();
    q->figure(1)->setVisible(true);
    q->charExit(1);  // one figure: the bag goes with it
    for (int i = 0; i < 20; ++i) q->play_loop();
    EXPECT_FALSE(q->bag()->visible());
}

// --- the date dial

rt::ClipPtr bareCutIn() {
    auto c = std::make_shared<rt::MovieClip>();
    for (int i = 1; i <= 8; ++i) {
        auto reel = std::make_shared<rt::MovieClip>();
        reel->setName("_dial" + std::to_string(i) + "MC");
        reel->setPosition(i * 70, 500);
        c->addChild(reel);
    }
    return c;
}

TEST(CutIn, RollsFromThePresentDayToThePastDayAndReportsTheEndOnce) {
    CutInMC cut(bareCutIn());
    cut.setDial(1, "20040317", "19800318");
    EXPECT_EQ(cut.shownDate(), "20040317");
    cut.reelStart();
    bool reel1Spun = false;
    int endFrame = 0;
    for (int f = 1; f <= 200 && endFrame == 0; ++f) {
        cut.play_loop();
        reel1Spun = reel1Spun || cut.reel(1).getStat() == DialMC::STAT_SPIN;
        if (cut.getAnimEndFlg() == 1) endFrame = f;
    }
    EXPECT_FALSE(reel1Spun);
    EXPECT_GE(endFrame, 113);
    EXPECT_LE(endFrame, 144);
    EXPECT_EQ(cut.shownDate(), "19800318");
}

TEST(CutIn, ShortDatesReadMissingDigitsAsZero) {
    CutInMC cut(bareCutIn());
    cut.setDial(1, "1980", "19800318");
    EXPECT_EQ(cut.shownDate(), "19800000");
}

// --- the dialogue player

struct Talk {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> sounds, log;
    std::shared_ptr<STAGE_BASE> stage;
    std::unique_ptr<StoryTalk> talk;

    explicit Talk(std::vector<std::vector<std::string>> r, const std::string& tag = "SUMIRE") : rows(std::move(r)) {
        StoryTalkEnv env;
        env.fps = 30;
        env.tag = tag;
        env.rows = [this](const std::string&) { return rows; };
        env.plateColour = [](const std::string& s) { return s == "店主" ? 10 : 9; };
        env.playSE = [this](const std::string& s) { sounds.push_back(s); };
        env.log = [this](const std::string& n, const std::string& t) { log.push_back(n + ":" + t); };
        talk = std::make_unique<StoryTalk>(std::make_shared<rt::MovieClip>(), std::move(env));
        stage = createStageClip("stage.STAGE_" + tag, quietEnv(tag, &sounds));
        stage->_start();
        talk->setStage(stage);
    }
    // Frames until the shown row's speech starts (its wait ends), stage first as the scene does.
    int framesToSpeech() {
        int n = 0;
        while (talk->waitLeft() > 0 && n < 500) {
            stage->play_loop();
            talk->play_loop();
            ++n;
        }
        return n;
    }
};

TEST(StoryTalk, DirectionsTable) {
    struct Case {
        std::string direction;
        int wait;  // frames to the speech after the first row's own wait is passed
        std::vector<std::string> soundsAtOnce;
        std::vector<std::string> soundsAtSpeech;
    };
    // The wait runs once the stage animation has ended, counting from its last frame.
    // Row 2 carries the direction; row 1 is plain, so the block's first wait is out of the way.
    const std::vector<Case> cases = {
        {"+", 0, {"SE_FUKIDASHI"}, {}},
        {"delay30", 30, {}, {"SE_FUKIDASHI"}},
        {"LARGEdelay30", 30, {}, {"SE_FUKIDASHI"}},
        {"playSE_KITEKIdelay", 36, {"SE_KITEKI"}, {"SE_FUKIDASHI"}},
        {"playSE_KITEKI", 0, {"SE_FUKIDASHI", "SE_KITEKI"}, {}},
        {"charEnter1playSE_CAT", 20 + 15 - 1 + 30, {"SE_SITTING", "SE_SITTING"}, {"SE_FUKIDASHI", "SE_CAT"}},
        {"charExit1", 20 + 15 - 1 + 45, {"SE_SITTING"}, {"SE_FUKIDASHI"}},
        {"shExchange1", 20 + 15 - 1 + 30, {"SE_SITTING"}, {"SE_FUKIDASHI"}},
        {"change1Rlate", 24, {}, {"SE_FUKIDASHI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        Talk t({{"+", "店主", "はい。"}, {c.direction, "店主", "それで？"}});
        t.talk->setScenario(1);
        t.framesToSpeech();
        for (int i = 0; i < 30 && t.talk->typewriter().isStart(); ++i) t.talk->play_loop();
        while (t.stage->getCharAnimOrderFlg() > 0) t.stage->play_loop();  // the keeper's entrance
        t.sounds.clear();
        ASSERT_TRUE(t.talk->advance());
        EXPECT_EQ(t.sounds, c.soundsAtOnce);
        t.sounds.clear();
        EXPECT_EQ(t.framesToSpeech(), c.wait);
        EXPECT_EQ(t.sounds, c.soundsAtSpeech);
        EXPECT_EQ(t.talk->fontSize(), c.direction.rfind("LARGE", 0) == 0 ? 38 : t.talk->fontSize());
        EXPECT_TRUE(t.talk->window()->visible());
    }
}

TEST(StoryTalk, SpeechMarksBreaksAndTheEndOfTheBlock) {
    EXPECT_EQ(StoryTalk::parseSpeech("$A$ and A").text, "A and A");
    EXPECT_EQ(StoryTalk::parseSpeech("$A$ and A").marked, std::vector<std::string>{"A"});
    EXPECT_TRUE(StoryTalk::parseSpeech("open $mark").marked.empty());
    EXPECT_EQ(StoryTalk::parseSpeech("open $mark").text, "open mark");

    Talk t({{"+", "none", "一行目##二行目##まだ"}});
    t.talk->setScenario(3);
    EXPECT_EQ(t.log, std::vector<std::string>{"none:一行目\n二行目##まだ"});
    EXPECT_FALSE(t.talk->nameMC()->visible());
    t.framesToSpeech();
    t.talk->play_loop();
    ASSERT_TRUE(t.talk->typewriter().isStart());
    EXPECT_TRUE(t.talk->advance());  // the last row's tap while typing completes it
    for (int i = 0; i < 10; ++i) t.talk->play_loop();
    EXPECT_FALSE(t.talk->advance());  // only the next tap ends the block
}

}  // namespace
