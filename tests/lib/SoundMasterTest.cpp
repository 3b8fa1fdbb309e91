/*
 * Plays sounds by name through a rig that records loads, starts and gains instead of making noise.
 * The registered name decides volume and looping, and the stored soundNg value decides whether the
 * gain becomes 0.
 */
#include <gtest/gtest.h>

#include "system/SoundRig.h"

using namespace soundtest;

TEST(SoundMaster, UnregisteredAndEmptyNamesDoNothing) {
    SoundRig rig;
    // Unknown names must be dropped before anything is loaded or cached, so the load count stays
    // at 0 too.
    for (const char* name : {"SE_TAP", "SE_STAGE_KAIHO", ""}) rig.master->playSE(name);
    rig.master->stopSE("SU_BUTTON");
    rig.master->playBGM("BGM_NONE");
    EXPECT_EQ(rig.audio.loads, 0);
    EXPECT_TRUE(rig.sm().cachedSE().empty());
    EXPECT_EQ(rig.sm().currentBGMName(), "");
    EXPECT_EQ(rig.sm().cacheSEMax(), 10);
}

TEST(SoundMaster, RegisteredVolumesAndLoopsPlayAsListed) {
    SoundRig rig;
    rig.master->playSE("SE_TEXT");
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_TEXT")->gain, 1.5);
    rig.master->playSE("SE_KACHA");
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_KACHA")->gain, 0.6);
    rig.master->playBGM("BGM_PASSION");
    EXPECT_DOUBLE_EQ(rig.audio.last("BGM_PASSION")->gain, 0.9);
    // The select screen asking for the running theme leaves it undisturbed.
    rig.master->playFadeBGM("BGM_MAIN");
    rig.master->playBGM("BGM_MAIN");
    // Two requests but one start: the theme is not begun again while it is already running.
    EXPECT_EQ(rig.audio.started("BGM_MAIN"), 1);
    // A registered volume above the highest level is held to it.
    rig.sm().addSE("SE_EXTRA", rig.sm().asset("SE_EXTRA"), 0, 1, 9.0);
    rig.sm().changeMasterVol();
    rig.master->playSE("SE_EXTRA");
    EXPECT_DOUBLE_EQ(rig.audio.last("SE_EXTRA")->gain, MySoundManager::VOLME_250);
}

TEST(SoundMaster, StoredSoundNgSilencesBothCategories) {
    const struct {
        StoreValue stored;
        bool silent;
    } cases[] = {{StoreValue(), false},
                 {StoreValue(1), true},
                 {StoreValue("1"), true},
                 {StoreValue(0), false},
                 {StoreValue("x"), false}};
    for (const auto& c : cases) {
        SoundRig rig;
        rig.store.data.set("soundNg", c.stored);
        // The rig has already built its sound objects, so they are built again to pick up the
        // stored value.
        rig.build();
        rig.master->playSE("SE_BUTTON");
        rig.master->playBGM("BGM_MAIN");
        // Silence is a gain of 0 on a sound that still starts. Only a value of 1, as number or
        // text, silences; a missing or unreadable one leaves the sound on.
        EXPECT_EQ(rig.audio.last("SE_BUTTON")->gain == 0, c.silent);
        EXPECT_EQ(rig.audio.last("BGM_MAIN")->gain == 0, c.silent);
    }
}
