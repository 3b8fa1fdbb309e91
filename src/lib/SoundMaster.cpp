/*
 * Feeds a fixed table of sounds into the manager when the service is built, so later calls need
 * only a name. Music and effects go in through different manager calls, chosen by the flag in each
 * row. The saved mute setting is not applied during construction; it takes effect when muteSet is
 * called.
 */
#include "lib/SoundMaster.h"

#include <array>
#include <variant>

#include "system/BaseSharedObject.h"

namespace {

using M = MySoundManager;
constexpr bool SE = false;
constexpr bool BGM = true;

// The array size must match the rows: a row too many does not compile, and a row too few leaves an
// entry with a null name for the constructor to register.
constexpr std::array<SoundMaster::Entry, 34> kRegistry{{
    {"SE_BUTTON", SE, 1, M::VOLME_100},         {"SE_CAMERA", SE, 1, M::VOLME_100},
    {"SE_TEXT", SE, 5, M::VOLME_150},           {"SE_LOG_OPEN", SE, 1, M::VOLME_100},
    {"SE_LOG_CLOSE", SE, 1, M::VOLME_100},      {"SE_CHOICE", SE, 1, M::VOLME_100},
    {"SE_FUKIDASHI", SE, 1, M::VOLME_100},      {"SE_ITEM_GET", SE, 1, M::VOLME_100},
    {"SE_QUEST", SE, 1, M::VOLME_100},          {"SE_CAMERA_SHORT", SE, 1, M::VOLME_100},
    {"SE_DOOR_OPEN", SE, 1, M::VOLME_100},      {"SE_DOOR_CLOSE", SE, 1, M::VOLME_100},
    {"SE_DIAL", SE, 1, M::VOLME_100},           {"SE_KACHA", SE, 1, M::VOLME_60},
    {"SE_KAIHO", SE, 1, M::VOLME_80},           {"SE_SITTING", SE, 1, M::VOLME_100},
    {"SE_KAMI_MEKURU", SE, 1, M::VOLME_100},    {"SE_CARD_MEKURU", SE, 1, M::VOLME_100},
    {"SE_SMALL_DOG", SE, 1, M::VOLME_100},      {"SE_BIG_DOG", SE, 1, M::VOLME_100},
    {"SE_WINDOW_CLOSE", SE, 1, M::VOLME_100},   {"SE_KITEKI", SE, 1, M::VOLME_100},
    {"SE_CLOSE_BOOK", SE, 1, M::VOLME_100},     {"SE_LOCKER_CLOSE", SE, 1, M::VOLME_100},
    {"SE_LOCKER_OPEN", SE, 1, M::VOLME_100},    {"SE_CALL", SE, 1, M::VOLME_100},
    {"SE_KARASU", SE, 1, M::VOLME_100},         {"SE_CAT", SE, 1, M::VOLME_100},
    {"SE_BIRD", SE, 3000, M::VOLME_40},         {"SE_CLOCK", SE, 3000, M::VOLME_60},
    {"BGM_MAIN", BGM, 30000, M::VOLME_60},      {"BGM_AFTER", BGM, 30000, M::VOLME_60},
    {"BGM_BETRAYED", BGM, 30000, M::VOLME_100}, {"BGM_PASSION", BGM, 30000, M::VOLME_90},
}};

}  // namespace

std::span<const SoundMaster::Entry> SoundMaster::registry() { return kRegistry; }

// The store pointer is taken from the environment and not owned, so the store must outlive this
// object.
SoundMaster::SoundMaster(Main* main_, const SoundEnv& env)
    : main(main_), sm(std::make_unique<MySoundManager>(env)), so_(env.so) {
    sm->cacheSEMax(10);
    for (const Entry& e : kRegistry) {
        if (e.music)
            sm->addBGM(e.name, sm->asset(e.name), 0, e.loops, e.volume);
        else
            sm->addSE(e.name, sm->asset(e.name), 0, e.loops, e.volume);
    }
}

SoundMaster::~SoundMaster() = default;

// Sets both switches each time, so it overrides any earlier volOn or volOff call. Without a store,
// or with a value of another type, sound stays on.
void SoundMaster::muteSet() {
    // "soundNg" 1 silences both categories; nothing writes it, so it is usually absent.
    bool off = false;
    if (so_) {
        const StoreValue v = so_->data.get("soundNg");
        // The setting counts as a number or as text: 1 and "1" both mute, while 0, 2 or "true" do
        // not.
        if (const auto* d = std::get_if<double>(&v.variant()))
            off = *d == 1;
        else if (const auto* s = std::get_if<std::string>(&v.variant()))
            off = *s == "1";
    }
    if (off) {
        sm->volOffBGM();
        sm->volOffSE();
    } else {
        sm->volOnBGM();
        sm->volOnSE();
    }
}
