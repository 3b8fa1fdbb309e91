// The device mixer on OpenAL. Short sounds are decoded whole into one buffer; long
// ones (music) stream from their file through a few queued buffers that update()
// refills, so four pieces of music cost kilobytes rather than tens of megabytes.
// update() also turns every pass that has run out into its end signal, on the game's
// thread; a channel that was stopped never signals.
#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/AudioBackends.h"
#include "runtime/AudioOgg.h"
#include "runtime/Runtime.h"

namespace rt {

namespace {

constexpr double kStreamAboveMs = 12'000;  // longer sounds stream
constexpr std::int64_t kStreamChunkFrames = 16'384;
constexpr int kStreamBuffers = 4;
constexpr float kMaxGain = 2.5F;

ALenum formatOf(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// The device and context; the sounds and channels keep it alive, so no AL name is
// deleted after its context is gone.
struct AlDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> idleSources;

    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;
    AlDevice() = default;
    ~AlDevice() {
        if (!idleSources.empty()) alDeleteSources(static_cast<ALsizei>(idleSources.size()), idleSources.data());
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // 0 when the device can give no more sources.
    ALuint takeSource() {
        if (!idleSources.empty()) {
            const ALuint s = idleSources.back();
            idleSources.pop_back();
            return s;
        }
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        return alGetError() == AL_NO_ERROR ? s : 0;
    }
    void giveBack(ALuint s) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        idleSources.push_back(s);
    }
};

// One whole decoded sound in one buffer.
struct AlBuffer {
    std::shared_ptr<AlDevice> device;
    ALuint id = 0;
    ogg::Info info;
    AlBuffer(const AlBuffer&) = delete;
    AlBuffer& operator=(const AlBuffer&) = delete;
    AlBuffer(std::shared_ptr<AlDevice> d, const ogg::Pcm& pcm) : device(std::move(d)), info(pcm.info) {
        alGenBuffers(1, &id);
        alBufferData(id, formatOf(info.channels), pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), info.rate);
    }
    ~AlBuffer() { alDeleteBuffers(1, &id); }
};

class AlChannel : public SoundChannel {
public:
    AlChannel(std::shared_ptr<AlDevice> device, ALuint source, double gain, double lengthMs)
        : device_(std::move(device)), source_(source), gain_(gain), lengthMs_(lengthMs) {
        alSourcef(source_, AL_MAX_GAIN, kMaxGain);
        alSourcef(source_, AL_GAIN, static_cast<float>(gain_));
        alSourcei(source_, AL_LOOPING, AL_FALSE);
    }
    ~AlChannel() override { release(); }
    AlChannel(const AlChannel&) = delete;
    AlChannel& operator=(const AlChannel&) = delete;

    // A whole buffer, from frame `from`.
    void startStatic(std::shared_ptr<AlBuffer> buffer, std::int64_t from) {
        buffer_ = std::move(buffer);
        rate_ = buffer_->info.rate;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->id));
        // From the very end there is nothing to play: the source stays initial and the
        // next update ends the pass.
        if (from >= buffer_->info.frames) return;
        alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(from));
        alSourcePlay(source_);
    }

    // A stream, from frame `from`.
    void startStream(std::unique_ptr<ogg::Stream> stream, std::int64_t from) {
        stream_ = std::move(stream);
        rate_ = stream_->info().rate;
        alGenBuffers(kStreamBuffers, streamBuffers_.data());
        base_ = from;
        if (from >= stream_->info().frames || (from > 0 && !stream_->seekFrame(from))) {
            eof_ = true;  // nothing left to play; the next update ends the pass
            return;
        }
        for (ALuint b : streamBuffers_)
            if (!fill(b)) break;
        alSourcePlay(source_);
    }

    double positionMs() const override {
        if (!live()) return frozenMs_;
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        return std::min(lengthMs_, static_cast<double>(base_ + offset) * 1000.0 / rate_);
    }
    double volume() const override { return gain_; }
    void setVolume(double gain) override {
        gain_ = gain;
        if (live()) alSourcef(source_, AL_GAIN, static_cast<float>(gain_));
    }
    void stop() override {
        if (!live()) return;
        frozenMs_ = positionMs();
        onComplete_ = nullptr;
        release();
    }
    bool playing() const override { return live(); }
    void setOnComplete(std::function<void()> fn) override { onComplete_ = std::move(fn); }

    // Refills a stream; when the pass has run out, ends it and answers its callback.
    std::function<void()> update() {
        if (!live()) return nullptr;
        if (stream_) refill();
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return nullptr;
        if (stream_ && !eof_) {
            // Starved between refills: pick up where the queue left off.
            alSourcePlay(source_);
            return nullptr;
        }
        frozenMs_ = lengthMs_;
        release();
        return std::exchange(onComplete_, nullptr);
    }

private:
    [[nodiscard]] bool live() const { return source_ != 0; }

    bool fill(ALuint b) {
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(kStreamChunkFrames * stream_->info().channels));
        const std::int64_t n = stream_->read(pcm.data(), kStreamChunkFrames);
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        alBufferData(b, formatOf(stream_->info().channels), pcm.data(),
                     static_cast<ALsizei>(n * stream_->info().channels * 2), rate_);
        alSourceQueueBuffers(source_, 1, &b);
        queuedFrames_.push_back(n);
        return true;
    }

    void refill() {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            if (!queuedFrames_.empty()) {
                base_ += queuedFrames_.front();
                queuedFrames_.erase(queuedFrames_.begin());
            }
            if (!eof_) fill(b);
        }
    }

    void release() {
        if (!live()) return;
        device_->giveBack(source_);
        source_ = 0;
        if (stream_) {
            alDeleteBuffers(kStreamBuffers, streamBuffers_.data());
            stream_.reset();
        }
        buffer_.reset();
    }

    std::shared_ptr<AlDevice> device_;
    ALuint source_;
    double gain_;
    double lengthMs_;
    int rate_ = 44'100;
    double frozenMs_ = 0;
    std::function<void()> onComplete_;
    std::shared_ptr<AlBuffer> buffer_;
    std::unique_ptr<ogg::Stream> stream_;
    std::array<ALuint, kStreamBuffers> streamBuffers_{};
    std::vector<std::int64_t> queuedFrames_;
    std::int64_t base_ = 0;  // stream frame at the head of the queue
    bool eof_ = false;
};

struct AlMixerState {
    std::shared_ptr<AlDevice> device;
    std::vector<std::shared_ptr<AlChannel>> live;
};

class AlSound : public Sound {
public:
    AlSound(std::weak_ptr<AlMixerState> mixer, std::filesystem::path file, ogg::Info info,
            std::shared_ptr<AlBuffer> buffer)
        : mixer_(std::move(mixer)), file_(std::move(file)), info_(info), buffer_(std::move(buffer)) {}

    double lengthMs() const override { return info_.lengthMs(); }

    std::shared_ptr<SoundChannel> play(double startMs, double gain) override {
        auto mixer = mixer_.lock();
        if (!mixer) return nullptr;
        const ALuint source = mixer->device->takeSource();
        if (source == 0) return nullptr;
        auto c = std::make_shared<AlChannel>(mixer->device, source, gain, lengthMs());
        const auto from =
            std::clamp<std::int64_t>(static_cast<std::int64_t>(startMs * info_.rate / 1000.0), 0, info_.frames);
        if (buffer_) {
            c->startStatic(buffer_, from);
        } else {
            auto stream = ogg::Stream::open(file_);
            if (!stream) return nullptr;
            c->startStream(std::move(stream), from);
        }
        mixer->live.push_back(c);
        return c;
    }

private:
    std::weak_ptr<AlMixerState> mixer_;
    std::filesystem::path file_;
    ogg::Info info_;
    std::shared_ptr<AlBuffer> buffer_;  // null: streamed
};

class AlMixer : public Audio {
public:
    AlMixer(std::string dir, std::shared_ptr<AlDevice> device)
        : dir_(std::move(dir)), state_(std::make_shared<AlMixerState>(AlMixerState{std::move(device), {}})) {}
    ~AlMixer() override { stopAll(); }
    AlMixer(const AlMixer&) = delete;
    AlMixer& operator=(const AlMixer&) = delete;

    std::shared_ptr<Sound> load(const std::string& name) override {
        const std::filesystem::path file = std::filesystem::path(dir_) / (name + ".ogg");
        const auto info = ogg::probe(file);
        if (!info) return nullptr;
        std::shared_ptr<AlBuffer> buffer;
        if (info->lengthMs() <= kStreamAboveMs) {
            const auto pcm = ogg::decodeAll(file);
            if (!pcm) return nullptr;
            buffer = std::make_shared<AlBuffer>(state_->device, *pcm);
        }
        return std::make_shared<AlSound>(state_, file, *info, std::move(buffer));
    }
    void stopAll() override {
        for (auto& c : std::exchange(state_->live, {})) c->stop();
    }
    void update() override {
        const auto snapshot = state_->live;
        for (const auto& c : snapshot)
            if (auto fn = c->update()) fn();
        std::erase_if(state_->live, [](const auto& c) { return !c->playing(); });
    }
    bool hasDevice() const override { return true; }

private:
    std::string dir_;
    std::shared_ptr<AlMixerState> state_;
};

// Standard error sent elsewhere while it lives: the system's sound layers below the mixer
// write a screenful of their own while they look for a card that is not there.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) ::dup2(sink, STDERR_FILENO);
        if (sink >= 0) ::close(sink);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<Audio> createOpenAlAudio(const std::string& soundDir) {
    auto device = std::make_shared<AlDevice>();
    // A machine without a sound card is an ordinary case (the game runs silent): one line
    // of ours says so instead of the library's complaints, unless someone asks for those.
    const bool libraryLog = std::getenv("ALSOFT_LOGLEVEL") != nullptr;
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    {
        std::optional<QuietStderr> quiet;
        if (!libraryLog) quiet.emplace();
        device->device = alcOpenDevice(nullptr);
        if (device->device) {
            device->context = alcCreateContext(device->device, nullptr);
            if (device->context && !alcMakeContextCurrent(device->context)) {
                alcDestroyContext(device->context);
                device->context = nullptr;
            }
        }
    }
    if (!device->device || !device->context) {
        logLine("sound: no sound device; the game plays silent");
        return nullptr;
    }
    alListenerf(AL_GAIN, 1.0F);
    return std::make_unique<AlMixer>(soundDir, std::move(device));
}

}  // namespace rt
