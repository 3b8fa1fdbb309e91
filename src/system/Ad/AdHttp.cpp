/*
 * Holds the one shared client in a function-local static, null until install() sets it.
 */
#include "system/Ad/AdHttp.h"

namespace {
std::shared_ptr<AdHttp>& installed() {
    static std::shared_ptr<AdHttp> c;
    return c;
}
}  // namespace

void AdHttp::install(std::shared_ptr<AdHttp> client) { installed() = std::move(client); }
AdHttp* AdHttp::client() { return installed().get(); }
