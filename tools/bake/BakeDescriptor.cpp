// The application descriptor: the app's version number and the version of the runtime it
// was built with, read by the game at start-up, and the push environment of the iOS build.
#include <fmt/core.h>

#include "Bake.h"
#include "runtime/Files.h"

#ifndef MIREL_PROJECT_VERSION
#error "the bake tool needs the project version"
#endif

namespace {

bake::Result bakeDescriptor(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path out = ctx.out / "mirel-app.xml";
    const std::string text = fmt::format(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<application>\n"
        "  <id>mirel</id>\n"
        "  <name>ヨルテミア</name>\n"
        "  <versionNumber>{0}</versionNumber>\n"
        "  <runtimeVersion>{0}</runtimeVersion>\n"
        "  <iPhone>\n"
        "    <Entitlements><![CDATA[\n"
        "      <key>aps-environment</key>\n"
        "      <string>production</string>\n"
        "      <!--<string>development</string>-->\n"
        "    ]]></Entitlements>\n"
        "  </iPhone>\n"
        "</application>\n",
        MIREL_PROJECT_VERSION);
    if (rt::files::readText(out) == text) {
        ++r.skipped;
        return r;
    }
    std::error_code ec;
    bake::fs::create_directories(ctx.out, ec);
    if (rt::files::writeText(out, text))
        ++r.built;
    else
        r.errors.push_back(fmt::format("{}:0: cannot write the descriptor", out.string()));
    return r;
}

const bake::Registrar kRegistrar{{"descriptor", 5, bakeDescriptor}};

}  // namespace
