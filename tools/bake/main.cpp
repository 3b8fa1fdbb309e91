// mirel-bake: turns the sources in content/ into the app package.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The two typefaces come from the system's font packages, with their licences.
struct FontSource {
    const char* file;
    const char* licence;
};
constexpr FontSource kFonts[] = {
    {"/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf", "/usr/share/doc/fonts-motoya-l-maruberi/copyright"},
    {"/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf", "/usr/share/doc/fonts-klee/copyright"},
};

bool copyIfNewer(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec) && fs::last_write_time(to, ec) >= fs::last_write_time(from, ec)) return true;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) fmt::print(stderr, "{}: cannot copy: {}\n", from.string(), ec.message());
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes content/ into the app package"};
    std::string content, out;
    app.add_option("--content", content, "the content sources")->required();
    app.add_option("--out", out, "the app package directory")->required();
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    fs::create_directories(fs::path(out) / "fonts", ec);
    bool ok = !ec;
    for (const FontSource& f : kFonts) {
        const fs::path file(f.file);
        ok &= copyIfNewer(file, fs::path(out) / "fonts" / file.filename());
        ok &= copyIfNewer(f.licence, fs::path(out) / "fonts" / (file.stem().string() + ".copyright"));
    }
    return ok ? 0 : 1;
}
