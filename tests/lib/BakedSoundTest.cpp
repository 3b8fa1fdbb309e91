/*
 * Walks the sound registry and probes each baked Ogg file for rate and length, then pins how many
 * effects and music tracks the registry holds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/SoundMaster.h"
#include "runtime/AudioOgg.h"

// Every registered name ships as sound/<NAME>.ogg; effects are short, music long.
TEST(BakedSound, EveryRegisteredNameHasItsOgg) {
    const std::filesystem::path dir = std::filesystem::path(MIREL_TEST_APP_DIR) / "sound";
    int music = 0, effects = 0;
    for (const SoundMaster::Entry& e : SoundMaster::registry()) {
        const auto info = rt::ogg::probe(dir / (std::string(e.name) + ".ogg"));
        ASSERT_TRUE(info) << e.name;
        EXPECT_EQ(info->rate, 44'100) << e.name;
        if (e.music) {
            ++music;
            EXPECT_GE(info->lengthMs(), 60'000) << e.name;
            EXPECT_LE(info->lengthMs(), 120'000) << e.name;
        } else {
            ++effects;
            EXPECT_GT(info->lengthMs(), 0) << e.name;
            EXPECT_LE(info->lengthMs(), 8'000) << e.name;
        }
    }
    // The totals are exact, so a name added to or dropped from the registry fails here until the
    // number is changed too.
    EXPECT_EQ(effects, 30);
    EXPECT_EQ(music, 4);
}
