// The popups on the real game, headless: their timelines, the replay chooser and warp
// popups opened twice, the hint's unlock by a video, the log's scroll and the map's choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Tables.h"
#include "app/AppFixture.h"
#include "common/PackagedPage.h"
#include "lib/MyScroll.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "pop/ConfirmPop.h"
#include "pop/HintPop.h"
#include "pop/LogPop.h"
#include "pop/MapPop.h"
#include "pop/NoAdPop.h"
#include "pop/PopUtil.h"
#include "pop/ReviewPop.h"
#include "pop/WarpPop.h"
#include "system/AdManager.h"
#include "system/VideoAdResult.h"

using namespace apptest;

namespace {

// Rewarded videos on demand: ready or not, and a result the test hands back.
struct FakeAds : AdManager {
    // Answers isReadyRewardedAd(). Setting it to false makes the chooser show its no-video notice
    // instead of asking for a video.
    bool ready = true;
    std::vector<std::string> placements;
    // Holds the callback of the last playRewardedAd() and is empty again after finish(). finish()
    // therefore needs a video to have been asked for first, which the tests check through
    // `placements`.
    VideoFinishedCallback pending;
    [[nodiscard]] bool isReadyRewardedAd() const override { return ready; }
    void playRewardedAd(const std::string& eventName, VideoFinishedCallback cb) override {
        placements.push_back(eventName);
        pending = std::move(cb);
    }
    // The exchange empties `pending` before the callback runs, so a callback that asks for another
    // video can store its own without having it wiped afterwards.
    void finish(const std::string& result) { std::exchange(pending, nullptr)(result); }
};

// Replaces the whole content of an existing file. The temporary stream closes at the end of the
// statement, so the text can be read back as soon as this returns.
void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Episode 2 with a three-step hint (episode 1's hint is free) and the whole town open; the real town and warps.
void townAndHints(FixturePackage& pkg) {
    namespace fs = std::filesystem;
    const fs::path tf = pkg.dir.path / "textfile";
    for (const char* f : {"mapData.txt", "warpData.txt"}) {
        // copy_file without options throws when the target exists, so the package's own file has
        // to go first.
        fs::remove(tf / f);
        fs::copy_file(fs::path(MIREL_TEST_APP_DIR) / "textfile" / f, tf / f);
    }
    std::string stages;
    for (const char* first : {"no", "1", "2", "3"}) {
        std::string r = FixturePackage::row(first);
        // The "no" row holds the column names and stays as it is; just the episode rows are
        // patched.
        if (std::string(first) != "no") {
            // The restrictArea cell: every part of the town is open.
            std::size_t at = 0;
            // Each pass moves `at` behind the next tab, so 19 passes end at the start of the 20th
            // cell.
            for (int i = 0; i < 19; ++i) at = r.find('\t', at) + 1;
            r.replace(at, r.find('\t', at) - at, "4");
            // Counts again from the start of the row: the inner find gives the first tab and the
            // outer one the second, so `at` is the third cell and the next line moves it to the
            // fourth.
            at = r.find('\t', r.find('\t') + 1) + 1;
            at = r.find('\t', at) + 1;  // charName1
            // Swaps one byte for the name. This is the name that npc1 in the hint text below turns
            // into.
            r.replace(at, 1, "ミチ");
        }
        stages += r;
    }
    writeFile(tf / "stageData.txt", stages);
    // The row covers the cases of the hint test: step 1 has a name and a ## break, step 2 a $
    // pair, step 3 an odd number of $. The letter before the underscore picks the pin, and G has
    // none. Only iconA and iconB have a cell; the zeros leave the other pins hidden.
    writeFile(
        tf / "hintData.txt",
        "no\ttag\tタイトル\tstepNum\ticonNum\tstep1\tstep2\tstep3\tstep4\tstep5\tstep6\tstep7\tstep8\ticonA\ticonB\t"
        "iconC\ticonD\ticonE\ticonF\n"
        "1\tEP2\t春\t3\t2\tA_npc1に##話を聞く\tB_「駄菓子屋」で$ラムネ$を買う\tG_$神社$へ$行く\tnone\tnone\tnone\t"
        "none\tnone\t601\t602\t0\t0\t0\t0\n");
}

// The warp popup's clip with its opening two frames longer: every frame from its OPEN_END on
// comes two later (labels, keys, stops and the length).
void lengthenWarpOpening(FixturePackage& pkg) {
    namespace fs = std::filesystem;
    const fs::path clips = pkg.dir.path / "clips";
    // `clips` is a symlink in the package, so its target has to be read before the link is
    // removed. Removing the link leaves the target untouched, and the edit below then lands in a
    // private copy instead of the shared clips.
    const fs::path real = fs::read_symlink(clips);
    fs::remove(clips);
    fs::create_directories(clips);
    for (const auto& e : fs::directory_iterator(real)) fs::copy_file(e.path(), clips / e.path().filename());
    const fs::path file = clips / "HintLogMap.yaml";
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    const auto from = text.find("symbol: WarpPop");
    ASSERT_NE(from, std::string::npos);
    // The block ends at the next YAML document separator. Without one, find gives npos and min
    // falls back to the end of the text.
    const auto to = std::min(text.find("\n---", from), text.size());
    std::string block = text.substr(from, to - from);
    // Matches a number after one of the named keys, or one that starts a line indented by exactly
    // two spaces, which is how the frame keys are written. Numbers indented deeper or behind other
    // keys are left alone.
    const std::regex number("(frames: |frame: |_END: |_CLOSE: |\n  )([0-9]+)");
    std::string out;
    auto last = block.cbegin();
    for (std::sregex_iterator it(block.begin(), block.end(), number), end; it != end; ++it) {
        const int n = std::stoi((*it)[2].str());
        // Copies the text since the last match, then the key, then the number. Frames from 10 on
        // move by two and earlier ones stay: 9 remains 9, 10 becomes 12. Labels, stops and the
        // length shift together, so the clip stays consistent.
        out.append(last, (*it)[0].first).append((*it)[1].str()).append(std::to_string(n >= 10 ? n + 2 : n));
        last = (*it)[0].second;
    }
    // The text behind the last match has not been copied by the loop.
    out.append(last, block.cend());
    // Checks that the label and the stop on the same frame have both moved. If the clip's layout
    // changes so that the pattern misses one of them, the test fails here and not later with a
    // puzzling frame number.
    ASSERT_NE(out.find("OPEN_END: 12"), std::string::npos) << out;
    ASSERT_NE(out.find("\n  12: [stop]"), std::string::npos) << out;
    writeFile(file, text.replace(from, to - from, out));
}

struct Popups : ::testing::Test {
    // Declared first, so it is destroyed last: the popups and ad managers held below are released
    // while the app still exists.
    HeadlessApp app{quietHost(), 3, townAndHints};
    // Keeps the app's own manager alive while the fake stands in for it.
    std::unique_ptr<AdManager> realAds;
    // Does not own the fake, which belongs to the main object. The pointer is good from SetUp()
    // until TearDown() puts the real manager back.
    FakeAds* ads = nullptr;

    void SetUp() override {
        app.frames(40);  // the title has settled: popups go on top of it
        auto fake = std::make_unique<FakeAds>();
        // The raw pointer has to be taken before the move on the next line empties `fake`.
        ads = fake.get();
        realAds = std::exchange(app.main().adManager, std::move(fake));
        app.main().pro->setStageSelectNo(1);
    }
    void TearDown() override {
        for (const auto& p : made) p->_remove();  // as every owner does at its teardown
        // Destroys the fake along with any callback still pending, so it comes after the popups
        // have been removed.
        app.main().adManager = std::move(realAds);
    }
    // Keeps each popup alive until TearDown(), even when the test's own pointer has gone out of
    // scope.
    std::vector<std::shared_ptr<BasePop>> made;

    template <typename P>
    std::shared_ptr<P> make() {
        // The popup is built without arguments and is not opened. Whatever else it needs, such as
        // ini() for the hint, is up to the test.
        auto p = std::make_shared<P>();
        app.main().addChild(p);
        made.push_back(p);
        return p;
    }
    void frames(int n) { app.frames(n); }
    // A finger on the stage (the headless window is the design stage).
    void touch(rt::HostEvent::Kind kind, rt::Point at) {
        app.host->injectPointer(kind, {static_cast<int>(at.x), static_cast<int>(at.y)});
        // Runs one frame so that the injected event is delivered before the caller looks at the
        // result.
        frames(1);
    }
    // A finger's tap on the middle of a button, after the button's repeat guard has passed.
    void tap(const rt::DisplayObject& button, int wait = 8) {
        // Waiting comes before measuring, since the button may still move during these frames.
        // Pass 0 to tap within a short run such as a closing.
        frames(wait);
        const rt::Point at = centreOf(button);
        touch(rt::HostEvent::Kind::PointerDown, at);
        touch(rt::HostEvent::Kind::PointerUp, at);
        // tap() does not run the popup's play_loop(). A test calls it afterwards to have the popup
        // act on the tap.
        frames(1);
    }
    static rt::Point centreOf(const rt::DisplayObject& d) {
        const rt::Rect b = d.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

// The object and every parent take taps.
bool tappable(const rt::DisplayObject& d) {
    // One switch anywhere up the chain is enough to block taps: a button that is enabled itself is
    // still untappable when a parent has mouseChildren off. Visibility is not looked at, so tests
    // check it separately.
    for (const rt::DisplayObject* p = &d; p != nullptr; p = p->parent()) {
        if (!p->mouseEnabled()) return false;
        if (p->parent() != nullptr && !p->parent()->mouseChildren()) return false;
    }
    return true;
}

TEST_F(Popups, AnimatedCloseIsDroppedDuringTheOpeningAndEndsInOneCallback) {
    auto review = make<ReviewPop>();
    int ends = 0;
    review->setCallBackFunction([&] { ++ends; });
    review->popOpen();
    frames(3);
    review->closeCommon();  // still opening: dropped
    // Long enough for the opening to end and for a close that had merely been put off to show
    // itself. With the state still 1 and no callback, the early close is known to be dropped, not
    // queued.
    frames(20);
    EXPECT_EQ(review->getIsStat(), 1);
    EXPECT_EQ(ends, 0);
    review->closeCommon();
    frames(3);
    EXPECT_EQ(review->getIsStat(), 1) << "open until the close run ends";
    frames(10);
    EXPECT_EQ(review->getIsStat(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(review->visible());
}

TEST_F(Popups, ReviewAsksTwiceAndShowsCloseOnlyWithTheThanks) {
    auto review = make<ReviewPop>();
    review->popOpen();
    frames(12);
    auto close = mc::find(*review, "_closeBtn");
    EXPECT_FALSE(close->visible());
    // yes, yes: the thanks; no at the first question goes there at once.
    for (const std::vector<int>& taps :
         {std::vector<int>{ReviewPop::BUTTON_YES, ReviewPop::BUTTON_YES}, std::vector<int>{ReviewPop::BUTTON_NO}}) {
        // Closes at once without the close run, so that each round begins from a closed popup and
        // at the first question.
        review->frameEnd();
        review->popOpen();
        frames(12);
        for (int code : taps) {
            // Checked before each answer: with yes, yes it covers both questions, with no just the
            // first.
            EXPECT_FALSE(close->visible());
            tap(*mc::find(*review, code == ReviewPop::BUTTON_YES ? "_yesBtn" : "_noBtn"));
            review->play_loop();
        }
        EXPECT_EQ(review->getReviewStat(), 3);
        EXPECT_TRUE(close->visible());
        // With no server the review link shows its packaged page over the popup; closed here.
        PackagedPage::close();
        frames(2);
    }
}

TEST_F(Popups, ChooserOpenedTwiceStaysUsableAndKeepsItsEpisode) {
    auto chooser = make<ConfirmPop>();
    chooser->popOpen(2, Tables::STEP_CLEAR);
    frames(4);
    // The second call differs in both episode and step, so the checks below can tell which of the
    // two calls the chooser kept.
    chooser->popOpen(3, Tables::STEP_NAZOTOKI);  // while opening
    frames(10);
    auto dialog = mc::find(*chooser, "_dialogMC");
    EXPECT_TRUE(tappable(*dialog)) << "the dialog takes taps once the opening has ended";
    EXPECT_EQ(chooser->getStageNo(), 2);
    // With STEP_NAZOTOKI this button would not take taps, so being tappable shows that the step of
    // the first call was kept too.
    EXPECT_TRUE(tappable(*mc::find(*chooser, "_startAfterBtn"))) << "still the cleared episode's choices";
    chooser->popOpen(3, Tables::STEP_NAZOTOKI);  // while open
    frames(2);
    EXPECT_TRUE(tappable(*dialog));
    EXPECT_EQ(chooser->getStageNo(), 2);
}

TEST_F(Popups, ChooserOffersByStepAndItsNoticeOpensAgainAfterAReopening) {
    auto chooser = make<ConfirmPop>();
    chooser->popOpen(2, Tables::STEP_NAZOTOKI);
    frames(12);
    EXPECT_TRUE(tappable(*mc::find(*chooser, "_startNazotokiBtn")));
    EXPECT_FALSE(tappable(*mc::find(*chooser, "_startSection3Btn")));
    EXPECT_FALSE(tappable(*mc::find(*chooser, "_startAfterBtn")));
    // The close run has to end before the next popOpen(), because an open chooser ignores the
    // call.
    chooser->closeCommon();
    frames(10);

    ads->ready = false;
    chooser->popOpen(2, Tables::STEP_CLEAR);
    frames(12);
    tap(*mc::find(*chooser, "_startAfterBtn"));
    chooser->play_loop();
    EXPECT_EQ(chooser->noAdPop()->getIsStat(), 1) << "no video: the notice";
    // The chooser is closed with the notice still up, then opened again.
    chooser->frameEnd();
    // A notice left at state 1 by the earlier closing would pass the later check without having
    // been shown again, which is why it is first seen to be 0.
    chooser->popOpen(2, Tables::STEP_CLEAR);
    EXPECT_EQ(chooser->noAdPop()->getIsStat(), 0) << "the reopening parks the notice";
    frames(12);
    tap(*mc::find(*chooser, "_startAfterBtn"));
    chooser->play_loop();
    EXPECT_EQ(chooser->noAdPop()->getIsStat(), 1) << "and it can show again";
    EXPECT_TRUE(chooser->noAdPop()->visible());
}

TEST_F(Popups, ChooserAfterStoryCostsAVideoEvenWhenUnlocked) {
    // Set before the chooser opens; the tap below must still ask for a video.
    app.main().pro->setAfterStat(2);
    auto chooser = make<ConfirmPop>();
    chooser->popOpen(2, Tables::STEP_CLEAR);
    frames(12);
    tap(*mc::find(*chooser, "_startAfterBtn"));
    chooser->play_loop();
    // An ASSERT, because finish() below needs a pending callback.
    ASSERT_EQ(ads->placements, std::vector<std::string>{"AfterStory"});
    // While the video is pending the other choices are blocked too, so a second start cannot be
    // tapped in behind it.
    EXPECT_FALSE(tappable(*mc::find(*chooser, "_startSection1Btn")));
    ads->finish(VideoAdResult::CANCELED);
    EXPECT_TRUE(tappable(*mc::find(*chooser, "_startSection1Btn")));
    EXPECT_EQ(chooser->getIsStat(), 1);
    EXPECT_EQ(app.main().pro->getStageSelectStat(), 1) << "a cancelled video changes nothing";
}

TEST_F(Popups, WarpOpenedTwiceKeepsTheFirstWarpAndStaysUsable) {
    auto warp = make<WarpPop>();
    int yes = 0;
    warp->setCallBackYes([&] { ++yes; });
    warp->popOpen(3, "MAP");
    frames(3);
    // Falls within the opening. Both the number and the caller differ from the first call, so each
    // shows separately that the first one was kept.
    warp->popOpen(5, "HEADER");
    frames(10);
    EXPECT_EQ(warp->getWarpNo(), 3);
    EXPECT_EQ(warp->getCaller(), "MAP");
    EXPECT_TRUE(tappable(*mc::find(*warp, "_dialogMC")));
    auto detail = mc::find<rt::TextField>(*warp, "_detailTxt");
    EXPECT_EQ(detail->text(), "杉並木の\r古い参道") << "the first ## breaks the line";

    // Barred: the yes button takes no taps; the close still closes, and a yes during the
    // close run is dropped.
    warp->changeActiveTransportBtn(false);
    EXPECT_FALSE(tappable(*mc::find(*warp, "_yesBtn")));
    // Allowed again on purpose: the yes below must be dropped because of the close run, not
    // because the button is barred.
    warp->changeActiveTransportBtn(true);
    tap(*mc::find(*warp, "_closeBtn"));
    warp->play_loop();
    // No wait here, as the usual eight frames could let the close run end before the tap lands.
    tap(*mc::find(*warp, "_yesBtn"), 0);
    warp->play_loop();
    EXPECT_EQ(yes, 0);
    frames(10);
    EXPECT_EQ(warp->getIsStat(), 0);
}

// The popup takes the end of its opening and of its closing from the clip's labels: an
// opening made two frames longer is waited for, and the close runs to the clip's end.
TEST(PopupsClip, AWarpOpeningTwoFramesLongerIsWaitedForAndTheCloseRunsToItsEnd) {
    // The clip has to be changed before the app starts, so this test builds its own app instead of
    // using the fixture.
    HeadlessApp app{quietHost(), 3, [](FixturePackage& p) {
                        townAndHints(p);
                        lengthenWarpOpening(p);
                    }};
    app.frames(40);
    auto warp = std::make_shared<WarpPop>();
    app.main().addChild(warp);
    // A missing label gives 0 and fails the comparison instead of throwing.
    ASSERT_EQ(warp->frameOfLabel("OPEN_END").value_or(0), 12);
    warp->popOpen(3, "MAP");
    const auto dialog = mc::find(*warp, "_dialogMC");
    // The dialog must be untappable on every frame that still plays. The limit of 30 turns an
    // opening that never stops into a failed check instead of an endless loop.
    for (int i = 0; i < 30 && warp->isPlaying(); ++i) {
        EXPECT_FALSE(tappable(*dialog)) << "frame " << warp->currentFrame();
        app.frames(1);
    }
    EXPECT_EQ(warp->currentFrame(), 12) << "the opening rests on its last frame";
    EXPECT_TRUE(tappable(*dialog));
    warp->closeCommon();
    for (int i = 0; i < 30 && warp->getIsStat() == 1; ++i) app.frames(1);
    EXPECT_EQ(warp->getIsStat(), 0);
    // The end has moved with the rest of the clip, from 17 to 19. A popup that counted on the old
    // length would park two frames early.
    EXPECT_EQ(warp->currentFrame(), 19) << "parked when the close run ended, not before";
    // There is no fixture here to remove the popup, so the test does it before the app goes away.
    warp->_remove();
}

TEST_F(Popups, HintUnlocksThroughAFinishedVideoAndPagesItsSteps) {
    auto hint = make<HintPop>();
    auto notice = make<NoAdPop>();
    // Has to come before popOpen(): it picks episode 2, whose hint starts out locked.
    hint->ini(2);
    hint->setIconPos(1, 84, 92);
    hint->setIconPos(2, 44, 37);
    hint->popOpen();
    auto icon1 = mc::find(*hint, "_icon1MC");
    auto icon3 = mc::find(*hint, "_icon3MC");
    EXPECT_TRUE(mc::find(*hint, "_dogaDialogMC")->visible());
    EXPECT_FALSE(icon1->visible()) << "locked: no pins";

    // The owner's offer: the video plays, the popup waits untappable.
    auto unlock = [&] {
        // The callback must run for a finished video alone. A cancelled one just gives the popup
        // its taps back, and a failed one brings up the notice. The three offers below go through
        // these in turn.
        pop::offerRewarded("Hint", hint, notice, [&] {
            app.main().pro->setHintStat(2);
            // Comes after the unlock is stored, and brings the open popup up to date without
            // reopening it.
            hint->changeHintVisible(true);
        });
    };
    unlock();
    ASSERT_EQ(ads->placements, std::vector<std::string>{"Hint"});
    EXPECT_FALSE(tappable(*hint));
    ads->finish(VideoAdResult::CANCELED);
    EXPECT_TRUE(tappable(*hint));
    EXPECT_EQ(app.main().pro->getHintStat(2), 0);
    unlock();
    ads->finish(VideoAdResult::FAILED);
    EXPECT_EQ(notice->getIsStat(), 1);
    // The notice from the failed video is closed before the next offer.
    notice->frameEnd();
    unlock();
    ads->finish(VideoAdResult::FINISHED);
    EXPECT_EQ(app.main().pro->getHintStat(2), 1);
    EXPECT_FALSE(mc::find(*hint, "_dogaDialogMC")->visible());
    EXPECT_TRUE(icon1->visible());
    EXPECT_FALSE(icon3->visible()) << "a pin without a cell stays hidden";

    auto comment = mc::find<rt::TextField>(*hint, "_commentTxt");
    auto left = mc::find(*hint, "_leftBtn");
    auto right = mc::find(*hint, "_rightBtn");
    // "A_npc1に##話を聞く" loses its A_ prefix, npc1 becomes the episode's first character name, and ##
    // becomes a line break.
    EXPECT_EQ(comment->text(), "ミチに\r話を聞く");
    EXPECT_FALSE(left->visible());
    // The pin of the current step is drawn at 0.8 and drops to 0.3 once another step has the
    // focus.
    EXPECT_DOUBLE_EQ(icon1->scaleX(), 0.8);
    tap(*mc::find(*hint, "_rightBtn"));
    hint->play_loop();
    EXPECT_EQ(comment->text(), "「駄菓子屋」でラムネを買う") << "without npc the brackets stay";
    // The $ pair around the word is gone from the plain text and has become a colour in the
    // markup.
    EXPECT_NE(comment->htmlText().find("#C82C20"), std::string::npos) << comment->htmlText();
    tap(*mc::find(*hint, "_rightBtn"));
    hint->play_loop();
    // Letters count from A as 1, so G gives 7, which matches none of the pins.
    EXPECT_EQ(hint->getFocusIconNo(), 7) << "G: no pin is enlarged";
    EXPECT_DOUBLE_EQ(icon1->scaleX(), 0.3);
    // In "$神社$へ$行く" the first two $ form a pair and vanish, while the third has no partner.
    EXPECT_EQ(comment->text(), "神社へ$行く") << "an odd last $ stays";
    EXPECT_FALSE(right->visible());
    hint->popFooterClose();
    hint->popOpen();
    EXPECT_EQ(hint->getFocusStepNo(), 3) << "reopening shows the step seen last";
}

TEST_F(Popups, LogShowsTheNewestLinesAtEachOpeningAndScrollsByDrag) {
    auto log = make<LogPop>();
    log->initLogTxt(1, Tables::SECTION_3);
    log->pushLogTxt("店主", "いらっしゃい。$時計$の音が##聞こえますか。");
    // The speaker "none" is for a line without a speaker; its $ signs must go as well, which the
    // search over the whole log below covers.
    log->pushLogTxt("none", "$風$が吹いた。");
    EXPECT_NE(log->getLogTxt().find("<font color='#2ea32b'>[店主]</font>"), std::string::npos);
    EXPECT_EQ(log->getLogTxt().find("$"), std::string::npos);
    log->popOpen();
    auto ball = mc::find(*log, "_logBallMC");
    EXPECT_FALSE(ball->visible()) << "a short log has no indicator";
    log->popFooterClose();

    for (int i = 0; i < 60; ++i) log->pushLogTxt("ミチ", "ずいぶん長い話になりました、その" + std::to_string(i));
    auto content = log->container();
    // Taken after the lines were pushed but before a frame has run, so a late scroll would show as
    // a change.
    const double shortY = content->y();
    frames(1);
    EXPECT_DOUBLE_EQ(content->y(), shortY) << "lines pushed while closed wait for the opening";
    log->popOpen();
    EXPECT_TRUE(ball->visible());
    const double endY = content->y();
    EXPECT_LT(endY, shortY - 500) << "the newest lines are in view";

    // A drag down pulls the older lines into view; the popup keeps stepping the scroller.
    const rt::Point at{300, 500};
    touch(rt::HostEvent::Kind::PointerDown, at);
    // Fifteen moves of 20 add up to 300, which ends at the release point of 800. play_loop() runs
    // once per move because the popup steps its scroller there.
    for (int dy = 20; dy <= 300; dy += 20) {
        app.host->injectPointer(rt::HostEvent::Kind::PointerMove, {300, 500 + dy});
        log->play_loop();
        frames(1);
    }
    touch(rt::HostEvent::Kind::PointerUp, {300, 800});
    // Gives the scroller time to come to rest after the release.
    for (int i = 0; i < 30; ++i) {
        log->play_loop();
        frames(1);
    }
    EXPECT_GT(content->y(), endY + 200);

    // Scrolled up and closed: the next opening is back at the end.
    log->popFooterClose();
    // The comparison below is exact: the opening goes back to the same end position and does not
    // keep the dragged one.
    log->popOpen();
    EXPECT_DOUBLE_EQ(content->y(), endY);
}

TEST_F(Popups, MapChoosesThePointPressedAndReleasedOnAndCancelsWhenSlidOff) {
    auto map = make<MapPop>();
    // Position 0, 0 means no character on the map, so the icon stays hidden.
    map->setNpcMapPos(0, 0);
    map->popOpen(60, 60);
    EXPECT_FALSE(mc::find(*map, "_npcIconMC")->visible());
    for (int k = 1; k <= MapPop::BUTTON_MAX; ++k) EXPECT_TRUE(map->warpButton(k)->visible()) << k;

    auto step = [&](rt::HostEvent::Kind kind, rt::Point at) {
        touch(kind, at);
        frames(1);  // press and release reach the popup a millisecond later
        map->play_loop();
    };
    // Measured before the press, since a pressed point shrinks to 0.9.
    const rt::Point p4 = centreOf(*map->warpButton(4));
    step(rt::HostEvent::Kind::PointerDown, p4);
    EXPECT_DOUBLE_EQ(map->warpButton(4)->scaleX(), 0.9);
    step(rt::HostEvent::Kind::PointerUp, p4);
    EXPECT_EQ(map->getWarpNo(), 4);
    // Clears the choice, so that the 0 expected at the end means nothing was chosen by the second
    // press.
    map->setWarpNo(0);

    step(rt::HostEvent::Kind::PointerDown, p4);
    // Moves 120 to the right and down, clear of the button, with the finger still held.
    app.host->injectPointer(rt::HostEvent::Kind::PointerMove,
                            {static_cast<int>(p4.x) + 120, static_cast<int>(p4.y) + 120});
    frames(1);
    map->play_loop();
    EXPECT_DOUBLE_EQ(map->warpButton(4)->scaleX(), 1);
    // The finger is back on the point when it lifts, yet leaving it once has already cancelled the
    // press.
    step(rt::HostEvent::Kind::PointerUp, p4);
    EXPECT_EQ(map->getWarpNo(), 0) << "slid off: no choice, even back on the point";
}

TEST(PopupsArea, RestrictedAreaOpensTownByTown) {
    // Pairs of area number and the points it opens. The counts add up from area to area, so 4
    // shows all twelve.
    for (const auto& [area, shown] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 6}, {3, 9}, {4, 12}}) {
        // Copied under its own name because C++17 does not let a lambda capture a structured
        // binding directly.
        auto prepare = [area = area](FixturePackage& pkg) {
            townAndHints(pkg);
            const auto path = pkg.dir.path / "textfile" / "stageData.txt";
            std::ifstream in(path);
            std::string all((std::istreambuf_iterator<char>(in)), {});
            // Closed before the same path is opened for writing, which empties the file.
            in.close();
            // townAndHints() wrote 4 into the area cell. With the tabs in the pattern, a 4 inside
            // a longer number is not hit.
            std::ofstream(path) << pop::replaceAll(all, "\t4\t", "\t" + std::to_string(area) + "\t");
        };
        HeadlessApp app(quietHost(), 3, prepare);
        app.frames(3);
        // The episode is chosen before the map is built. The map is neither added nor opened here,
        // so the points already have to be shown or hidden by its constructor.
        app.main().pro->setStageSelectNo(1);
        auto map = std::make_shared<MapPop>();
        int count = 0;
        for (int k = 1; k <= MapPop::BUTTON_MAX; ++k) count += map->warpButton(k)->visible() ? 1 : 0;
        EXPECT_EQ(count, shown) << "restricted area " << area;
        map->_remove();
    }
}

}  // namespace
