// The field's dialogue player over the packaged talk window: the row commands, the
// mark-up of a speech, the speaker's figure, taps, the choice and the log.
#include <gtest/gtest.h>

#include <map>

#include "mc/game/DialoguePlayer.h"
#include "mc/game/FakeFieldScript.h"
#include "mc/game/FieldSteps.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"
#include "runtime/host/HeadlessHost.h"

using fieldtest::FakeFieldScript;
using Row = DialoguePlayer::Row;

namespace {

constexpr int kFps = 24;

// Surrounds the player with recorders. Rows come from blocks by tag, the stage state lives in
// state, and what the player does ends up in sounds, log, events or the script's calls. The hooks
// capture this, so a Talk must stay where it was built. The player is declared after the runtime
// and the script, so it is destroyed before them.
struct Talk {
    std::unique_ptr<rt::Runtime> runtime;
    FakeFieldScript script;
    std::map<std::string, std::vector<Row>> blocks;
    int state = FieldSteps::STEP_OPERATION;
    std::vector<std::string> sounds, log, events;
    std::unique_ptr<DialoguePlayer> player;
    rt::ClipPtr window;

    Talk() {
        rt::HeadlessHost::Options ho;
        // Nothing is drawn; the tests read the display objects directly.
        ho.draw = false;
        rt::Runtime::Options o;
        o.appDir = MIREL_TEST_APP_DIR;
        o.frameRate = kFps;
        runtime = std::make_unique<rt::Runtime>(std::make_unique<rt::HeadlessHost>(ho), std::move(o));
        EXPECT_TRUE(runtime->library().loadClips().empty());
        EXPECT_TRUE(rt::Fonts::registerPackageFonts(MIREL_TEST_APP_DIR));
        // Needs the clips loaded above; the window is then placed on the stage before the player
        // is bound to it.
        window = runtime->library().createClip("FieldTalkWindow");
        runtime->stage().addChild(window);
        DialoguePlayer::Hooks h;
        h.stageStat = [this] { return state; };
        h.changeStageStat = [this](int s) { state = s; };
        // Episode and base rows share one map here. A tag that is not in it yields an empty list,
        // which is how a missing talk is played.
        h.episodeRows = [this](const std::string& t) { return blocks[t]; };
        h.baseRows = [this](const std::string& t) { return blocks[t]; };
        // The colour number is the frame the name plate shows: 3 for this one name and 9 for the
        // others.
        h.plateColor = [](const std::string& name) { return name == "ハル" ? 3 : 9; };
        h.playSE = [this](const std::string& s) { sounds.push_back(s); };
        h.log = [this](const std::string& n, const std::string& t, bool) { log.push_back(n + ":" + t); };
        h.setChromeActive = [this](bool on) { events.push_back(on ? "chrome on" : "chrome off"); };
        h.hideMiniPad = [this] { events.push_back("pad hidden"); };
        h.pullTransportTag = [this] { events.push_back("pullTag"); };
        h.nextQuest = [this] { events.push_back("nextQuest"); };
        h.removeItemSlot = [this](int i) { events.push_back("slot empty " + std::to_string(i)); };
        h.talkEnded = [this] { events.push_back("talk ended"); };
        h.scenarioEnded = [this] { events.push_back("scenario ended"); };
        DialoguePlayer::Episode ep{"KOMORE", {}, kFps};
        // The position in the list is the figure's number in the script: 1 for the first name, 2
        // for the second. Slot 0 stays empty because the shopkeeper is addressed by his own name.
        ep.castNames = {"", "ハル", "ツッパリの不良少年2", "ー", "ー", "ー", "ー", "ー", "ー", "ー", "ー"};
        player = std::make_unique<DialoguePlayer>(std::move(h), ep);
        player->bind(window);
        player->setScript(&script);
    }
    void frames(int n) {
        // Steps the player alone. Timelines on the stage do not move, so a test that needs them
        // advances them itself.
        for (int i = 0; i < n; ++i) player->textLoop();
    }
    // Frames until the row is typed out (pause included).
    void typeOut() {
        // The limit of 400 frames ends the loop even if a row never finishes.
        for (int i = 0; i < 400 && (player->isTyping() || player->isTextDelayPending()); ++i) player->textLoop();
    }
    std::string shown() const { return player->quoteText()->text(); }
};

}  // namespace

// One row of each command, as the first row of a talk: the calls it makes on the
// script, the wait before its text, whether it is logged, and the sound it plays.
TEST(DialoguePlayer, EachRowCommandActsAndTimesItsText) {
    struct Case {
        const char* command;
        std::vector<std::string> calls;  // in order, among the script's calls
        int delay;                       // frames before the text; -1: the talk ended
        bool logged;
        const char* sound;                // "" none
        std::vector<std::string> events;  // hooks reached (besides chrome and pad)
    };
    // A command text can hold several commands run together. Digits are read per command:
    // charEnter12 means figure 12, kaiwa_use_item12 means items 1 and 2, and kaiwa_upd_item31
    // passes 3 and 1. An item that is not a number falls back to 2, and a delay without a number
    // to 36 frames. A facing for figure 0 goes to wayOnKaiwa, for others to charNazotoki. Warp and
    // clear rows end the talk before their text appears.
    const std::vector<Case> cases = {
        {"charExit2playSE_KACHA", {"charExitNazotoki 2"}, kFps / 2, true, "SE_SITTING", {}},
        {"charEnter12", {"charEnterNazotoki 12"}, kFps / 2, true, "SE_SITTING", {}},
        {"kaiwa_get_item3", {"getItem 3 talk"}, 0, true, "", {}},
        {"kaiwa_get_itemX", {"getItem 2 talk"}, 0, true, "", {}},
        {"kaiwa_upd_item31", {"updateItem 3,1 talk"}, 12, true, "", {}},
        {"kaiwa_use_item12", {"useItem 1 talk", "useItem 2 talk"}, 12, true, "", {"slot empty 1", "slot empty 2"}},
        {"missionStep4", {"missionStep 4"}, 0, true, "", {}},
        {"warpKOEN", {}, -1, false, "", {"talk ended"}},
        {"clear", {}, -1, false, "", {"talk ended"}},
        {"change1Lchange0R", {"charNazotoki 1L", "wayOnKaiwa R"}, 0, true, "", {}},
        {"change2Ulate", {}, 24, true, "", {}},
        {"originActdelay30", {"originAct"}, 30, true, "", {}},
        {"select", {}, 24, true, "", {}},
        {"pushTagdelay10", {}, 10, true, "", {}},
        {"playSE_KACHA", {}, 0, true, "SE_KACHA", {}},
        {"playSE_KACHAdelay", {}, 36, true, "SE_KACHA", {}},
        {"delay48", {}, 48, true, "", {}},
        {"NEXTQUESTWARPNGpullTag", {}, 0, true, "", {"pullTag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Talk t;
        // The second row keeps the talk from being over once the first has been read.
        t.blocks["talk_1_1"] = {{c.command, "ハル", "行こう"}, {"+", "ハル", "うん"}};
        t.player->setTalk("talk_1_1");
        std::vector<std::string> got;
        // The speaker's name causes these two calls in any row, so they are left out to compare
        // only what the command did. The calls are taken before any frame runs, which is why
        // change2Ulate shows none.
        for (const auto& call : t.script.calls)
            if (call != "changeTarget 1" && call != "setCharAnim") got.push_back(call);
        EXPECT_EQ(got, c.calls);
        if (c.delay < 0) {
            EXPECT_EQ(t.shown(), "");
            EXPECT_FALSE(t.player->window()->visible());
        } else {
            EXPECT_EQ(t.player->textDelay(), c.delay);
            // The window stays hidden while the row waits and is there at once without a delay.
            EXPECT_EQ(t.player->window()->visible(), c.delay == 0);
            t.typeOut();
            EXPECT_EQ(t.shown(), "行こう");
        }
        EXPECT_EQ(t.log.size(), c.logged ? 1u : 0u);
        if (*c.sound) {
            // Looks for the sound among those played instead of comparing the whole list, as a row
            // may play others too.
            EXPECT_NE(std::find(t.sounds.begin(), t.sounds.end(), c.sound), t.sounds.end());
        }
        for (const auto& e : c.events) EXPECT_NE(std::find(t.events.begin(), t.events.end(), e), t.events.end()) << e;
    }
}

TEST(DialoguePlayer, FlagsOfRowsReachTheTalkEnd) {
    Talk t;
    // The first row announces the next quest, but nextQuest comes only when the talk ends, after
    // the controls are back and before "talk ended"; its flag is then 0 again. The last row is a
    // warp, so it ends the talk by itself and leaves its destination in warpKyoseiStr.
    t.blocks["talk_1_1"] = {{"NEXTQUESTWARPNG", "ハル", "a"}, {"pushTag", "ハル", "b"}, {"warpSTAY", "none", "c"}};
    t.player->setTalk("talk_1_1");
    EXPECT_EQ(t.player->warpNgFlg, 1);
    t.typeOut();
    t.player->onWindowTap();
    EXPECT_EQ(t.player->pushTagFlg, 1);
    t.typeOut();
    t.player->onWindowTap();
    EXPECT_EQ(t.player->warpKyoseiStr, "STAY");
    EXPECT_EQ(t.events, (std::vector<std::string>{"pad hidden", "chrome off", "chrome on", "nextQuest", "talk ended"}));
    EXPECT_EQ(t.player->questReadyFlg, 0);
    // Warps stay barred across talks until a row allows them again.
    t.blocks["talk_2_1"] = {{"WARPOK", "ハル", "d"}};
    t.player->setTalk("talk_2_1");
    EXPECT_EQ(t.player->warpNgFlg, 0);
}

TEST(DialoguePlayer, SpeechMarkupBreaksOnceColoursAndPutsTheWordIn) {
    Talk t;
    t.blocks["talk_1_1"] = {{"LARGE", "ハル", "あの$XXX$を##さがして##ね。XXX"}};
    t.player->setTalk("talk_1_1");
    t.typeOut();
    // The first XXX is replaced by the script's word and the first ## becomes a line break; a
    // second one of either stays as written. The $ signs disappear from the plain text and become
    // a colour, which can be seen only in the html text.
    EXPECT_EQ(t.shown(), "あの赤い傘を\rさがして##ね。XXX");
    EXPECT_EQ(t.player->fontSize(), DialoguePlayer::largeTextFontSize);
    EXPECT_NE(t.player->quoteText()->htmlText().find("F3E88B"), std::string::npos);
    // The log keeps the emphasis marks for its own colouring.
    ASSERT_EQ(t.log.size(), 1u);
    // The logged line breaks with \n where the window uses \r.
    EXPECT_EQ(t.log[0], "ハル:あの$赤い傘$を\nさがして##ね。XXX");
}

TEST(DialoguePlayer, SpeakerPicksTheFigureAndNamePlate) {
    struct Case {
        const char* speaker;
        int charNum;
        const char* call;  // "" none
        const char* plate;
        int frame;
    };
    // A name from the cast turns to the figure at its position, so the second entry gives
    // changeTarget 2, but only if the script has that many figures: 3 are enough, 1 is not. The
    // digit at the end tells figures apart and is not shown on the plate. A passer-by outside the
    // cast has a plate but no figure.
    const std::vector<Case> cases = {
        {"店主", 3, "changeTarget 0", "店主", 9},
        {"ハル", 3, "changeTarget 1", "ハル", 3},
        {"ツッパリの不良少年2", 3, "changeTarget 2", "ツッパリの不良少年", 9},
        {"ツッパリの不良少年2", 1, "", "ツッパリの不良少年", 9},  // beyond the script's cast
        {"none", 3, "clearTalkingNpc", "none", 9},
        {"通りの人", 3, "", "通りの人", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speaker);
        Talk t;
        t.script.charNum = c.charNum;
        t.blocks["talk_1_1"] = {{"+", c.speaker, "こんにちは"}};
        t.player->setTalk("talk_1_1");
        if (*c.call) {
            EXPECT_TRUE(t.script.called(c.call));
        } else {
            EXPECT_FALSE(t.script.called("changeTarget 2"));
        }
        EXPECT_EQ(t.player->nameText()->text(), c.plate);
        EXPECT_EQ(t.player->namePlate()->currentFrame(), c.frame);
        // For "none" the text is still set, so hiding the plate is what keeps the word off the
        // screen.
        EXPECT_EQ(t.player->namePlate()->visible(), std::string(c.speaker) != "none");
        // The talking animation is expected exactly when a figure is speaking, whichever case led
        // to it.
        EXPECT_EQ(t.script.called("setCharAnim"), t.script.hasTalkingNpc());
    }
}

TEST(DialoguePlayer, TapsWaitForDelaysAndFiguresAndCompleteTypingFirst) {
    Talk t;
    t.blocks["talk_1_1"] = {{"delay5", "ハル", "とても長いひとことを言うよ"}, {"+", "ハル", "二行目"}};
    t.player->setTalk("talk_1_1");
    t.player->onWindowTap();  // during the delay: nothing
    EXPECT_EQ(t.player->rowIndex(), 0);
    // The delay of 5 runs out here and typing begins; two more frames put part of the row on
    // screen.
    t.frames(5);
    EXPECT_TRUE(t.player->isTyping());
    t.frames(2);
    const std::string part = t.shown();
    t.script.anim = 1;  // a hop holds the text and the tap
    // While the figure moves, neither frames nor a tap add a letter, so the text must equal the
    // part saved before.
    t.frames(3);
    t.player->onWindowTap();
    EXPECT_TRUE(t.player->isTyping());
    EXPECT_EQ(t.shown(), part);
    t.script.anim = 0;
    t.player->onWindowTap();  // shows the whole row, stays on it
    EXPECT_EQ(t.shown(), "とても長いひとことを言うよ");
    EXPECT_EQ(t.player->rowIndex(), 0);
    // The mark for the next row appears only once the player no longer reports typing, so any
    // frames still needed are run first.
    t.typeOut();
    EXPECT_TRUE(t.player->nextMark()->visible());
    t.player->onWindowTap();
    EXPECT_EQ(t.player->rowIndex(), 1);
    t.typeOut();
    t.player->onWindowTap();
    EXPECT_EQ(t.events.back(), "talk ended");
    // The closed window is parked far to the right, in addition to the end being reported.
    EXPECT_EQ(t.player->window()->x(), 2000);
}

TEST(DialoguePlayer, ATalkAgainRightAfterItselfIsNotLogged) {
    Talk t;
    t.blocks["talk_1_1"] = {{"+", "ハル", "a"}};
    t.blocks["talk_2_1"] = {{"+", "ハル", "b"}};
    // Only the talk played directly before counts: the second run of the first talk adds no line,
    // but after another talk it is logged again. Four talks leave three lines.
    for (const char* tag : {"talk_1_1", "talk_1_1", "talk_2_1", "talk_1_1"}) {
        t.player->setTalk(tag);
        t.typeOut();
        t.player->onWindowTap();
    }
    EXPECT_EQ(t.log, (std::vector<std::string>{"ハル:a", "ハル:b", "ハル:a"}));
}

TEST(DialoguePlayer, ChoiceTakesAPressAndReleaseOnTheSameButtonOnly) {
    Talk t;
    // The row after the select row is not spoken. Its text is split at the @ into the two answers,
    // and the row after that follows the choice.
    t.blocks["talk_1_1"] = {
        {"select", "ハル", "どっちにする？"}, {"+", "ハル", "右の道@左の道"}, {"+", "ハル", "わかった"}};
    t.state = FieldSteps::STEP_TALK;
    t.player->setTalk("talk_1_1");
    t.typeOut();
    t.player->onWindowTap();
    ASSERT_EQ(t.player->selectFlg, 2);
    const auto b1 = t.player->selectButton(1), b2 = t.player->selectButton(2);
    auto centre = [](const rt::ClipPtr& b) {
        const rt::Rect r = b->getBounds(nullptr);
        return rt::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    EXPECT_EQ(t.shown(), "どっちにする？");  // the question stays
    // The first argument is the phase of the touch: 1 for the press, 2 for a move, 3 for the
    // release.
    t.player->selectTouch(1, centre(b1));    // still appearing: ignored
    t.player->selectTouch(3, centre(b1));
    EXPECT_FALSE(t.script.called("setSelect 1"));
    // The buttons appear on their own timeline, which textLoop() does not advance; after eight
    // steps they accept touches.
    for (int i = 0; i < 8; ++i) t.runtime->stage().advanceTimelines();
    // Press on 1, slide off, release elsewhere: nothing chosen.
    t.player->selectTouch(1, centre(b1));
    t.player->selectTouch(2, {5, 5});
    t.player->selectTouch(3, {5, 5});
    EXPECT_EQ(t.player->selectFlg, 2);
    t.player->selectTouch(1, centre(b2));
    // The release lands on the button that was pressed, so answer 2 is passed to the script, both
    // the flag and the buttons are cleared, and the talk goes on to its third row.
    t.player->selectTouch(3, centre(b2));
    EXPECT_TRUE(t.script.called("setSelect 2"));
    EXPECT_EQ(t.player->selectFlg, 0);
    EXPECT_FALSE(b1->visible());
    EXPECT_EQ(t.log.back(), "ハル:わかった");
    // The chosen answer is logged under "none", before the line that replies to it.
    EXPECT_EQ(t.log[t.log.size() - 2], "none:左の道");
}

// A choice row without "@" still asks: the whole speech on the first button, the
// second empty, and the talk waits for the choice.
TEST(DialoguePlayer, AChoiceWithoutTheMarkOffersAnEmptySecondAnswer) {
    Talk t;
    t.blocks["talk_1_1"] = {{"select", "ハル", "行く？"}, {"+", "ハル", "行く"}, {"+", "ハル", "よし"}};
    t.state = FieldSteps::STEP_TALK;
    t.player->setTalk("talk_1_1");
    t.typeOut();
    t.player->onWindowTap();
    ASSERT_EQ(t.player->selectFlg, 2);
    auto text = [&](int n) {
        // Reads the label inside the button, as that is what the player sees.
        return t.player->selectButton(n)->child<rt::MovieClip>("_btnMC")->child<rt::TextField>("_selectText")->text();
    };
    EXPECT_EQ(text(1), "行く");
    EXPECT_EQ(text(2), "");
    t.player->onWindowTap();  // the window does not pass the choice by
    EXPECT_EQ(t.player->selectFlg, 2);
    EXPECT_EQ(t.shown(), "行く？");
}

TEST(DialoguePlayer, ClosingSceneWaitsASecondAndPicksSection2Figures) {
    Talk t;
    t.blocks["scenario_2"] = {{"+", "ハル", "ありがとう"}, {"change1R", "none", "……"}};
    t.player->setScenario(2);
    EXPECT_EQ(t.state, FieldSteps::STEP_SCENARIO_2);
    EXPECT_FALSE(t.player->window()->visible());
    // Opening the closing scene sets the stage state at once but holds the window back for one
    // second: it is still hidden after 23 frames and shown by the 24th.
    t.frames(kFps - 1);
    EXPECT_FALSE(t.player->window()->visible());
    t.frames(1);
    EXPECT_TRUE(t.player->window()->visible());
    EXPECT_TRUE(t.script.called("changeSection2Target 1"));
    t.typeOut();
    t.player->onWindowTap();
    // Narration keeps the figure that spoke last; facings go to section-2 figures.
    EXPECT_FALSE(t.script.called("clearTalkingNpc"));
    EXPECT_TRUE(t.script.called("charSection2 1R0"));
    t.typeOut();
    t.player->onWindowTap();
    EXPECT_EQ(t.events.back(), "scenario ended");
}

TEST(DialoguePlayer, AMissingTalkEndsAtOnce) {
    Talk t;
    t.state = FieldSteps::STEP_OPERATION;
    // No rows are stored for this tag, so the player receives an empty list. It must report the
    // end anyway, or the field would wait for a talk that never closes.
    t.player->setTalk("talk_9_9");
    EXPECT_EQ(t.events.back(), "talk ended");
    EXPECT_FALSE(t.player->window()->visible());
}
