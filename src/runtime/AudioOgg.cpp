/*
 * Reads Ogg Vorbis through libvorbisfile. probe and decodeAll open a file and clear it again
 * before returning, while Stream keeps one open for its whole life; all share infoOf and
 * readFrames, and all give an empty result if the file does not open or reports no channels or
 * rate.
 */
#include "runtime/AudioOgg.h"

#include <vorbis/vorbisfile.h>

namespace rt::ogg {

namespace {

Info infoOf(OggVorbis_File& vf) {
    Info i;
    if (const vorbis_info* vi = ov_info(&vf, -1)) {
        i.channels = vi->channels;
        i.rate = static_cast<int>(vi->rate);
    }
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // ov_pcm_total answers a negative code when the length cannot be known; that becomes 0 frames.
    i.frames = total > 0 ? total : 0;
    return i;
}

// Reads whole frames into `out`, looping over ov_read's short reads.
std::int64_t readFrames(OggVorbis_File& vf, int channels, std::int16_t* out, std::int64_t frames) {
    // Two bytes per sample: a stereo frame is 4 bytes, so 16384 frames make 65536 bytes, just the
    // most asked for in one call.
    const std::int64_t frameBytes = 2LL * channels;
    std::int64_t want = frames * frameBytes, got = 0;
    char* dst = reinterpret_cast<char*>(out);
    while (got < want) {
        int section = 0;
        const long n =
            ov_read(&vf, dst + got, static_cast<int>(std::min<std::int64_t>(want - got, 1 << 16)), 0, 2, 1, &section);
        // A hole is a gap in the data and reading can go on after it; the end of the file or
        // another error stops the loop with what has been read.
        if (n == OV_HOLE) continue;
        if (n <= 0) break;
        got += n;
    }
    return got / frameBytes;
}

}  // namespace

std::optional<Info> probe(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    const Info i = infoOf(vf);
    ov_clear(&vf);
    if (i.channels <= 0 || i.rate <= 0) return std::nullopt;
    return i;
}

std::optional<Pcm> decodeAll(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    Pcm p;
    p.info = infoOf(vf);
    if (p.info.channels <= 0 || p.info.rate <= 0) {
        ov_clear(&vf);
        return std::nullopt;
    }
    p.samples.resize(static_cast<std::size_t>(p.info.frames * p.info.channels));
    const std::int64_t n = readFrames(vf, p.info.channels, p.samples.data(), p.info.frames);
    // The file may yield fewer frames than it announced, so the samples and info.frames are both
    // cut to what was read.
    p.samples.resize(static_cast<std::size_t>(n * p.info.channels));
    p.info.frames = n;
    ov_clear(&vf);
    return p;
}

struct Stream::Impl {
    OggVorbis_File vf{};
};

Stream::Stream() : impl_(std::make_unique<Impl>()) {}

// Also runs when open fails, on a zeroed struct, for which ov_clear has nothing to release.
Stream::~Stream() { ov_clear(&impl_->vf); }

std::unique_ptr<Stream> Stream::open(const std::filesystem::path& file) {
    std::unique_ptr<Stream> s(new Stream());
    if (ov_fopen(file.c_str(), &s->impl_->vf) != 0) {
        // ov_fopen leaves the struct cleared on failure; nothing to release twice.
        s->impl_->vf = OggVorbis_File{};
        return nullptr;
    }
    s->info_ = infoOf(s->impl_->vf);
    if (s->info_.channels <= 0 || s->info_.rate <= 0) return nullptr;
    return s;
}

bool Stream::seekFrame(std::int64_t frame) { return ov_pcm_seek(&impl_->vf, frame) == 0; }

std::int64_t Stream::read(std::int16_t* out, std::int64_t frames) {
    return readFrames(impl_->vf, info_.channels, out, frames);
}

}  // namespace rt::ogg
