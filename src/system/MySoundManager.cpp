/*
 * Looks sounds up by name and passes each request to the MySound found, after checking the shared
 * suspension flag where it applies. Music turns on currentBGM, which a finished fade-out clears
 * through a callback. Effects are also listed in cacheSEArray, which decides whose audio is
 * released when a new one joins. Volume changes go to the sounds at once but to disk only after a
 * countdown run by frameLoop(), which also advances music fades.
 */
#include "system/MySoundManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "system/BaseSharedObject.h"

namespace {

// A stored volume is outside input: numbers, or texts when read back after a restart.
// Anything else, or anything not finite, is no volume at all.
std::optional<double> storedNumber(const StoreValue& v) {
    double n = 0;
    if (const auto* d = std::get_if<double>(&v.variant())) {
        n = *d;
    } else if (const auto* b = std::get_if<bool>(&v.variant())) {
        n = *b ? 1 : 0;
    } else if (const auto* s = std::get_if<std::string>(&v.variant())) {
        const char* first = s->data();
        const char* last = first + s->size();
        while (first < last && *first == ' ') ++first;
        const auto [end, ec] = std::from_chars(first, last, n);
        // The whole text must be a number: "0.5" is read, while "0.5x" and an empty text are
        // refused.
        if (ec != std::errc() || end != last) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Needed for texts too, since from_chars also reads "inf" and "nan".
    if (!std::isfinite(n)) return std::nullopt;
    return n;
}

// A category volume from the store: 0 … 1; unreadable: the first-run value.
double storedCategoryVolume(const BaseSharedObject* so, const char* key) {
    if (!so) return 1;
    const auto n = storedNumber(so->data.get(key));
    return n ? std::clamp(*n, 0.0, 1.0) : 1;
}

// A registered default volume: 0 … VOLME_250.
double registeredVolume(double vol) {
    // A negative or non-finite volume registers as silent, and 3.0 is held to 2.5.
    if (!std::isfinite(vol) || vol < 0) return 0;
    return std::min(vol, MySoundManager::VOLME_250);
}

}  // namespace

MySoundManager::MySoundManager(SoundEnv env) : env_(std::move(env)) {
    if (env_.onFrame) frame_ = env_.onFrame([this] { frameLoop(); });
    if (env_.so) {
        const auto ini = storedNumber(env_.so->data.get("masterVolIni"));
        // A missing, unreadable or zero marker means a first run. The defaults are stored together
        // with the marker, so later starts keep the player's volumes.
        if (!ini || *ini == 0) {
            env_.so->data.set("masterVolIni", 1);
            env_.so->data.set("bgmVol", 1);
            env_.so->data.set("seVol", 1);
            env_.so->flush();
        }
    }
    _bgmVol = storedCategoryVolume(env_.so, "bgmVol");
    _seVol = storedCategoryVolume(env_.so, "seVol");
    // As many frames as run in one second, the wait before a changed volume is flushed.
    soDelayMax = env_.fps;
}

MySoundManager::~MySoundManager() = default;

void MySoundManager::addSE(const std::string& name, SoundAsset asset, double startTime, int loops, double vol) {
    // The first registration of a name stays; a repeat changes nothing. A new sound has only its
    // own default volume until changeSeVol() or changeMasterVol() passes on the category's.
    if (name.empty() || mySoundSEArr.count(name)) return;
    mySoundSEArr[name] =
        std::make_unique<MySound>(name, std::move(asset), startTime, loops, registeredVolume(vol), env_.wallClockMs);
}

void MySoundManager::addBGM(const std::string& name, SoundAsset asset, double startTime, int loops, double vol) {
    if (name.empty() || mySoundBGMArr.count(name)) return;
    mySoundBGMArr[name] =
        std::make_unique<MySound>(name, std::move(asset), startTime, loops, registeredVolume(vol), env_.wallClockMs);
}

MySound* MySoundManager::se(const std::string& name) const {
    const auto it = mySoundSEArr.find(name);
    return it == mySoundSEArr.end() ? nullptr : it->second.get();
}

// Null for an unknown name. An empty name is never registered, so an empty currentBGM also gives
// null, which the callers use as "no music".
MySound* MySoundManager::bgm(const std::string& name) const {
    const auto it = mySoundBGMArr.find(name);
    return it == mySoundBGMArr.end() ? nullptr : it->second.get();
}

// --- music

void MySoundManager::stopBGMTrack() {
    if (MySound* cur = bgm(currentBGM)) cur->_stop();
}

void MySoundManager::playBGM(const std::string& name) { playFadeBGM(name, 0); }

void MySoundManager::playFadeBGM(const std::string& name, int msec) {
    if (suspended() || name == currentBGM) return;
    // Looked up before the old track is stopped, so an unknown name leaves the current music
    // playing.
    MySound* track = bgm(name);
    if (!track) return;
    stopBGMTrack();
    track->_play(msec);
    // Set last: stopping a track that was fading out runs its callback, which clears currentBGM.
    currentBGM = name;
}

void MySoundManager::stopBGM() {
    if (suspended()) return;
    stopBGMTrack();
    currentBGM.clear();
}

void MySoundManager::stopFadeBGM(int msec) {
    if (suspended()) return;
    MySound* cur = bgm(currentBGM);
    if (!cur) return;
    // Clears only its own name: another track may have become current meanwhile.
    cur->_stop_fade(msec, [this, name = currentBGM] {
        if (currentBGM == name) currentBGM.clear();
    });
}

void MySoundManager::chudanBGM() {
    for (auto& [name, s] : mySoundBGMArr) {
        // A second suspend must skip these, because _stop() would clear their suspension and they
        // could no longer resume.
        if (s->isChudan()) continue;
        if (s->isPlay())
            s->_chudan();
        else
            s->_stop();
    }
}

void MySoundManager::rePlayBGM() {
    if (suspended()) return;
    // Only the current track is resumed. The shared suspension flag must be cleared first, or this
    // call is ignored.
    if (MySound* cur = bgm(currentBGM)) cur->_rePlay();
}

// --- effects

void MySoundManager::playSE(const std::string& name) {
    if (suspended()) return;
    MySound* s = se(name);
    if (!s) return;
    s->_play();
    if (std::find(cacheSEArray.begin(), cacheSEArray.end(), name) != cacheSEArray.end()) return;
    // With a limit of 5, a sixth effect pushes out the one started longest ago, even if it still
    // plays. The new name is not in the list yet, so it cannot evict itself. The empty check
    // covers a limit of 0 or less, where one effect is still kept.
    if (!cacheSEArray.empty() && static_cast<int>(cacheSEArray.size()) >= _cacheSEMax) {
        auto oldest = cacheSEArray.begin();
        // se() cannot be null here: names join only after a successful lookup, and no sound leaves
        // the table.
        for (auto it = cacheSEArray.begin(); it != cacheSEArray.end(); ++it)
            if (se(*it)->lastPlayTime() < se(*oldest)->lastPlayTime()) oldest = it;
        se(*oldest)->_stop();
        cacheSEArray.erase(oldest);
    }
    cacheSEArray.push_back(name);
}

void MySoundManager::dropFromCache(const std::string& name) { std::erase(cacheSEArray, name); }

void MySoundManager::stopSE(const std::string& name) {
    if (suspended()) return;
    MySound* s = se(name);
    if (!s) return;
    s->_stop();
    dropFromCache(name);
}

void MySoundManager::stopSEAll() {
    if (suspended()) return;
    for (auto& [name, s] : mySoundSEArr) s->_stop();
    cacheSEArray.clear();
}

void MySoundManager::chudanSEAll() {
    for (auto& [name, s] : mySoundSEArr) {
        if (s->isChudan()) continue;
        if (s->isPlay())
            s->_chudan();
        else
            s->_stop();
    }
    // Suspending or stopping has released the audio of the effects, so none counts as cached.
    cacheSEArray.clear();
}

void MySoundManager::rePlaySEAll() {
    if (suspended()) return;
    // _rePlay() does nothing for a sound that was not suspended.
    for (auto& [name, s] : mySoundSEArr) s->_rePlay();
}

// --- switches, volumes, mute

void MySoundManager::switchOff(MySound& s) {
    // The flag makes later starts silent and holds fades; the lines below silence what is playing
    // now.
    s.volumeDisable();
    if (s.isPlay() && s.soundChannel()) {
        s.changeSoundTranVol(0);
        s.applyToChannel();
    }
}

void MySoundManager::switchOn(MySound& s) {
    s.volumeEnable();
    if (s.isPlay() && s.soundChannel()) {
        // currentVol() follows volume changes made while the category was off, so the sound
        // returns at the latest one.
        s.changeSoundTranVol(s.currentVol());
        s.applyToChannel();
    }
}

void MySoundManager::volOffBGM() {
    if (suspended()) return;
    for (auto& [name, s] : mySoundBGMArr) switchOff(*s);
}

void MySoundManager::volOnBGM() {
    if (suspended()) return;
    for (auto& [name, s] : mySoundBGMArr) switchOn(*s);
}

void MySoundManager::volOffSE() {
    if (suspended()) return;
    for (auto& [name, s] : mySoundSEArr) switchOff(*s);
}

void MySoundManager::volOnSE() {
    if (suspended()) return;
    for (auto& [name, s] : mySoundSEArr) switchOn(*s);
}

// Passes the held volumes on to the registered sounds without storing them or starting the flush
// countdown.
void MySoundManager::changeMasterVol() {
    changeBgmVol();
    changeSeVol();
}

void MySoundManager::changeBgmVol() {
    for (auto& [name, s] : mySoundBGMArr) s->changeMasterVol(_bgmVol);
}

void MySoundManager::changeSeVol() {
    for (auto& [name, s] : mySoundSEArr) s->changeMasterVol(_seVol);
}

namespace {
// Two decimals, cut toward zero, within 0 … 1; not a number: silent.
double categoryVolume(double v) {
    if (!std::isfinite(v)) return 0;
    // 0.456 becomes 0.45.
    return std::clamp(std::trunc(v * 100) / 100, 0.0, 1.0);
}
}  // namespace

void MySoundManager::volumeChanged(const char* key, double value) {
    if (env_.so) env_.so->data.set(key, value);
    soDelayFlg = 1;
    // Each change restarts the countdown, so dragging a slider ends in one flush rather than one
    // per value.
    soDelayCnt = 0;
}

void MySoundManager::bgmVol(double v) {
    _bgmVol = categoryVolume(v);
    volumeChanged("bgmVol", _bgmVol);
    changeBgmVol();
}

void MySoundManager::seVol(double v) {
    _seVol = categoryVolume(v);
    volumeChanged("seVol", _seVol);
    changeSeVol();
}

// Sets both categories alike, while the reader returns their mean: 0.4 and 0.8 read as 0.6.
void MySoundManager::masterVol(double v) {
    bgmVol(v);
    seVol(v);
}

void MySoundManager::mute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = true;
    for (auto& [name, s] : mySoundBGMArr) s->mute(true);
    for (auto& [name, s] : mySoundSEArr) s->mute(true);
}

void MySoundManager::unMute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = false;
    for (auto& [name, s] : mySoundBGMArr) s->mute(false);
    for (auto& [name, s] : mySoundSEArr) s->mute(false);
}

// --- scene change and frames

void MySoundManager::no_play_del_all() {
    // A sound suspended with the app is not playing, and _stop() would make it forget its
    // suspension, so nothing is released meanwhile.
    if (suspended()) return;
    for (auto& [name, s] : mySoundBGMArr)
        if (!s->isPlay()) s->_stop();
    for (auto& [name, s] : mySoundSEArr)
        if (!s->isPlay()) {
            // An effect that ended by itself still holds its audio and its cache place; both are
            // given up here.
            s->_stop();
            dropFromCache(name);
        }
}

void MySoundManager::frameLoop() {
    // Comes before the suspension check, so a changed volume is still saved while the app is
    // suspended. At 24 frames a second the flush falls on the 24th frame after the last change.
    if (soDelayFlg == 1 && ++soDelayCnt >= soDelayMax) {
        if (env_.so) env_.so->flush();
        soDelayFlg = 0;
        soDelayCnt = 0;
    }
    if (suspended()) return;
    // Only music gets fade steps. A fade that ends here may clear currentBGM but leaves the table
    // alone, so the loop can go on.
    for (auto& [name, s] : mySoundBGMArr)
        if (s->isPlay() && s->isFade()) s->sound_loop();
}
