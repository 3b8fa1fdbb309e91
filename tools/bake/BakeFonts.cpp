// The two typefaces come from the system's font packages and are copied into the
// package with their licences: a rounded gothic for speech, Klee One for titles.
#include <fmt/core.h>

#include "Bake.h"

namespace {

struct FontSource {
    const char* file;
    const char* licence;
};
constexpr FontSource kFonts[] = {
    {"/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf", "/usr/share/doc/fonts-motoya-l-maruberi/copyright"},
    {"/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf", "/usr/share/doc/fonts-klee/copyright"},
};

bake::Result bakeFonts(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path dir = ctx.out / "fonts";
    std::error_code ec;
    bake::fs::create_directories(dir, ec);
    for (const FontSource& f : kFonts) {
        const bake::fs::path file(f.file);
        const std::pair<bake::fs::path, bake::fs::path> copies[] = {
            {file, dir / file.filename()},
            {f.licence, dir / (file.stem().string() + ".copyright")},
        };
        for (const auto& [from, to] : copies) {
            if (!bake::outOfDate(to, {from})) {
                ++r.skipped;
                continue;
            }
            bake::fs::copy_file(from, to, bake::fs::copy_options::overwrite_existing, ec);
            if (ec)
                r.errors.push_back(fmt::format("{}:0: cannot copy: {}", from.string(), ec.message()));
            else
                ++r.built;
        }
    }
    return r;
}

const bake::Registrar kRegistrar{{"fonts", 10, bakeFonts}};

}  // namespace
