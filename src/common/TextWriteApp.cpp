#include "Main.h"
#include "common/TextWrite.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"

namespace {

// The application's frame rate; the stage's while the application is not up.
int appFps() {
    if (const Main* main = Main::getInstance()) return main->fps;
    return rt::hasRuntime() ? static_cast<int>(rt::runtime().stage().frameRate()) : 24;
}

}  // namespace

TextWrite::TextWrite(rt::TextFieldPtr target) : TextWrite(std::move(target), appFps()) {}
