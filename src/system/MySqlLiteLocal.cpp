// The game's own store: files in the runtime's storage directory, the master in the
// app package, messages on the panel over the display. Kept apart from the store so
// that tools and tests can make one with their own configuration.
#include "runtime/Runtime.h"
#include "system/DBErrorPanel.h"
#include "system/MySqlLite.h"

std::unique_ptr<MySqlLite> MySqlLite::getLocal(const std::string& appPrefix) {
    OneSQL::Config config;
    config.storageDir = rt::runtime().options().storageDir;
    config.appDir = rt::runtime().options().appDir;
    config.desktop = true;  // this build is the desktop one
    config.screen = std::make_unique<DBErrorPanel>();
    return std::make_unique<MySqlLite>(appPrefix, std::move(config));
}
