#pragma once
// A stand-in mixer whose channels the test moves by hand (position, end of a pass), a
// store that counts its flushes, and the sound service built on them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/SoundMaster.h"
#include "runtime/Audio.h"
#include "system/BaseSharedObject.h"

namespace soundtest {

struct FakeChannel : rt::SoundChannel {
    std::string name;
    double start = 0;
    double pos = 0;
    double gain = 0;
    bool stopped = false;
    bool ended = false;
    std::function<void()> done;

    double positionMs() const override { return pos; }
    double volume() const override { return gain; }
    void setVolume(double g) override { gain = g; }
    void stop() override {
        stopped = true;
        done = nullptr;
    }
    bool playing() const override { return !stopped && !ended; }
    void setOnComplete(std::function<void()> fn) override { done = std::move(fn); }
    // The pass runs out.
    void finish() {
        ended = true;
        if (auto f = std::exchange(done, nullptr)) f();
    }
};

struct FakeAudio : rt::Audio {
    std::vector<std::shared_ptr<FakeChannel>> channels;  // every channel ever started
    int loads = 0;

    struct FakeSound : rt::Sound {
        FakeAudio* audio;
        std::string name;
        FakeSound(FakeAudio* a, std::string n) : audio(a), name(std::move(n)) {}
        double lengthMs() const override { return 60'000; }
        std::shared_ptr<rt::SoundChannel> play(double startMs, double gain) override {
            auto c = std::make_shared<FakeChannel>();
            c->name = name;
            c->start = c->pos = startMs;
            c->gain = gain;
            audio->channels.push_back(c);
            return c;
        }
    };
    std::shared_ptr<rt::Sound> load(const std::string& name) override {
        ++loads;
        return std::make_shared<FakeSound>(this, name);
    }
    void stopAll() override {}
    void update() override {}
    bool hasDevice() const override { return false; }

    // The latest channel of a sound.
    FakeChannel* last(const std::string& name) {
        for (auto it = channels.rbegin(); it != channels.rend(); ++it)
            if ((*it)->name == name) return it->get();
        return nullptr;
    }
    int started(const std::string& name) const {
        int n = 0;
        for (auto& c : channels) n += c->name == name ? 1 : 0;
        return n;
    }
};

struct CountingStore : BaseSharedObject {
    int flushes = 0;
    bool flush() override {
        ++flushes;
        return true;
    }
};

struct SoundRig {
    FakeAudio audio;
    CountingStore store;
    int chudanFlg = 0;
    double now = 1000;
    std::unique_ptr<SoundMaster> master;

    SoundRig() { build(); }
    // (Re)builds the service over the present store, as a launch does.
    void build() {
        SoundEnv env;
        env.audio = &audio;
        env.so = &store;
        env.chudanFlg = &chudanFlg;
        env.fps = 30;
        env.wallClockMs = [this] { return now; };
        master = std::make_unique<SoundMaster>(nullptr, env);
        master->muteSet();
        master->initMasterVolume();
    }
    MySoundManager& sm() { return *master->sm; }
    void frame() {
        now += 33;
        sm().frameLoop();
    }
    // Moves a channel's position and runs a frame.
    void frameAt(FakeChannel* c, double pos) {
        c->pos = pos;
        frame();
    }
};

}  // namespace soundtest
