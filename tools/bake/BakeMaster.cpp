// The empty master database that ships in the package. No statement reads it; the
// store only checks that it opens, so an empty database with its schema read serves.
#include <fmt/core.h>
#include <sqlite3.h>

#include "Bake.h"

namespace {

bake::Result bakeMaster(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path out = ctx.out / "mirelDB_Master.db";
    if (bake::fs::exists(out)) {
        ++r.skipped;
        return r;
    }
    std::error_code ec;
    bake::fs::create_directories(ctx.out, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(out.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A zero-length file is already a database; writing the user version gives it a header.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        r.errors.push_back(fmt::format("{}:0: cannot create: {}", out.string(), db ? sqlite3_errmsg(db) : "?"));
    else
        ++r.built;
    sqlite3_close(db);
    return r;
}

const bake::Registrar kRegistrar{{"master database", 20, bakeMaster}};

}  // namespace
