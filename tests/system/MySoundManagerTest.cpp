/*
 * Runs the sound classes on fake audio channels and a store that counts its flushes, checking
 * fades, suspension, loops, the effect cache, muting and saved volumes. A test starts sounds
 * through rig.master, then sets a channel's position or finishes it by hand, and reads the outcome
 * from the channel or from rig.sm(). Fades follow the channel's playing position, so frameAt pairs
 * each frame with a position. A restart or resume opens a new channel, which is why the tests ask
 * for the last one again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "system/SoundRig.h"

using namespace soundtest;

namespace {
constexpr double kMainVol = 0.6;  // BGM_MAIN's registered volume

// Reads a stored number without converting it. Anything that is not a double gives NaN, which
// equals nothing, so a missing key or wrong type fails the comparison in the caller.
double stored(const SoundRig& rig, const char* key) {
    const StoreValue v = rig.store.data.get(key);
    const auto* d = std::get_if<double>(&v.variant());
    return d ? *d : std::numeric_limits<double>::quiet_NaN();
}
}  // namespace

// A fade takes ten steps of a tenth of the target, here 0.06 each. Positions 70 and 90 both belong
// to slot 1, so the second frame there must not step again; slot 10 lands exactly on 0.6 and ends
// the fade.
TEST(SoundFade, FadeInStepsOncePerHundredMsSlotToItsTarget) {
    SoundRig rig;
    rig.master->playFadeBGM("BGM_MAIN");
    FakeChannel* c = rig.audio.last("BGM_MAIN");
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->gain, 0);
    rig.frameAt(c, 0);  // same slot: no step
    EXPECT_DOUBLE_EQ(c->gain, 0);
    for (int i = 1; i <= 9; ++i) {
        rig.frameAt(c, i * 100 - 30);  // slot i
        EXPECT_NEAR(c->gain, kMainVol * i / 10, 1e-9) << i;
        rig.frameAt(c, i * 100 - 10);  // still slot i
        EXPECT_NEAR(c->gain, kMainVol * i / 10, 1e-9) << i;
    }
    rig.frameAt(c, 1000);
    EXPECT_DOUBLE_EQ(c->gain, kMainVol);
    EXPECT_FALSE(rig.sm().bgm("BGM_MAIN")->isFade());
}

// The steps are counted from where the fade began, at 5000, so position 5100 gives 0.54 and 5900
// gives 0.06. The tenth step stops the channel, clears the current name and unloads the track.
TEST(SoundFade, FadeOutStepsDownAndStopsAtItsLastStepClearingTheTrack) {
    SoundRig rig;
    rig.master->playBGM("BGM_MAIN");
    FakeChannel* c = rig.audio.last("BGM_MAIN");
    c->pos = 5000;
    rig.master->stopFadeBGM();
    EXPECT_DOUBLE_EQ(c->gain, kMainVol);  // the steps carry the fade, not the call
    for (int i = 1; i <= 9; ++i) {
        rig.frameAt(c, 5000 + i * 100);
        EXPECT_NEAR(c->gain, kMainVol * (10 - i) / 10, 1e-9);
        EXPECT_EQ(rig.sm().currentBGMName(), "BGM_MAIN");
    }
    // Starting the fading track again is ignored: it is still the current one.
    rig.master->playFadeBGM("BGM_MAIN");
    EXPECT_EQ(rig.audio.started("BGM_MAIN"), 1);
    rig.frameAt(c, 6000);
    EXPECT_TRUE(c->stopped);
    EXPECT_EQ(rig.sm().currentBGMName(), "");
    EXPECT_FALSE(rig.sm().bgm("BGM_MAIN")->isLoaded());
}

// Three slots have not passed ten steps, so the old track is still fading when the new one starts.
// It must stop at once, and the new track must not inherit the fade or its reduced gain.
TEST(SoundFade, AnotherTrackDuringAFadeOutCutsItAndStartsAtFullVolume) {
    SoundRig rig;
    rig.master->playBGM("BGM_MAIN");
    FakeChannel* main = rig.audio.last("BGM_MAIN");
    rig.master->stopFadeBGM();
    rig.frameAt(main, 300);
    rig.master->playBGM("BGM_BETRAYED");
    EXPECT_TRUE(main->stopped);
    EXPECT_DOUBLE_EQ(rig.audio.last("BGM_BETRAYED")->gain, 1.0);
    EXPECT_EQ(rig.sm().currentBGMName(), "BGM_BETRAYED");
}

// Suspending stops and unloads each sound but keeps its position. On resume the fraction is cut,
// so 12345.6 starts again at 12345.
TEST(SoundSuspend, MusicAndEffectsResumeAtTheirPositions) {
    SoundRig rig;
    rig.master->playBGM("BGM_AFTER");
    rig.master->playSE("SE_CLOCK");
    rig.audio.last("BGM_AFTER")->pos = 12'345.6;
    rig.audio.last("SE_CLOCK")->pos = 700;

    rig.master->chudanBGM();
    rig.master->chudanSEAll();
    rig.chudanFlg = 1;
    EXPECT_TRUE(rig.audio.last("BGM_AFTER")->stopped);
    EXPECT_TRUE(rig.sm().bgm("BGM_AFTER")->isChudan());
    EXPECT_FALSE(rig.sm().bgm("BGM_AFTER")->isLoaded());
    EXPECT_TRUE(rig.sm().cachedSE().empty());
    rig.master->playSE("SE_BUTTON");  // ignored while suspended
    // The clean-up of idle sounds also runs while suspended. It must leave the suspended mark on
    // SE_CLOCK, or the effect would not come back.
    rig.sm().no_play_del_all();
    EXPECT_EQ(rig.audio.started("SE_BUTTON"), 0);
    EXPECT_TRUE(rig.sm().se("SE_CLOCK")->isChudan());

    // The flag has to be down before the replay calls, since sounds are refused while it is set.
    rig.chudanFlg = 0;
    rig.master->rePlayBGM();
    rig.master->rePlaySEAll();
    EXPECT_DOUBLE_EQ(rig.audio.last("BGM_AFTER")->start, 12'345);
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_CLOCK")->start, 700);
    EXPECT_DOUBLE_EQ(rig.audio.last("BGM_AFTER")->gain, 0.6);
    EXPECT_TRUE(rig.sm().cachedSE().empty());  // resumed effects do not rejoin the cache
    // The next pass after the resumed remainder starts from the beginning.
    rig.audio.last("SE_CLOCK")->finish();
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_CLOCK")->start, 0);
}

// Four steps bring the gain to 0.6 * 0.4 = 0.24. The resumed channel starts from there and needs
// just the six remaining steps, not a new fade from silence.
TEST(SoundSuspend, AFadeInSuspendedMidwayResumesAtItsStepAndStillReachesItsTarget) {
    SoundRig rig;
    rig.master->playFadeBGM("BGM_MAIN");
    FakeChannel* c = rig.audio.last("BGM_MAIN");
    for (int i = 1; i <= 4; ++i) rig.frameAt(c, i * 100);
    rig.master->chudanBGM();
    rig.master->rePlayBGM();
    FakeChannel* resumed = rig.audio.last("BGM_MAIN");
    EXPECT_NEAR(resumed->gain, kMainVol * 0.4, 1e-9);
    for (int i = 5; i <= 10; ++i) rig.frameAt(resumed, i * 100);
    EXPECT_DOUBLE_EQ(resumed->gain, kMainVol);
}

// Music suspended during a fade-out used to keep the suspended mark and the fade, so the
// next start faded out and died. A fresh start clears both.
TEST(SoundSuspend, MusicSuspendedDuringAFadeOutStartsCleanNextTime) {
    SoundRig rig;
    rig.master->playBGM("BGM_MAIN");
    FakeChannel* c = rig.audio.last("BGM_MAIN");
    rig.master->stopFadeBGM();
    rig.frameAt(c, 100);
    rig.frameAt(c, 200);
    rig.master->chudanBGM();  // the fade's callback runs now
    EXPECT_EQ(rig.sm().currentBGMName(), "");
    rig.master->rePlayBGM();
    EXPECT_EQ(rig.audio.started("BGM_MAIN"), 1);  // nothing resumes

    rig.master->playBGM("BGM_MAIN");
    MySound* main = rig.sm().bgm("BGM_MAIN");
    FakeChannel* again = rig.audio.last("BGM_MAIN");
    EXPECT_FALSE(main->isChudan());
    EXPECT_FALSE(main->isFade());
    EXPECT_DOUBLE_EQ(again->gain, kMainVol);
    // Twenty slots are twice the length of a fade, so a leftover fade-out would have stopped the
    // channel by now.
    for (int i = 1; i <= 20; ++i) rig.frameAt(again, i * 100);
    EXPECT_FALSE(again->stopped);
    EXPECT_DOUBLE_EQ(again->gain, kMainVol);
    // And it can be suspended again, rather than counted as already suspended.
    rig.master->chudanBGM();
    EXPECT_TRUE(again->stopped);
    EXPECT_TRUE(main->isChudan());
}

// SE_TEXT plays five passes, and a pass counts when it finishes. Two finish, the restart cuts the
// third, and three remain, so the starts are 3 before the restart and 3 from it, 6 in all. After a
// natural end the count begins again, which adds five and gives 11.
TEST(SoundLoops, PassesCountOnThroughRestartsAndStartAfreshAfterTheEnd) {
    SoundRig rig;
    auto finishPasses = [&](int n) {
        for (int i = 0; i < n; ++i) rig.audio.last("SE_TEXT")->finish();
    };
    rig.master->playSE("SE_TEXT");  // five passes
    finishPasses(2);
    rig.master->playSE("SE_TEXT");  // restart: three more
    finishPasses(2);
    EXPECT_TRUE(rig.sm().se("SE_TEXT")->isPlay());
    finishPasses(1);
    EXPECT_FALSE(rig.sm().se("SE_TEXT")->isPlay());
    EXPECT_EQ(rig.audio.started("SE_TEXT"), 6);
    EXPECT_TRUE(rig.sm().se("SE_TEXT")->isLoaded());  // kept after a natural end

    rig.master->playSE("SE_TEXT");
    finishPasses(4);
    EXPECT_TRUE(rig.sm().se("SE_TEXT")->isPlay());
    finishPasses(1);
    EXPECT_FALSE(rig.sm().se("SE_TEXT")->isPlay());
    EXPECT_EQ(rig.audio.started("SE_TEXT"), 11);
    // A restart never overlaps: the old channel is stopped and never signals.
    rig.master->playSE("SE_BUTTON");
    FakeChannel* first = rig.audio.last("SE_BUTTON");
    rig.master->playSE("SE_BUTTON");
    EXPECT_TRUE(first->stopped);
    // With the completion callback gone, the stopped channel cannot report an end and advance the
    // loop count of its successor.
    EXPECT_EQ(first->done, nullptr);
}

// The cache holds ten effects and ranks them by their latest start, not by whether they still
// play. The clock moves 10 between starts so that the first ten differ in age.
TEST(SoundCache, TheEleventhEffectEvictsTheLeastRecentlyStartedEvenIfPlaying) {
    SoundRig rig;
    const char* names[] = {"SE_BIRD",     "SE_CAMERA", "SE_LOG_OPEN",  "SE_LOG_CLOSE",  "SE_CHOICE", "SE_FUKIDASHI",
                           "SE_ITEM_GET", "SE_QUEST",  "SE_DOOR_OPEN", "SE_DOOR_CLOSE", "SE_DIAL"};
    for (int i = 0; i < 10; ++i) {
        rig.master->playSE(names[i]);
        rig.now += 10;
    }
    rig.master->playSE("SE_CAMERA");  // again: only its time changes
    rig.now += 10;
    EXPECT_EQ(rig.sm().cachedSE().size(), 10U);
    rig.master->playSE(names[10]);
    EXPECT_EQ(rig.sm().cachedSE().size(), 10U);
    EXPECT_TRUE(rig.audio.last("SE_BIRD")->stopped);  // the long ambience is cut off
    EXPECT_FALSE(rig.sm().se("SE_BIRD")->isLoaded());
    EXPECT_FALSE(rig.audio.last("SE_CAMERA")->stopped);
    rig.master->playSE("SE_KACHA");  // next oldest is SE_LOG_OPEN, not the replayed camera
    EXPECT_TRUE(rig.audio.last("SE_LOG_OPEN")->stopped);
    EXPECT_FALSE(rig.audio.last("SE_CAMERA")->stopped);

    // A scene change releases what is idle and keeps what plays.
    rig.audio.last("SE_KACHA")->finish();
    rig.sm().no_play_del_all();
    EXPECT_FALSE(rig.sm().se("SE_KACHA")->isLoaded());
    // Ten were cached and only SE_KACHA has finished, so nine playing effects stay.
    EXPECT_EQ(rig.sm().cachedSE().size(), 9U);
}

TEST(SoundMute, MuteSilencesWithoutTouchingVolumesAndEitherUnmuteLiftsIt) {
    SoundRig rig;
    rig.master->playFadeBGM("BGM_MAIN");
    FakeChannel* c = rig.audio.last("BGM_MAIN");
    rig.sm().mute(false);
    rig.sm().mute(true);
    for (int i = 1; i <= 3; ++i) rig.frameAt(c, i * 100);
    EXPECT_DOUBLE_EQ(c->gain, 0);
    rig.master->playSE("SE_BUTTON");
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_BUTTON")->gain, 0);
    rig.sm().unMute(true);  // the interstitial's unmute lifts the game's mute too
    EXPECT_NEAR(c->gain, kMainVol * 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_BUTTON")->gain, 1.0);
}

// The music switch leaves effects alone. A track started while it is off skips its fade-in, so
// switching back gives the full 0.6 at once.
TEST(SoundSwitch, ASwitchedOffCategoryPlaysSilentlyAndSoundsAtOnceWhenBack) {
    SoundRig rig;
    rig.master->volOffBGM();
    rig.master->playFadeBGM("BGM_MAIN");
    FakeChannel* c = rig.audio.last("BGM_MAIN");
    EXPECT_DOUBLE_EQ(c->gain, 0);
    EXPECT_FALSE(rig.sm().bgm("BGM_MAIN")->isFade());  // no fade while off
    rig.master->playSE("SE_BUTTON");
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_BUTTON")->gain, 1.0);
    rig.master->volOnBGM();
    EXPECT_DOUBLE_EQ(c->gain, kMainVol);

    // A fade-out begun while off waits for the switch, then goes on from silence.
    rig.master->volOffBGM();
    rig.master->stopFadeBGM();
    // Twelve slots would be enough to finish a fade, yet the track is neither stopped nor cleared
    // while the switch is off. The ten slots after switching on complete it.
    for (int i = 1; i <= 12; ++i) rig.frameAt(c, i * 100);
    EXPECT_FALSE(c->stopped);
    EXPECT_EQ(rig.sm().currentBGMName(), "BGM_MAIN");
    rig.master->volOnBGM();
    for (int i = 13; i <= 22; ++i) rig.frameAt(c, i * 100);
    EXPECT_TRUE(c->stopped);
    EXPECT_EQ(rig.sm().currentBGMName(), "");
}

// Each change restarts a wait of 30 frames, so the two changes share one flush, counted from the
// second. The first flush is the writing of the defaults.
TEST(SoundVolumes, FirstRunWritesDefaultsAndChangesFlushOnceASecondLater) {
    SoundRig rig;
    EXPECT_EQ(stored(rig, "masterVolIni"), 1);
    EXPECT_EQ(stored(rig, "bgmVol"), 1);
    EXPECT_EQ(stored(rig, "seVol"), 1);
    EXPECT_EQ(rig.store.flushes, 1);

    rig.master->playBGM("BGM_MAIN");
    rig.master->bgmVol(0.5);
    rig.frame();
    // 0.29 * 100 falls just below 29 in binary floating point, so cutting gives 28. The channel
    // gain is cut as well, to three decimals.
    rig.master->bgmVol(0.29);  // cut to two decimals: 0.28
    EXPECT_DOUBLE_EQ(rig.master->bgmVol(), 0.28);
    EXPECT_DOUBLE_EQ(stored(rig, "bgmVol"), 0.28);
    EXPECT_DOUBLE_EQ(rig.audio.last("BGM_MAIN")->gain, std::trunc(0.6 * 0.28 * 1000) / 1000);
    for (int i = 0; i < 29; ++i) rig.frame();
    EXPECT_EQ(rig.store.flushes, 1);
    rig.frame();  // 30 frames (fps) after the latest change
    EXPECT_EQ(rig.store.flushes, 2);
    for (int i = 0; i < 60; ++i) rig.frame();
    EXPECT_EQ(rig.store.flushes, 2);

    rig.build();  // the next launch reads them back, without a first-run write
    EXPECT_DOUBLE_EQ(rig.master->bgmVol(), 0.28);
    EXPECT_EQ(rig.store.flushes, 2);
}

// Text is parsed if it holds a number, and finite numbers are limited to 0 to 1, so 7 becomes 1
// and -3 becomes 0. Values that give no finite number fall back to the default of 1.
TEST(SoundVolumes, BadStoredVolumesNeverCrashOrAmplify) {
    const struct {
        StoreValue stored;
        double expected;
    } cases[] = {
        {StoreValue("0.5"), 0.5},
        {StoreValue("loud"), 1},
        {StoreValue(""), 1},
        {StoreValue(7.0), 1},
        {StoreValue(-3.0), 0},
        {StoreValue(std::numeric_limits<double>::quiet_NaN()), 1},
        {StoreValue(std::numeric_limits<double>::infinity()), 1},
        {StoreValue(StoreArray{StoreValue(0.2)}), 1},
        {StoreValue(Null{}), 1},
    };
    for (const auto& c : cases) {
        SoundRig rig;
        rig.store.data.set("seVol", c.stored);
        // The manager is built again because stored volumes are read at construction; the first
        // build has already written its defaults.
        rig.build();
        EXPECT_DOUBLE_EQ(rig.master->seVol(), c.expected);
        rig.master->playSE("SE_TEXT");
        EXPECT_LE(rig.audio.last("SE_TEXT")->gain, 1.5);
        // SE_TEXT is registered at 1.5, so a stored volume of 0.5 gives a gain of 0.75. The
        // registered volume may exceed 1, but the saved one may not raise it further.
        EXPECT_NEAR(rig.audio.last("SE_TEXT")->gain, std::trunc(1.5 * c.expected * 1000) / 1000, 1e-12);
    }
    SoundRig rig;
    // The setter treats NaN differently from the store: it gives 0, silence, where a stored NaN
    // gives the default of 1.
    rig.master->seVol(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(rig.master->seVol(), 0);
    rig.master->seVol(3);
    EXPECT_DOUBLE_EQ(rig.master->seVol(), 1);
}
