/*
 * Checks two sound mixers: the silent one, on a clock the tests advance by hand, and the OpenAL
 * one, which runs in real time. Both are used the same way: load() gives a sound, play(start in
 * ms, volume) gives a channel, and the channel's end callback fires from inside update().
 * Positions follow the clock by themselves, but an end signal needs update(), so the silent tests
 * move the clock first and then call it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/AudioBackends.h"
#include "runtime/AudioOgg.h"

namespace {

const std::string kSoundDir = std::string(MIREL_TEST_APP_DIR) + "/sound";

// The silent mixer on a clock the test moves by hand.
struct SilentRig {
    std::int64_t now = 5000;
    // The lambda holds this, so a rig must stay where it was built; now is declared first so that
    // it is set before the mixer can read it.
    std::unique_ptr<rt::Audio> audio = rt::createSilentAudio(kSoundDir, [this] { return now; });
};

}  // namespace

TEST(SilentAudio, PositionsFollowTheClockFromAnyStartAndStopAtTheLength) {
    SilentRig rig;
    auto clock = rig.audio->load("SE_CLOCK");  // one second, read from the header
    ASSERT_TRUE(clock);
    EXPECT_NEAR(clock->lengthMs(), 1000, 1);
    EXPECT_EQ(rig.audio->load("SE_NOT_THERE"), nullptr);

    auto fromStart = clock->play(0, 1.0);
    auto fromMiddle = clock->play(600, 0.4);
    rig.now += 250;
    EXPECT_DOUBLE_EQ(fromStart->positionMs(), 250);
    EXPECT_DOUBLE_EQ(fromMiddle->positionMs(), 850);
    EXPECT_DOUBLE_EQ(fromMiddle->volume(), 0.4);
    // 750 ms have now passed: the channel begun at 600 would stand at 1350 and is capped at 1000,
    // while the one begun at 0 still plays.
    rig.now += 500;
    EXPECT_NEAR(fromMiddle->positionMs(), 1000, 1);  // held at the end
    EXPECT_TRUE(fromStart->playing());
}

TEST(SilentAudio, EndSignalsOnceFromUpdateAndNeverAfterStop) {
    SilentRig rig;
    auto clock = rig.audio->load("SE_CLOCK");
    int ended = 0, endedStopped = 0, endedAll = 0;
    auto runs = clock->play(0, 1);
    auto stopped = clock->play(0, 1);
    runs->setOnComplete([&] { ++ended; });
    stopped->setOnComplete([&] { ++endedStopped; });

    rig.now += 999;
    rig.audio->update();
    EXPECT_EQ(ended, 0);
    stopped->stop();
    const double heldAt = stopped->positionMs();
    rig.now += 1;
    rig.audio->update();  // the end has come: the signal is delivered here, not before
    EXPECT_EQ(ended, 1);
    rig.now += 5000;
    rig.audio->update();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endedStopped, 0);
    EXPECT_DOUBLE_EQ(stopped->positionMs(), heldAt);
    EXPECT_FALSE(runs->playing());

    auto late = clock->play(0, 1);
    late->setOnComplete([&] { ++endedAll; });
    rig.audio->stopAll();
    rig.now += 2000;
    rig.audio->update();
    EXPECT_EQ(endedAll, 0);
    EXPECT_FALSE(late->playing());
}

TEST(SilentAudio, AnEndSignalMayStartTheNextPass) {
    SilentRig rig;
    auto clock = rig.audio->load("SE_CLOCK");
    int passes = 0;
    std::shared_ptr<rt::SoundChannel> ch;
    // The callback replaces ch, which drops the test's reference to the channel whose signal is
    // being delivered, and starts a new channel in the middle of update(). The mixer has to bear
    // both.
    std::function<void()> again = [&] {
        ++passes;
        ch = clock->play(0, 1);
        ch->setOnComplete(again);
    };
    ch = clock->play(0, 1);
    ch->setOnComplete(again);
    for (int i = 0; i < 3; ++i) {
        rig.now += 1000;
        rig.audio->update();
    }
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(ch->playing());
}

// The device mixer on OpenAL's null output, which mixes in real time without a card.
TEST(OpenAlAudio, EffectsAndStreamsPlayFromAPositionAndSignalTheirEnd) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // The driver choice must be in the environment before the device opens; it is cleared
    // afterwards so that later tests do not inherit it.
    auto audio = rt::createOpenAlAudio(kSoundDir);
    ::unsetenv("ALSOFT_DRIVERS");
    if (!audio) GTEST_SKIP() << "no OpenAL output";
    EXPECT_TRUE(audio->hasDevice());

    auto button = audio->load("SE_BUTTON");
    auto music = audio->load("BGM_MAIN");  // streamed
    ASSERT_TRUE(button && music);
    int buttonEnds = 0, musicEnds = 0, stoppedEnds = 0;
    auto b = button->play(0, 2.5);
    b->setOnComplete([&] { ++buttonEnds; });
    const double nearEnd = music->lengthMs() - 400;
    auto m = music->play(nearEnd, 0.6);
    m->setOnComplete([&] { ++musicEnds; });
    EXPECT_GE(m->positionMs(), nearEnd - 1);
    auto s = music->play(0, 1);
    s->setOnComplete([&] { ++stoppedEnds; });
    s->stop();

    // The deadline turns a lost signal into a failed count below instead of an endless loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while ((buttonEnds == 0 || musicEnds == 0) && std::chrono::steady_clock::now() < until) {
        audio->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Further updates would show a signal that is delivered twice.
    for (int i = 0; i < 5; ++i) audio->update();
    EXPECT_EQ(buttonEnds, 1);
    EXPECT_EQ(musicEnds, 1);
    EXPECT_EQ(stoppedEnds, 0);
    EXPECT_NEAR(m->positionMs(), music->lengthMs(), 1);
}
