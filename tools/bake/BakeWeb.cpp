// Packaged pages and extension descriptors: content/web/** and content/extensions/** are
// copied into the app package as they stand.
#include <fmt/core.h>

#include "Bake.h"
#include "runtime/Files.h"

namespace {

// Counts and faults from both trees add up in r. A failed copy is noted and the walk goes on, so
// one bad file does not hide the next.
void copyTree(const bake::fs::path& from, const bake::fs::path& to, bake::Result& r) {
    std::error_code ec;
    // A tree that does not exist adds nothing to the result and is no fault.
    if (!bake::fs::exists(from, ec)) return;
    for (const auto& entry : bake::fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        // The path below the source root is kept: content/web/a/b.html goes to web/a/b.html under
        // ctx.out.
        const auto out = to / bake::fs::relative(entry.path(), from);
        if (!bake::outOfDate(out, {entry.path()})) {
            ++r.skipped;
            continue;
        }
        bake::fs::create_directories(out.parent_path(), ec);
        if (rt::files::copyOver(entry.path(), out))
            ++r.built;
        else
            r.errors.push_back(fmt::format("{}:0: cannot copy into the package", entry.path().string()));
    }
}

bake::Result bakeWeb(const bake::Context& ctx) {
    bake::Result r;
    copyTree(ctx.content / "web", ctx.out / "web", r);
    copyTree(ctx.content / "extensions", ctx.out / "extensions", r);
    return r;
}

const bake::Registrar kRegistrar{{"web", 60, bakeWeb}};

}  // namespace
