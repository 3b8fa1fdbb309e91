/*
 * Plays one sound through a single mixer channel. start() serves callers, later passes and
 * resumes; the channel's completion callback leads through onPassEnd() back to start() until the
 * passes are used up. A fade is a table of volumes that repeated sound_loop() calls walk through
 * as playback advances. Volumes reach the channel through soundTran(), so a mute overrides
 * _soundTran without changing it.
 */
#include "system/MySound.h"

#include <algorithm>
#include <cmath>
#include <utility>

MySound::MySound(std::string name, SoundAsset asset, double startTime_, int loops_, double defVol, Clock clock)
    : SoundClass(std::move(asset)),
      _soundName(std::move(name)),
      _defVol(defVol),
      _currentVol(defVol * 1),
      startTime(startTime_),
      loops(std::max(1, loops_)),
      clock_(std::move(clock)) {}

// The completion callback holds a raw this, so the channel must be detached before the object
// goes.
MySound::~MySound() { dropChannel(); }

void MySound::_play(int msec) { start(msec, true); }

void MySound::start(int msec, bool fresh) {
    if (fresh) {
        // A caller's start begins a new play: a suspension or a fade left over from an
        // earlier one (a track suspended while it faded out) must not carry into it.
        chudanFlg = 0;
        if (fadeFlg != FADE_NONE) {
            fadeFlg = FADE_NONE;
            fadeCompletionCallback = nullptr;
        }
    }
    // _stop() releases the audio, so a start after it loads again.
    if (!sound) sound = SoundClass.load();
    if (!sound) return;
    dropChannel();

    if (volumeOffFlg == 1) {
        _soundTran = SoundTransform{0};
    } else {
        // On a resume the last fade slot is kept, because playback continues from the saved
        // position.
        if (rePlayFlg == 0) currentPos = 0;
        if (msec > 0) {
            fadeFlg = FADE_IN;
            fadeCnt = 0;
            fadeVol = _currentVol;
            // One step per 100 ms: 1000 ms gives 10 steps and a table of 11 volumes, and anything
            // under 100 ms gives 0 steps.
            fadeLen = msec / 100;
            buildFadeArray();
            _soundTran = SoundTransform{0};
        } else if (fadeFlg != FADE_NONE) {
            // A new pass or a resume in the middle of a fade goes on at the step already reached.
            _soundTran = SoundTransform{fadeStepVolume()};
        } else {
            _soundTran = SoundTransform{_currentVol};
        }
    }

    const double from = rePlayFlg == 1 ? static_cast<double>(chudan_position) : startTime;
    _soundChannel = sound->play(from, soundTran().volume);
    rePlayFlg = 0;
    if (!_soundChannel) {
        // The mixer could give no channel: this play does not happen.
        playFlg = 0;
        loop_cnt = 0;
        return;
    }
    _soundChannel->setOnComplete([this] { onPassEnd(); });
    playFlg = 1;
    _lastPlayTime = clock_ ? clock_() : 0;
}

// With loops = 3 the first two ends restart the sound and the third finishes it. The loaded audio
// is kept here, unlike in _stop().
void MySound::onPassEnd() {
    ++loop_cnt;
    if (loop_cnt >= loops) {
        dropChannel();
        playFlg = 0;
        loop_cnt = 0;
        return;
    }
    start(0, false);
}

void MySound::dropChannel() {
    if (!_soundChannel) return;
    // Detached before stop(), so that stopping cannot be counted as a finished pass.
    _soundChannel->setOnComplete(nullptr);
    _soundChannel->stop();
    _soundChannel.reset();
}

void MySound::_stop() {
    playFlg = 0;
    chudanFlg = 0;
    loop_cnt = 0;
    fadeFlg = FADE_NONE;
    // The position must be read before the channel is dropped; _rePlay() starts from it.
    if (_soundChannel) chudan_position = static_cast<int>(_soundChannel->positionMs());
    dropChannel();
    sound.reset();
    // Taken out of the member first, so it runs once even if it calls back into this sound.
    // Stopping in the middle of a fade-out therefore also completes it.
    if (auto cb = std::exchange(fadeCompletionCallback, nullptr)) cb();
}

void MySound::_stop_fade(int msec, std::function<void()> callback) {
    if (!_soundChannel) {
        _stop();
        if (callback) callback();
        return;
    }
    fadeCompletionCallback = std::move(callback);
    fadeFlg = FADE_OUT;
    fadeCnt = 0;
    // Fades from what the channel plays now, which may be partway through a fade-in.
    fadeVol = _soundChannel->volume();
    fadeLen = msec / 100;
    buildFadeArray();
}

// Needs fadeFlg, fadeVol and fadeLen set beforehand. For volume 1 and 4 steps a fade-out gives 1,
// 0.75, 0.5, 0.25, 0 and a fade-in the reverse. With 0 steps the table has one entry.
void MySound::buildFadeArray() {
    fadeArray.assign(static_cast<std::size_t>(std::max(0, fadeLen)) + 1, 0.0);
    for (int i = 0; i <= fadeLen; ++i) {
        if (fadeLen <= 0) {
            fadeArray[0] = fadeFlg == FADE_OUT ? fadeVol : 0;
            break;
        }
        const double step = fadeVol / fadeLen * i;
        fadeArray[static_cast<std::size_t>(i)] =
            fadeFlg == FADE_OUT ? std::max(fadeVol - step, 0.0) : std::min(step, fadeVol);
    }
}

double MySound::fadeStepVolume() const {
    if (fadeArray.empty()) return 0;
    return fadeArray[static_cast<std::size_t>(std::clamp(fadeCnt, 0, static_cast<int>(fadeArray.size()) - 1))];
}

void MySound::sound_loop() {
    if (!_soundChannel || fadeFlg == FADE_NONE) return;
    // Position 250 ms falls in slot 3. A step is taken only when the slot changes, so a fade
    // stands still while playback does.
    const int slot = static_cast<int>(std::ceil(_soundChannel->positionMs() / 100.0));
    if (slot == currentPos) return;
    if (volumeOffFlg == 1) {
        // Held while the category is off; it goes on once the category is back.
        if (_soundChannel->volume() != 0) {
            _soundTran = SoundTransform{0};
            applyToChannel();
        }
        return;
    }
    currentPos = slot;
    ++fadeCnt;
    if (fadeFlg == FADE_OUT) {
        if (fadeCnt >= fadeLen) {
            _stop();
            return;
        }
        _soundTran = SoundTransform{fadeStepVolume()};
        applyToChannel();
    } else {
        if (fadeCnt >= fadeLen) {
            _soundTran = SoundTransform{fadeVol};
            applyToChannel();
            fadeFlg = FADE_NONE;
            return;
        }
        _soundTran = SoundTransform{fadeStepVolume()};
        applyToChannel();
    }
}

void MySound::_chudan() {
    if (playFlg != 1) return;
    const int kind = fadeFlg;
    // _stop() clears the fade kind and the suspension flag, so both are set after it. The fade's
    // table and count survive for the resume, but a fade-out's callback has already run.
    _stop();
    chudanFlg = 1;
    fadeFlg = kind;
}

void MySound::_rePlay() {
    if (chudanFlg != 1) return;
    chudanFlg = 0;
    if (chudan_position >= 0) rePlayFlg = 1;
    start(0, false);
}

void MySound::mute(bool m) {
    _isMuted = m;
    applyToChannel();
}

void MySound::applyToChannel() {
    if (_soundChannel) _soundChannel->setVolume(soundTran().volume);
}

void MySound::changeMasterVol(double volume) {
    masterVol = volume;
    // Cut to three decimals: 0.75 × 0.55 = 0.4125 becomes 0.412.
    _currentVol = std::trunc(_defVol * volume * VOL_SIGNIFICANT_DIGIT) / VOL_SIGNIFICANT_DIGIT;
    if (fadeFlg != FADE_NONE) {
        fadeVol = _currentVol;
        // The step count is kept, so a running fade continues at the same point on a table for the
        // new volume.
        buildFadeArray();
        if (!_isMuted && volumeOffFlg == 0) {
            _soundTran = SoundTransform{fadeStepVolume()};
            applyToChannel();
        }
    } else if (playFlg == 1 && !_isMuted && volumeOffFlg == 0) {
        _soundTran = SoundTransform{_currentVol};
        applyToChannel();
    }
}

void MySound::changeDefaultVol(double volume) {
    _defVol = volume;
    changeMasterVol(masterVol);
}

void MySound::soundDelete() {
    if (playFlg == 1) return;
    sound.reset();
}
