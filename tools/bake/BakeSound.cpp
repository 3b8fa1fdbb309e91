// Sounds: content/sound/effects/<NAME>.recipe and content/sound/music/<NAME>.abc become
// <out>/sound/<NAME>.ogg.
//
// An effect recipe is a short bash script run in a scratch directory; it leaves its
// result in "$OUT" (a WAV file) and may use "$SF", the General MIDI sound font. A failing
// command fails the bake with the recipe's line.
//
// A piece of music is an ABC score whose line "%bake beats=N playvol=V" gives the length
// of one loop in beats of its Q: tempo and the volume the game plays it at. The score is
// rendered three times over, and the middle pass is cut out sample-exact: it opens with
// the tail of the pass before it, so its end joins its start without a gap or a click.
// Its level is set so that, at its playing volume, every piece sounds equally loud.
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "Bake.h"

namespace {

namespace fs = bake::fs;

// Recipe results, the synthesiser and the loop cut all use this rate. The loop length is counted
// in samples at it, so a render at another rate would be cut in the wrong place.
constexpr int kRate = 44'100;
constexpr const char* kSoundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr double kMusicRmsDb = -23.0;  // the level every piece plays at
// Used in two ways: an effect whose peak is above this is refused, while a piece of music has its
// gain held down to fit.
constexpr double kPeakCeilingDb = -0.5;

// One source and the one .ogg made from it; `music` picks bakeMusic over bakeEffect.
struct Job {
    fs::path source;
    fs::path out;
    bool music = false;
};

// Single quotes make the shell take blanks and $ literally. A quote inside the text closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string quote(const fs::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

// A file that cannot be opened reads as empty text, so callers meet it as a missing number or an
// empty score.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a shell command; its output goes to `log`.
bool run(const std::string& cmd, const fs::path& log) {
    // Errors go to the same log as normal output, which measure and the fault messages depend on.
    // In a chain joined by && the redirection covers the last command only.
    const std::string full = cmd + " >" + quote(log) + " 2>&1";
    return std::system(full.c_str()) == 0;
}

// Joins the last n non-empty lines with " | ", so a log of a, b, c, d gives "b | c | d". The
// "@line" marks are dropped because bakeEffect reads the line number from them separately.
std::string lastLines(const std::string& text, int n = 3) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);)
        if (!l.empty() && l.rfind("@line", 0) != 0) lines.push_back(l);
    std::string r;
    for (std::size_t i = lines.size() > static_cast<std::size_t>(n) ? lines.size() - n : 0; i < lines.size(); ++i)
        r += (r.empty() ? "" : " | ") + lines[i];
    return r;
}

// The number that follows `key` in `text` (after blanks), if any; "-inf" reads as -200.
std::optional<double> numberAfter(const std::string& text, const std::string& key, std::size_t from = 0) {
    const auto at = text.find(key, from);
    if (at == std::string::npos) return std::nullopt;
    std::size_t i = at + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (text.compare(i, 4, "-inf") == 0) return -200.0;
    const char* begin = text.c_str() + i;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // A key with no number after it counts as absent, not as zero.
    if (end == begin) return std::nullopt;
    return v;
}

struct Stats {
    double peakDb = 0;
    double rmsDb = 0;
};

// sox prints its statistics on the error stream, which run() puts in the log. For a stereo file
// the first number after each label is the overall figure, ahead of the channels' own.
std::optional<Stats> measure(const fs::path& wav, const fs::path& scratch) {
    const fs::path log = scratch / "stats.txt";
    if (!run("sox " + quote(wav) + " -n stats", log)) return std::nullopt;
    const std::string t = readFile(log);
    const auto peak = numberAfter(t, "Pk lev dB");
    const auto rms = numberAfter(t, "RMS lev dB");
    if (!peak || !rms) return std::nullopt;
    return Stats{*peak, *rms};
}

std::optional<std::string> encode(const fs::path& wav, const fs::path& out, const fs::path& scratch) {
    // Encoding goes to a neighbouring .part file that is renamed when complete, so an interrupted
    // bake leaves no half-written .ogg under the final name. Being in the same directory also
    // keeps the rename within one file system, which the scratch directory could not promise.
    const fs::path tmp = out.string() + ".part";
    if (!run("oggenc -Q -q 5 -o " + quote(tmp) + " " + quote(wav), scratch / "oggenc.txt"))
        return "cannot encode: " + lastLines(readFile(scratch / "oggenc.txt"));
    std::error_code ec;
    fs::rename(tmp, out, ec);
    if (ec) return "cannot write " + out.string();
    return std::nullopt;
}

// "file:line: message" for an effect recipe.
std::optional<std::string> bakeEffect(const Job& job, const fs::path& scratch) {
    const fs::path wav = scratch / "out.wav";
    const fs::path log = scratch / "recipe.txt";
    // The recipe is sourced, not started as its own process, so the -e, pipefail and ERR trap set
    // up here apply to it and $LINENO counts its lines. Its path is quoted twice: once for the
    // inner script, once for the shell that starts bash. After the cd, a relative source path
    // would be looked up in the scratch directory.
    const std::string cmd = "cd " + quote(scratch) + " && OUT=" + quote(wav) + " SF=" + quote(kSoundFont) +
                            " bash -eo pipefail -c " +
                            quote("trap 'echo \"@line $LINENO\" >&2' ERR; source " + quote(job.source));
    if (!run(cmd, log)) {
        const std::string t = readFile(log);
        const int line = static_cast<int>(numberAfter(t, "@line").value_or(0));
        return fmt::format("{}:{}: recipe failed: {}", job.source.string(), line, lastLines(t));
    }
    if (!fs::exists(wav)) return fmt::format("{}:0: recipe left nothing in $OUT", job.source.string());
    const fs::path pcm = scratch / "pcm16.wav";
    // Converted before measuring, so the peak checked below is that of the samples that get
    // encoded.
    if (!run(fmt::format("sox {} -b 16 -e signed-integer {} rate {}", quote(wav), quote(pcm), kRate),
             scratch / "pcm.txt"))
        return fmt::format("{}:0: result is not a readable sound", job.source.string());
    const auto st = measure(pcm, scratch);
    if (!st) return fmt::format("{}:0: result is not a readable sound", job.source.string());
    // Effects are never rescaled: a peak of -0.3 is refused and one of -1.0 passes unchanged.
    if (st->peakDb > kPeakCeilingDb)
        return fmt::format("{}:0: peak {:.1f} dBFS clips; lower the level", job.source.string(), st->peakDb);
    if (auto e = encode(pcm, job.out, scratch)) return fmt::format("{}:0: {}", job.source.string(), *e);
    return std::nullopt;
}

// `header` runs up to and including the K: line and `body` is all that follows. A bakeLine of 0
// means no %bake line was found.
struct Score {
    std::vector<std::string> header, body;
    int bakeLine = 0;
    double beats = 0, playvol = 1, tempo = 0;
};

std::optional<std::string> bakeMusic(const Job& job, const fs::path& scratch) {
    const std::string file = job.source.string();
    Score s;
    {
        std::stringstream ss(readFile(job.source));
        bool inBody = false;
        int n = 0;
        for (std::string l; std::getline(ss, l);) {
            ++n;
            if (l.rfind("%bake", 0) == 0) {
                s.bakeLine = n;
                // A missing or unreadable value becomes 0, which the check after the loop turns
                // into a fault.
                s.beats = numberAfter(l, "beats=").value_or(0);
                s.playvol = numberAfter(l, "playvol=").value_or(0);
            }
            // Only a tempo given in quarter notes is understood, so `beats` counts quarter notes
            // too.
            if (!inBody && l.rfind("Q:", 0) == 0) s.tempo = numberAfter(l, "1/4=").value_or(0);
            (inBody ? s.body : s.header).push_back(l);
            // Set after the line is stored, so K: itself stays in the header and is not repeated
            // with the body.
            if (!inBody && l.rfind("K:", 0) == 0) inBody = true;
        }
    }
    if (s.bakeLine == 0 || s.beats <= 0 || s.playvol <= 0)
        return fmt::format("{}:1: missing \"%bake beats=N playvol=V\"", file);
    if (s.tempo <= 0) return fmt::format("{}:1: missing a \"Q:1/4=N\" tempo", file);
    if (s.body.empty()) return fmt::format("{}:1: no K: line or no music after it", file);
    // 32 beats at 120 last 16 seconds, or 705600 samples. At 110 they would come to about
    // 769745.45, which is refused: a rounded cut would not match the length of a pass.
    const double loopFrames = s.beats * 60.0 / s.tempo * kRate;
    if (std::abs(loopFrames - std::round(loopFrames)) > 1e-6)
        return fmt::format("{}:{}: the loop is not a whole number of samples at this tempo", file, s.bakeLine);
    const auto frames = static_cast<long long>(std::llround(loopFrames));

    // Three passes; abc2midi appends each voice's later sections to the same voice.
    const fs::path abc = scratch / "x3.abc", mid = scratch / "x3.mid", raw = scratch / "raw.wav",
                   cut = scratch / "cut.wav", wav = scratch / "out.wav";
    {
        std::ofstream o(abc);
        for (const auto& l : s.header) o << l << '\n';
        // The header is written once and the body three times, giving one tune with three equal
        // passes.
        for (int pass = 0; pass < 3; ++pass)
            for (const auto& l : s.body) o << l << '\n';
    }
    // A log that mentions "Error" counts as a failure even when abc2midi exits with success.
    if (!run("abc2midi " + quote(abc) + " -o " + quote(mid), scratch / "abc.txt") ||
        readFile(scratch / "abc.txt").find("Error") != std::string::npos) {
        const std::string t = readFile(scratch / "abc.txt");
        int line = 1;
        if (const auto err = numberAfter(t, "Error in line-char")) {
            const int at = static_cast<int>(*err);
            const int h = static_cast<int>(s.header.size()), b = static_cast<int>(s.body.size());
            line = at <= h ? at : h + (at - h - 1) % b + 1;
        }
        return fmt::format("{}:{}: {}", file, line, lastLines(t, 1));
    }
    // No chorus: its sweep would differ between passes and break the join.
    if (!run("fluidsynth -ni -q -C0 -R1 -g 0.5 -r " + std::to_string(kRate) + " -F " + quote(raw) + " " +
                 quote(kSoundFont) + " " + quote(mid),
             scratch / "fluid.txt"))
        return fmt::format("{}:0: cannot render: {}", file, lastLines(readFile(scratch / "fluid.txt")));
    // The first number is where the cut starts and the second how long it is, both in samples:
    // skip one pass, keep one. The rate step comes first so that both count at kRate.
    if (!run(fmt::format("sox {} -b 16 {} rate {} trim {}s {}s", quote(raw), quote(cut), kRate, frames, frames),
             scratch / "trim.txt"))
        return fmt::format("{}:0: cannot cut the loop: {}", file, lastLines(readFile(scratch / "trim.txt")));
    const auto st = measure(cut, scratch);
    if (!st) return fmt::format("{}:0: the render is not readable", file);
    // playvol is a linear factor, so its decibels are added back. At 0.5 the target is about -17;
    // a render measured at -26 then gets about +9, and the game's halving brings it to -23.
    const double target = kMusicRmsDb - 20 * std::log10(s.playvol);
    double gain = target - st->rmsDb;
    // The peak limit wins over equal loudness: with a peak of -6, a wanted gain of 9 is cut to 5.5
    // and the piece plays quieter than the others.
    if (st->peakDb + gain > kPeakCeilingDb) gain = kPeakCeilingDb - st->peakDb;  // never clip
    if (!run(fmt::format("sox {} {} gain {:.2f}", quote(cut), quote(wav), gain), scratch / "gain.txt"))
        return fmt::format("{}:0: cannot set the level", file);
    if (auto e = encode(wav, job.out, scratch)) return fmt::format("{}:0: {}", file, *e);
    return std::nullopt;
}

// Looks only at the top level of each directory and skips a directory that does not exist.
std::vector<Job> findJobs(const bake::Context& ctx) {
    std::vector<Job> jobs;
    const struct {
        const char* dir;
        const char* ext;
        bool music;
    } kinds[] = {{"effects", ".recipe", false}, {"music", ".abc", true}};
    for (const auto& k : kinds) {
        const fs::path dir = ctx.content / "sound" / k.dir;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == k.ext)
                jobs.push_back({e.path(), ctx.out / "sound" / (e.path().stem().string() + ".ogg"), k.music});
    }
    // Directory order is unspecified; sorting gives the jobs the same order on every run.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.source < b.source; });
    return jobs;
}

bake::Result bakeSound(const bake::Context& ctx) {
    bake::Result r;
    std::error_code ec;
    fs::create_directories(ctx.out / "sound", ec);
    std::vector<Job> todo;
    for (Job& j : findJobs(ctx)) {
        if (bake::outOfDate(j.out, {j.source}))
            todo.push_back(std::move(j));
        else
            ++r.skipped;
    }
    std::mutex mu;
    bake::parallelFor(static_cast<int>(todo.size()), ctx.jobs, [&](int i) {
        const Job& j = todo[static_cast<std::size_t>(i)];
        // The process id keeps two bakes running at the same time out of each other's files.
        const fs::path scratch =
            fs::temp_directory_path() / fmt::format("mirel-bake-{}-{}", ::getpid(), j.source.stem().string());
        std::error_code e;
        // Leftovers must go first: an old out.wav would hide a recipe that wrote nothing.
        fs::remove_all(scratch, e);
        fs::create_directories(scratch, e);
        const auto fault = j.music ? bakeMusic(j, scratch) : bakeEffect(j, scratch);
        fs::remove_all(scratch, e);
        // Taken only after the slow work, so jobs overlap freely and just the shared result and
        // the printing are serialised.
        const std::lock_guard lock(mu);
        if (fault) {
            r.errors.push_back(*fault);
            // Removes the output of an earlier bake, so a sound that no longer matches its source
            // does not stay in the package.
            fs::remove(j.out, e);
        } else {
            ++r.built;
            if (ctx.verbose) fmt::print("  {}\n", j.out.string());
        }
    });
    // Errors stand in the order the jobs finished, which can differ between runs.
    return r;
}

const bake::Registrar kRegistrar{{"sound", 40, bakeSound}};

}  // namespace
