#pragma once
// Ogg Vorbis files for the mixers: their length from the header alone, a whole decode
// for short effects, and a seekable stream for music. 16-bit interleaved samples.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace rt::ogg {

struct Info {
    int channels = 0;
    int rate = 0;
    std::int64_t frames = 0;  // samples per channel
    [[nodiscard]] double lengthMs() const { return rate > 0 ? static_cast<double>(frames) * 1000.0 / rate : 0; }
};

// Reads the headers and the last page only; nothing is decoded.
[[nodiscard]] std::optional<Info> probe(const std::filesystem::path& file);

struct Pcm {
    Info info;
    std::vector<std::int16_t> samples;  // frames × channels
};
[[nodiscard]] std::optional<Pcm> decodeAll(const std::filesystem::path& file);

// A file open for reading from any frame onwards.
class Stream {
public:
    static std::unique_ptr<Stream> open(const std::filesystem::path& file);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    [[nodiscard]] const Info& info() const { return info_; }
    bool seekFrame(std::int64_t frame);
    // Fills up to `frames` frames; answers how many were read (0 at the end).
    std::int64_t read(std::int16_t* out, std::int64_t frames);

private:
    Stream();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Info info_;
};

}  // namespace rt::ogg
