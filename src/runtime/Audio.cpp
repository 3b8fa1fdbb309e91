#include <cstdlib>
#include <string_view>

#include "runtime/AudioBackends.h"
#include "runtime/Runtime.h"

namespace rt {

namespace {

bool envIs(const char* name, std::string_view value) {
    const char* v = std::getenv(name);
    return v != nullptr && value == v;
}

}  // namespace

std::unique_ptr<Audio> createAudio(const std::string& soundDir, bool silent) {
    // The headless host and the test run ask for the dummy driver; they get no device.
    const bool wantSilent = silent || envIs("MIREL_SILENT", "1") || envIs("SDL_AUDIODRIVER", "dummy");
    if (!wantSilent)
        if (auto device = createOpenAlAudio(soundDir)) return device;
    return createSilentAudio(soundDir, [] { return hasRuntime() ? runtime().getTimer() : 0; });
}

}  // namespace rt
