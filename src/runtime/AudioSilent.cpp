// The silent mixer: every channel is a stretch of the clock. A channel started at
// `startMs` of a sound is at startMs + (now − its start), up to the sound's length; the
// mixer's update() ends each channel whose position has reached the length, once.
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "runtime/AudioBackends.h"
#include "runtime/AudioOgg.h"

namespace rt {

namespace {

// What the sounds share with the mixer; a sound that outlives the mixer plays nothing.
struct SilentState;

class SilentChannel : public SoundChannel {
public:
    SilentChannel(AudioClock clock, double lengthMs, double startMs, double gain)
        : clock_(std::move(clock)),
          lengthMs_(lengthMs),
          startMs_(std::clamp(startMs, 0.0, lengthMs)),
          startedAt_(clock_()),
          gain_(gain) {}

    double positionMs() const override {
        if (stopped_ || ended_) return frozenMs_;
        return std::min(lengthMs_, startMs_ + static_cast<double>(clock_() - startedAt_));
    }
    double volume() const override { return gain_; }
    void setVolume(double gain) override { gain_ = gain; }
    void stop() override {
        if (stopped_ || ended_) return;
        frozenMs_ = positionMs();
        stopped_ = true;
        onComplete_ = nullptr;
    }
    bool playing() const override { return !stopped_ && !ended_; }
    void setOnComplete(std::function<void()> fn) override { onComplete_ = std::move(fn); }

    // Ends the pass when its position has reached the length; answers the callback to run.
    std::function<void()> takeEnd() {
        if (!playing() || positionMs() < lengthMs_) return nullptr;
        frozenMs_ = lengthMs_;
        ended_ = true;
        return std::exchange(onComplete_, nullptr);
    }
    [[nodiscard]] bool finished() const { return stopped_ || ended_; }

private:
    AudioClock clock_;
    double lengthMs_;
    double startMs_;
    std::int64_t startedAt_;
    double gain_;
    double frozenMs_ = 0;
    bool stopped_ = false;
    bool ended_ = false;
    std::function<void()> onComplete_;
};

struct SilentState {
    AudioClock clock;
    std::vector<std::shared_ptr<SilentChannel>> live;
};

class SilentSound : public Sound {
public:
    SilentSound(std::weak_ptr<SilentState> state, double lengthMs) : state_(std::move(state)), lengthMs_(lengthMs) {}
    double lengthMs() const override { return lengthMs_; }
    std::shared_ptr<SoundChannel> play(double startMs, double gain) override {
        auto state = state_.lock();
        if (!state) return nullptr;
        auto c = std::make_shared<SilentChannel>(state->clock, lengthMs_, startMs, gain);
        state->live.push_back(c);
        return c;
    }

private:
    std::weak_ptr<SilentState> state_;
    double lengthMs_;
};

class SilentMixer : public Audio {
public:
    SilentMixer(std::string dir, AudioClock clock)
        : dir_(std::move(dir)), state_(std::make_shared<SilentState>(SilentState{std::move(clock), {}})) {}

    std::shared_ptr<Sound> load(const std::string& name) override {
        const auto info = ogg::probe(std::filesystem::path(dir_) / (name + ".ogg"));
        if (!info) return nullptr;
        return std::make_shared<SilentSound>(state_, info->lengthMs());
    }
    void stopAll() override {
        for (auto& c : std::exchange(state_->live, {})) c->stop();
    }
    void update() override {
        // Over a snapshot: an end signal commonly starts the next pass.
        const auto snapshot = state_->live;
        for (const auto& c : snapshot)
            if (auto fn = c->takeEnd()) fn();
        std::erase_if(state_->live, [](const auto& c) { return c->finished(); });
    }
    bool hasDevice() const override { return false; }

private:
    std::string dir_;
    std::shared_ptr<SilentState> state_;
};

}  // namespace

std::unique_ptr<Audio> createSilentAudio(const std::string& soundDir, AudioClock clock) {
    return std::make_unique<SilentMixer>(soundDir, std::move(clock));
}

}  // namespace rt
