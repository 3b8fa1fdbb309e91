/*
 * Forwards sound calls to the application's SoundMaster through static functions that hold no
 * sound state of their own. regist() has to run first: until then main_ is null and the other
 * calls do nothing. The stored pointer is compared with the current Main before it is followed, so
 * after Main is replaced the calls are dropped until regist() runs again.
 */
#include "SoundDG.h"

#include "Main.h"
#include "lib/SoundMaster.h"

Main* SoundDG::main_ = nullptr;

namespace {
// Only the application object that registered is reached, never one that has gone.
SoundMaster* service(Main* main) {
    return main != nullptr && main == Main::getInstance() ? main->soundMaster.get() : nullptr;
}
}  // namespace

void SoundDG::regist() {
    main_ = Main::getInstance();
    if (SoundMaster* s = service(main_)) s->muteSet();
}

void SoundDG::addSE(const std::string& name, int loops, double vol) {
    // The name serves twice, as the key of the sound and as the name its asset is looked up by.
    if (SoundMaster* s = service(main_)) s->sm->addSE(name, s->sm->asset(name), 0, loops, vol);
}

void SoundDG::addBGM(const std::string& name, int loops, double vol) {
    if (SoundMaster* s = service(main_)) s->sm->addBGM(name, s->sm->asset(name), 0, loops, vol);
}

void SoundDG::playSE(const std::string& name) {
    if (SoundMaster* s = service(main_)) s->playSE(name);
}

void SoundDG::stopSE(const std::string& name) {
    if (SoundMaster* s = service(main_)) s->stopSE(name);
}

void SoundDG::playBGM(const std::string& name) {
    if (SoundMaster* s = service(main_)) s->playBGM(name);
}

void SoundDG::stopBGM() {
    if (SoundMaster* s = service(main_)) s->stopBGM();
}

void SoundDG::playFadeBGM(const std::string& name) {
    if (SoundMaster* s = service(main_)) s->playFadeBGM(name, 1000);
}

void SoundDG::stopFadeBGM() {
    if (SoundMaster* s = service(main_)) s->stopFadeBGM(1000);
}
