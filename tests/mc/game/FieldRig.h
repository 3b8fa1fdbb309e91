/*
 * Assembles what the field depends on in one object, so a test can run it without a display, sound
 * or ads. The constructor writes the data files, loads the tables from them and prepares play
 * progress; start() then builds an OperateScene from env() and puts it on the stage. Tests drive
 * the scene with frames(), until() and the pointer calls, and compare the recorded sounds, service
 * calls and script calls. A single piece can be tested with env() alone, without start(). Frame
 * time comes from the host clock, while nowSec is a separate time of day that the test changes by
 * hand.
 */
#pragma once
// The field on the headless host over the baked package's clips and fonts, with data
// files of one small episode, play progress in memory and a stand-in script. Frames
// advance through the runtime, so clips play and tap handlers run as in the game.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ButtonManager.h"
#include "OperateScene.h"
#include "Tables.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "mc/game/FakeFieldScript.h"
#include "mc/game/FieldPopups.h"
#include "runtime/Files.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"
#include "runtime/host/HeadlessHost.h"
#include "support/TempDir.h"
#include "system/BaseSharedObject.h"
#include "system/MyClickManager.h"
#include "system/TextManager.h"

namespace fieldtest {

// Counts save requests and reports success without writing anything, so progress lasts no longer
// than the rig.
struct MemoryStore : BaseSharedObject {
    bool flush() override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

struct FakeServices : FieldServices {
    std::vector<std::string> calls;
    int lastInterSec = 1000;
    bool skip = false;
    std::function<void()> onToScene;  // runs as the change is asked for
    void toScene(SceneClass c) override {
        // Logged before the hook runs, so the hook finds this request as the last entry. It runs
        // while the field is still inside its toScene() call.
        calls.push_back("toScene " + sceneClassName(c));
        if (onToScene) onToScene();
    }
    void showInterNow(const std::string& e) override { calls.push_back("showInterNow " + e); }
    void closeAllAdsAndJisha() override { calls.push_back("closeAllAds"); }
    void showFooter() override { calls.push_back("showFooter"); }
    bool isReadyRewardedAd() override { return true; }
    // Completes within the call: done receives "finished" before this returns, so code that
    // expects the reward to arrive later is not exercised. An empty done throws.
    void playRewardedAd(const std::string& p, std::function<void(const std::string&)> done) override {
        calls.push_back("reward " + p);
        done("finished");
    }
    int getLastInterVideoSec() override { return lastInterSec; }
    bool isVideoAdSkipMode() override { return skip; }
};

// The episode's rows, in the scenario file's four cells: label, command, speaker, speech.
using Rows = std::vector<std::array<std::string, 4>>;

struct FieldRig {
    // The runtime's frame rate, the env's fps and the clock step in frames() all use this value
    // and have to agree.
    static constexpr int kFps = 24;

    explicit FieldRig(Rows rows, std::string tag = "KOMORE", int trigger = 0, int displayHeight = 1120,
                      std::string mapText = "1,000,000\t1,000,000\n")
        : host_(std::make_unique<rt::HeadlessHost>(hostOptions(displayHeight))) {
        // Fetched before host_ is moved into the runtime. After that host_ is null, and host is a
        // borrowed pointer that is valid while the runtime lives.
        auto* h = host_.get();
        rt::Runtime::Options o;
        o.appDir = MIREL_TEST_APP_DIR;
        o.storageDir = dir.path;
        o.frameRate = kFps;
        runtime = std::make_unique<rt::Runtime>(std::move(host_), std::move(o));
        host = h;
        runtime->stage().setDrawableSize(h->drawableSize());
        // An empty result means success. EXPECT is used because gtest's ASSERT macros return from
        // the enclosing function in a way constructors do not allow, so construction goes on after
        // a failure.
        EXPECT_TRUE(runtime->library().loadClips().empty());
        EXPECT_TRUE(rt::Fonts::registerPackageFonts(MIREL_TEST_APP_DIR));
        // Has to come before loadStageData(), which needs the stage file on disk and known to
        // texts.
        writeData(rows, tag, trigger, mapText);
        // pro and tables need each other. pro looks tables up through a lambda at call time, so it
        // can be built while tables is still null; tables takes the plain pro pointer and
        // therefore has to come second.
        pro = std::make_unique<Pro>(Pro::Links{[this] { return &so; },
                                               [this] { return tables.get(); },
                                               [](const std::string&) {},
                                               [](const std::string&) {},
                                               {},
                                               {}});
        tables = std::make_unique<Tables>(texts, pro.get(), [displayHeight] { return displayHeight; });
        pro->createPlayData();
        tables->loadStageData();
        // Stage 2 is the episode under test, the second row of stageData.txt; the first row is
        // TUTORIAL.
        pro->setStageSelectNo(2);
        pro->tutorialFlg = 1;
        pro->subTutorialFlg = 1;
        pro->photoTutorialFlg = 1;
        // Button sounds go into the same list as the sounds played through env(), so their
        // relative order can be checked.
        buttons = std::make_unique<ButtonManager>(clicks, [this](const std::string& n) { sounds.push_back(n); });
    }

    ~FieldRig() {
        if (scene) {
            scene->_remove();
            scene->_delete();
        }
    }

    // Static because the initializer list calls it to build host_, when the members declared after
    // host_ do not exist yet.
    static rt::HeadlessHost::Options hostOptions(int displayHeight) {
        rt::HeadlessHost::Options o;
        o.drawable = {640, displayHeight};
        o.draw = false;
        return o;
    }

    // Pointers are borrowed and the lambdas capture this, so whatever is built from an env must
    // not outlive the rig. Effects are logged by bare name and the other calls with a prefix:
    // music is found as heard("bgm BGM_AFTER"), a stopped effect as "stop " plus its name.
    FieldEnv env() {
        FieldEnv e;
        e.tables = tables.get();
        e.pro = pro.get();
        e.buttons = buttons.get();
        e.clicks = &clicks;
        e.disposer = &disposer;
        e.bitmaps = nullptr;
        e.playSE = [this](const std::string& n) { sounds.push_back(n); };
        e.stopSE = [this](const std::string& n) { sounds.push_back("stop " + n); };
        e.stopSEAll = [this] { sounds.push_back("stopAll"); };
        e.playFadeBGM = [this](const std::string& n, int) { sounds.push_back("bgm " + n); };
        e.stopFadeBGM = [this](int) { sounds.push_back("bgm out"); };
        e.stopBGM = [this] { sounds.push_back("bgm stop"); };
        // Reads the member at each call, so changing nowSec in the middle of a test takes effect
        // at once.
        e.nowSeconds = [this] { return nowSec; };
        e.fps = kFps;
        return e;
    }

    // Builds and starts the field with a stand-in script (none: the episode has no script).
    void start(bool withScript = true, OperateScene::ScriptMaker maker = {}) {
        OperateScene::Deps d;
        d.env = env();
        d.services = services;
        d.popups = popups;
        d.displayHeight = static_cast<int>(host->drawableSize().height);
        // A maker passed by the test wins over withScript. In that case, as with no script at all,
        // the script member stays null.
        if (maker)
            d.makeScript = std::move(maker);
        else if (withScript)
            d.makeScript = [this](const std::string&, FieldScript::HintCallback, FieldScript::PhotoHintCallback) {
                auto s = std::make_unique<FakeFieldScript>();
                // Ownership goes to the caller of the maker. script is set when the field asks for
                // its script and must not be used after the field has let go of it.
                script = s.get();
                return s;
            };
        scene = std::make_shared<OperateScene>(std::move(d));
        runtime->stage().addChild(scene);
        scene->_start();
    }

    // Counts real frames, not ticks. A frame at 24 fps lasts 41.67 ms, and 1000 / 24 rounds down
    // to 41, so the added 1 makes each step 42 ms, just longer than a frame.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            const auto before = runtime->frameCount();
            while (runtime->frameCount() == before) {
                host->advanceClock(1000 / kFps + 1);
                runtime->tick();
            }
        }
    }
    // Runs frames until the state is reached; false when it is not within `limit`.
    bool until(int state, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (scene->getStageStat() == state) return true;
            frames();
        }
        // The loop checks before each frame, so a state already reached costs no frame, and the
        // result of the last frame is checked here.
        return scene->getStageStat() == state;
    }
    void press(rt::Point p) { pointer(rt::HostEvent::Kind::PointerDown, p); }
    void move(rt::Point p) { pointer(rt::HostEvent::Kind::PointerMove, p); }
    void release(rt::Point p) { pointer(rt::HostEvent::Kind::PointerUp, p); }
    // A frame passes between press and release, so they are not seen in the same one; two more
    // frames let the effects of the release show.
    void tap(rt::Point p) {
        press(p);
        frames();
        release(p);
        frames(2);
    }
    // Takes stage coordinates and converts them to the pixels the host works in. The tick hands
    // the event on without advancing the clock.
    void pointer(rt::HostEvent::Kind k, rt::Point p) {
        const rt::PixelPoint px = runtime->stage().toPixels(p);
        host->injectPointer(k, px);
        runtime->tick();
    }
    [[nodiscard]] bool heard(const std::string& s) const {
        for (const auto& x : sounds)
            if (x == s) return true;
        return false;
    }

    // Declared first so that it is destroyed last: the runtime and texts are given its path, and
    // the initializer of texts needs it already built.
    testsupport::TempDir dir;
    std::unique_ptr<rt::HeadlessHost> host_;
    rt::HeadlessHost* host = nullptr;
    std::unique_ptr<rt::Runtime> runtime;
    TextManager texts{dir.path};
    MemoryStore so;
    std::unique_ptr<Tables> tables;
    std::unique_ptr<Pro> pro;
    MyClickManager clicks;
    McInBmpDisposer disposer;
    std::unique_ptr<ButtonManager> buttons;
    std::vector<std::string> sounds;
    std::int64_t nowSec = 1'775'000'000;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<FieldPopupsLite> popups = std::make_shared<FieldPopupsLite>();
    std::shared_ptr<OperateScene> scene;
    FakeFieldScript* script = nullptr;

private:
    // The file is written before its name is added, so it is on disk when texts learns of it.
    void write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(rt::files::writeText(dir.path / name, text));
        texts.addFile(name);
    }
    void writeData(const Rows& rows, const std::string& tag, int trigger, const std::string& mapText) {
        // Builds one stageData row. Of the ten cast cells the first is cast1, the second a fixed
        // name and the other eight ー; trigger goes into the cell after 12.
        auto stage = [&](const std::string& no, const std::string& t, const std::string& cast1) {
            std::string row = no + "\t" + t + "\tこもれびの約束";
            for (int i = 1; i <= 10; ++i) row += i == 1 ? "\t" + cast1 : i == 2 ? "\tツッパリの不良少年2" : "\tー";
            return row + "\t12\t" + std::to_string(trigger) +
                   "\t20260315\t19800318\t20260316\t写真\t0\tHOME\tKOEN\tBGM_AFTER";
        };
        write("stageData.txt",
              "no\ttag\tname\n" + stage("39", "TUTORIAL", "ミオ") + "\n" + stage("7", tag, "ハル") + "\n");
        // Each scenario line has eight cells, four for BASE and four for the episode's tag. Every
        // row holds + in the half it does not use.
        std::string sc = "BASE\tc\ts\tt\t" + tag + "\tc\ts\tt\n";
        sc += "base_talk_1\t+\tnone\t通りの話\t+\t+\t+\t+\nend\t+\t+\t+\t+\t+\t+\t+\n";
        for (const auto& r : rows) sc += "+\t+\t+\t+\t" + r[0] + "\t" + r[1] + "\t" + r[2] + "\t" + r[3] + "\n";
        write("scenarioData.txt", sc);
        write("hintData.txt", "no\ttag\tt\tstepNum\ticonNum\n");
        write("mapData.txt", mapText);
        std::string warp = "no\ttag\tmapName\tdetail\ttownNo\tx\ty\tz\th\tarea\tc\n";
        // Twelve areas with values that can be worked out from their index: KOEN, index 4, gets
        // number 5, name 場所5, x 104, y 54 and area 5.
        const char* areas[] = {"JINJA", "SAKURA",       "SANDO",        "SCHOOL", "KOEN",   "CHILD",
                               "TEIEN", "SHOTEN_NORTH", "SHOTEN_SOUTH", "DEPART", "YAKUBA", "STATION"};
        for (int i = 0; i < 12; ++i)
            warp += std::to_string(i + 1) + "\t" + areas[i] + "\t場所" + std::to_string(i + 1) + "\tnone\t1\t" +
                    std::to_string(100 + i) + "\t" + std::to_string(50 + i) + "\t0\t0\t" + std::to_string(i + 1) +
                    "\tc\n";
        // HOME reuses area 9 and BIWA_KAHOU area 4, so an area number does not identify a single
        // row. The stage rows name HOME and KOEN, so both must be present in this file.
        warp += "13\tHOME\t家\tnone\t1\t60\t70\t0\t0\t9\tc\n14\tBIWA_KAHOU\tびわ\tnone\t1\t61\t71\t0\t0\t4\tc\n";
        write("warpData.txt", warp);
        write("mobData.txt", "no\tpos\tname\tbmp\tevent\ttalk\n");
        write("itemData.txt",
              "no\ttag\tt\tstepNum\ti1\ti2\ti3\ti4\n1\t" + tag + "\tt\t4\t古い鍵\t手紙\t赤い傘\t切符\n");
        // The 3 is the number of steps in use; the other five of the eight step cells are filled
        // with none.
        write("questData.txt", "no\ttag\tstepNum\ts0\ts1\ts2\ts3\ts4\ts5\ts6\ts7\n1\t" + tag +
                                   "\t3\tハルを探そう\t手紙を渡そう\t公園へ行こう\tnone\tnone\tnone\tnone\tnone\n");
        write("colorData.txt", "ステージ\t名前\t吹き出しカラー\tログカラー\n" + tag + "\tハル\t3\t#894fc5\n");
    }
};

}  // namespace fieldtest
