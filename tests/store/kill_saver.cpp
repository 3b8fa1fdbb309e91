// Saves in a loop until it is killed: each round writes a counter and a list made
// from it in one flush, prints the counter once the flush has returned, and backs up
// every few rounds. A test kills it at random moments and checks what survives.
// Usage: mirel_kill_saver STORAGE_DIR APP_DIR
#include <unistd.h>

#include <cstdio>
#include <string>

#include "system/MySqlLite.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirel_kill_saver STORAGE_DIR APP_DIR\n");
        return 2;
    }
    OneSQL::Config config;
    config.storageDir = argv[1];
    config.appDir = argv[2];
    MySqlLite so("mirel", std::move(config));
    if (so.oneSQL->disabled()) return 3;
    std::int64_t n = so.data.get("counter").asInt();
    // Tells the test that the store is open: its random delay counts from here, so a slow
    // start (a sanitizer build) does not eat the time the saver has to work.
    if (::write(1, "open\n", 5) < 0) return 5;
    for (;;) {
        ++n;
        so.data["counter"] = n;
        so.data["list"] = StoreArray{n, n + 1, n + 2};
        so.data["text"] = "round " + std::to_string(n);
        if (!so.flush()) return 4;
        const std::string line = std::to_string(n) + "\n";
        if (::write(1, line.data(), line.size()) < 0) return 5;
        if (n % 3 == 0) so.backupEXE();
    }
}
