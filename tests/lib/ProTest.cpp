/*
 * Runs the player's progress record against a store held in memory and a small stage table written
 * to a temporary directory. Stage numbers are row positions in that table, while the stored lists
 * are indexed by the save number in the row, so progress survives as long as a stage keeps its
 * save number. Tests act through Pro and then look at the steps, the raw store, the events sent
 * and the number of flushes. Rebuilding Pro and Tables over the same store plays the part of the
 * next launch.
 */
#include <gtest/gtest.h>

#include "Tables.h"
#include "lib/Pro.h"
#include "runtime/Files.h"
#include "support/TempDir.h"
#include "system/BaseSharedObject.h"
#include "system/TextManager.h"

namespace {

// A store that keeps `data` in memory and counts its flushes.
struct MemoryStore : BaseSharedObject {
    int flushes = 0;
    // Reports success without writing, so the count alone shows when saving was asked for.
    bool flush() override {
        ++flushes;
        return true;
    }
};

// `n` episodes; stage i has save number saveNo(i).
struct World {
    // The directory, the store, the events and the loaded texts outlive restart(); only Pro and
    // Tables are rebuilt.
    testsupport::TempDir dir;
    MemoryStore so;
    std::vector<std::string> events;
    TextManager texts{dir.path};
    std::unique_ptr<Tables> tables;
    std::unique_ptr<Pro> pro;

    // By default stage 1 gets save number 39, stage 40 gets 40 and the rest get one less than
    // their own number. Mixing up the two numberings therefore shows at once.
    explicit World(
        int n, std::function<int(int)> saveNo = [](int i) { return i == 1    ? 39
                                                                   : i == 40 ? 40
                                                                             : i - 1; }) {
        std::string text = "no\ttag\n";
        for (int i = 1; i <= n; ++i) text += std::to_string(saveNo(i)) + "\tT" + std::to_string(i) + "\n";
        EXPECT_TRUE(rt::files::writeText(dir.path / "stageData.txt", text));
        texts.addFile("stageData.txt");
        restart();
    }
    // A new run over the same store.
    void restart() {
        // Pro and Tables need each other. Pro is built first and reaches the tables through a
        // function, which gives the current object whenever it is called. Events sent through the
        // second event link are marked "once:" to tell them apart.
        pro = std::make_unique<Pro>(Pro::Links{[this] { return &so; },
                                               [this] { return tables.get(); },
                                               [this](const std::string& e) { events.push_back(e); },
                                               [this](const std::string& e) { events.push_back("once:" + e); },
                                               {},
                                               {}});
        tables = std::make_unique<Tables>(texts, pro.get());
        pro->createPlayData();
        tables->loadStageData();
    }
    // Every stored number and list element as text, as after a real restart.
    void asText() {
        for (auto& [k, v] : so.data.all()) {
            // A missing list element becomes an empty text, while a missing single value is left
            // as it is.
            if (auto* a = v.array())
                for (auto& e : *a) e = e.isUndefined() ? StoreValue("") : StoreValue(e.asText());
            else if (!v.isNullish())
                v = v.asText();
        }
    }
};

}  // namespace

TEST(Pro, FirstLaunchReleasesStageOneWhateverItsSaveNumber) {
    World w(40);
    EXPECT_EQ(w.so.data.get("ini").asInt(), 1);
    EXPECT_EQ(w.so.data.get("soundBgmFlg").asInt(), 1);
    EXPECT_EQ(w.so.data.get("initialReleaseFlg").asInt(), 1);
    EXPECT_EQ(w.pro->STAGE_MAX, 40);
    EXPECT_EQ(w.pro->getStageStep(1), Tables::STEP_TAIKI);
    EXPECT_EQ(w.pro->getHintStat(1), 1);
    EXPECT_EQ(w.pro->getPhotoHintStat(1), 1);
    // Stage 1 is stored under its save number 39, not under 1.
    EXPECT_EQ(w.so.data.get("stageStatArr").get(39).asInt(), 2);
    for (int i = 2; i <= 40; ++i) EXPECT_EQ(w.pro->getStageStep(i), 0);
    // Save numbers start at 1, so slot 0 belongs to no stage and stays unset.
    EXPECT_EQ(w.so.data.get("initDataFlgArr").get(0).asInt(), 0);
    for (int s = 1; s <= 40; ++s) EXPECT_EQ(w.so.data.get("initDataFlgArr").get(s).asInt(), 1) << s;
    EXPECT_EQ(w.pro->CHIP_SPLIT, Pro::CHIP_SPLIT_NORMAL);
}

TEST(Pro, ClearingMovesForwardOnceUnlocksTheFirstLockedAndSavesAFrameLater) {
    World w(3);
    const int before = w.so.flushes;
    // Clearing stage 1 also moves the first locked stage, 2, from 0 to waiting. The write is left
    // to the next _loop(), and a second _loop() has nothing left to save.
    w.pro->startClearProcess(1);
    EXPECT_EQ(w.events, std::vector<std::string>{"once:StageClear-001"});
    EXPECT_EQ(w.pro->getStageStep(1), Tables::STEP_CLEAR);
    EXPECT_EQ(w.pro->getStageStep(2), Tables::STEP_KAIHO_TAIKI);
    EXPECT_TRUE(w.pro->getTutorialFlg());
    EXPECT_EQ(w.so.flushes, before);  // deferred
    w.pro->_loop();
    EXPECT_EQ(w.so.flushes, before + 1);
    EXPECT_EQ(w.so.data.get("stageStatArr").get(39).asInt(), 4);
    w.pro->_loop();
    EXPECT_EQ(w.so.flushes, before + 1);

    w.pro->startClearProcess(1);  // a replay changes nothing
    EXPECT_EQ(w.events.size(), 1u);
    // Had the replay counted as a clear, it would have unlocked stage 3.
    EXPECT_EQ(w.pro->getStageStep(3), 0);

    // Stage 2 starts at 1. It may not jump to 4 or fall back to 0, goes to 2, ignores a repeated
    // 2, then accepts 4 and refuses to return to 3.
    const std::tuple<int, int, int> moves[] = {{2, 4, 1}, {2, 0, 1}, {2, 2, 2}, {2, 2, 2}, {2, 4, 4}, {2, 3, 4}};
    for (auto [stage, step, expected] : moves) {
        w.pro->changeStageStep(stage, step);
        EXPECT_EQ(w.pro->getStageStep(stage), expected) << "to " << step;
    }
    EXPECT_EQ(w.pro->getStageStep(99), 0);
    w.pro->changeStageStep(99, 1);  // outside the table: nothing, no crash
}

TEST(Pro, WithEveryEpisodeOpenClearsStockTheNextAndALaterVersionReceivesThem) {
    World w(2);
    w.pro->startClearProcess(1);  // unlocks 2
    w.pro->changeStageStep(2, 2);
    // With two stages in the table, the next number is 3. It is kept in the stock because there is
    // no such stage to unlock yet.
    w.pro->startClearProcess(2);  // nothing locked: stock 3
    w.pro->_loop();
    EXPECT_EQ(w.so.data.get("kaihoStageNoStock"), StoreValue(StoreArray{3}));
    // Turns the stock into the text "3", so the restart also shows that numbers are still
    // recognised after being stored as text.
    w.asText();
    // A later version with four episodes: stage 3 arrives unlocked, stage 4 locked.
    std::string text = "no\ttag\n39\tT1\n1\tT2\n2\tT3\n3\tT4\n";
    ASSERT_TRUE(rt::files::writeText(w.dir.path / "stageData.txt", text));
    // Stages 1 and 2 keep save numbers 39 and 1, so their clears are found again. The texts
    // outlive the restart, so the new table has to be added before Tables is rebuilt.
    w.texts.addFile("stageData.txt");
    w.restart();
    EXPECT_EQ(w.pro->getStageStep(1), 4);
    EXPECT_EQ(w.pro->getStageStep(2), 4);
    EXPECT_EQ(w.pro->getStageStep(3), 1);
    EXPECT_EQ(w.pro->getStageStep(4), 0);
    EXPECT_TRUE(w.so.data.get("kaihoStageNoStock").array()->empty());
}

TEST(Pro, FlagsAreOneWayFlushedAtOnceAndSendTheirEventOnce) {
    World w(3);
    const int before = w.so.flushes;
    w.pro->setHintStat(2);
    w.pro->setHintStat(2);
    w.pro->setPhotoStat(2);
    w.pro->setAfterStat(3);
    // Four calls but three flushes: the repeated hint changes nothing, so it neither saves nor
    // sends an event. Unlike clearing a stage, these flags do not wait for _loop().
    EXPECT_EQ(w.so.flushes, before + 3);
    EXPECT_EQ(w.events, (std::vector<std::string>{"once:Hint-002", "once:Photo-Get-002", "After-003"}));
    EXPECT_TRUE(w.pro->getPhotoTutorialFlg());
    EXPECT_EQ(w.pro->getPhotoStat(2), 1);
}

TEST(Pro, ReviewAndInterstitialGates) {
    World w(5);
    for (int i = 1; i <= 4; ++i) {
        // Refused where the stage is already at 1 or beyond, as stage 1 is from the first launch
        // and the others are once the previous clear unlocks them.
        w.pro->changeStageStep(i, 1);
        w.pro->changeStageStep(i, 2);
        w.pro->startClearProcess(i);
    }
    EXPECT_TRUE(w.pro->checkInterConditions(4));
    EXPECT_FALSE(w.pro->checkInterConditions(5));
    EXPECT_TRUE(w.pro->checkReviewTiming());
    EXPECT_EQ(w.so.data.get("reviewFlg").asInt(), 1);
    // Asking uses the moment up: a second question without a new clear gets no, and clearing stage
    // 5 allows one more yes.
    EXPECT_FALSE(w.pro->checkReviewTiming());
    w.pro->changeStageStep(5, 2);
    w.pro->startClearProcess(5);
    EXPECT_TRUE(w.pro->checkReviewTiming());
    EXPECT_FALSE(w.pro->checkReviewTiming());
}

TEST(Pro, DamagedStoredValuesNeverCrashOrEscapeTheirRange) {
    World w(3, [](int i) { return i == 2 ? 500 : i; });  // a save number beyond the arrays
    // The list is also too short: stage 3 has save number 3, and the last element here has index
    // 2.
    w.so.data.set("stageStatArr", StoreArray{"", "9", "-3"});
    w.so.data.set("hintKaihoArr", "not a list");
    w.so.data.set("initDataFlgArr", StoreArray{"", "1", "1", "1"});
    w.so.data.set("soundBgmFlg", "abc");
    w.so.data.set("dashFlg", 7);
    w.so.data.set("reviewFlg", -4);
    // Out-of-range numbers do not all end at the nearest limit: 7 becomes 1 and -4 becomes 0, but
    // this stage number falls back to 1.
    w.so.data.set("lastStageNo", "1e9");
    w.so.data.set("kaihoStageNoStock", "x");
    w.restart();
    EXPECT_EQ(w.pro->getStageStep(1), 4);  // 9 clamped
    EXPECT_EQ(w.pro->getStageStep(2), 0);  // no usable save number
    EXPECT_EQ(w.pro->soundBgmFlg, 0);
    EXPECT_EQ(w.pro->dashFlg, 1);
    EXPECT_EQ(w.pro->reviewFlg, 0);
    EXPECT_EQ(w.pro->getLastStageNo(), 1);
    // The writing side meets the damage as well: the hint list is a plain text and stage 2's save
    // number 500 lies outside the lists. A proper list must stand there afterwards.
    w.pro->setHintStat(1);
    w.pro->setHintStat(2);
    w.pro->startClearProcess(3);
    w.pro->_loop();
    EXPECT_TRUE(w.so.data.get("hintKaihoArr").isArray());
}
