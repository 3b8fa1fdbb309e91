#pragma once
// The install and activity report. At launch the game tells the API server that it
// was installed (until one such report has been delivered) or that it is in use today
// (at most once per calendar day). Three store keys record what was delivered; a
// failure or a 30-second silence records nothing, and the next launch decides again.
// With no server host set nothing is sent and nothing is recorded.

#include <cstdint>
#include <string>

#include "runtime/Handle.h"

class BaseSharedObject;

class MyDB {
public:
    static constexpr std::int64_t TIMEOUT_MS = 30'000;

    void _install(BaseSharedObject& so);

    // The device's local date of the moment as "YYYY-MM-DD".
    [[nodiscard]] static std::string dateLabel(std::int64_t epochMs);
    [[nodiscard]] int install_chu() const { return install_chu_; }

private:
    void _complete();
    void _error();
    void _abortLoading();
    void closeRequest();

    int install_chu_ = 0;
    BaseSharedObject* so_ = nullptr;  // the store of Main, which outlives the reporter's requests
    rt::Handle myLoader_, timer_;
};
