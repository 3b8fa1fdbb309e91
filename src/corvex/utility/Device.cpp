/*
 * Turns the host's operating-system and manufacturer texts into one DeviceFacts and answers the
 * platform questions from it. The first question asked with a runtime present reads the host, has
 * describe work out the facts and stores them; on iOS, describe also picks the model identifier
 * out of the text and looks it up in IosHardware. forget empties the store.
 */
#include "corvex/utility/Device.h"

#include "corvex/utility/IosHardware.h"
#include "runtime/Host.h"
#include "runtime/Runtime.h"

namespace {

std::optional<DeviceFacts>& kept() {
    static std::optional<DeviceFacts> f;
    return f;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The first "<family><digits>,<digits>" in the text (either run of digits may be empty).
std::string modelIdentifier(const std::string& osText, bool ipad) {
    const std::string family = ipad ? "iPad" : "iPhone";
    auto digitsFrom = [&](std::size_t i) {
        while (i < osText.size() && osText[i] >= '0' && osText[i] <= '9') ++i;
        return i;
    };
    // A family name without a number pair is passed over: in "iPhone OS 16 iPhone14,5" the first
    // hit meets a space, and the second yields "iPhone14,5".
    for (std::size_t at = osText.find(family); at != std::string::npos; at = osText.find(family, at + 1)) {
        const std::size_t comma = digitsFrom(at + family.size());
        if (comma < osText.size() && osText[comma] == ',') return osText.substr(at, digitsFrom(comma + 1) - at);
    }
    return {};
}

}  // namespace

bool DeviceFacts::isIos() const { return osName == Device::OS_IOS; }
bool DeviceFacts::isAndroid() const { return osName == Device::OS_ANDROID; }
bool DeviceFacts::isWindows() const { return osName == Device::OS_WINDOWS; }

DeviceFacts Device::describe(const std::string& osText, const std::string& manufacturerText) {
    DeviceFacts f;
    f.osText = osText;
    f.manufacturerText = manufacturerText;
    // The manufacturer goes first, so a phone is never taken for the desktop build.
    if (contains(manufacturerText, "iOS")) {
        f.osName = OS_IOS;
        // This mark also decides which family name the identifier search below looks for.
        f.ipadMark = contains(osText, "iPadOS");
    } else if (contains(manufacturerText, "Android")) {
        f.osName = OS_ANDROID;
    } else if (contains(osText, "Windows") || contains(manufacturerText, "Windows")) {
        f.osName = OS_WINDOWS;
    } else {
        f.osName = OS_OTHER;
    }
    if (f.isIos()) {
        const std::string id = modelIdentifier(osText, f.ipadMark);
        // hardware is given a value on both branches, so the two dereferences below are valid. On
        // other platforms it stays empty.
        f.hardware = id.empty() ? IosHardware::UNKNOWN : IosHardware::find(id);
        f.notch = IosHardware::hasNotch(*f.hardware);
        f.dynamicIsland = IosHardware::hasDynamicIsland(*f.hardware);
    }
    return f;
}

const DeviceFacts& Device::facts() {
    auto& f = kept();
    if (!f) {
        if (!rt::hasRuntime()) {
            // These facts come from a default-constructed DeviceInfo and are worked out once.
            static const DeviceFacts fallback = [] {
                const rt::DeviceInfo info;
                return describe(info.os, info.manufacturer);
            }();
            return fallback;  // not kept: a runtime that comes later is still asked
        }
        const rt::DeviceInfo info = rt::runtime().host().device();
        f = describe(info.os, info.manufacturer);
    }
    // The reference points into the store, so it must not be held across a call to forget.
    return *f;
}

void Device::forget() { kept().reset(); }

std::string Device::osName() { return facts().osName; }
bool Device::isIos() { return facts().isIos(); }
bool Device::isAndroid() { return facts().isAndroid(); }
bool Device::isWindows() { return facts().isWindows(); }
bool Device::isIpad() { return facts().isIpad(); }
std::optional<std::string> Device::hardware() { return facts().hardware; }
bool Device::hasNotch() { return facts().notch; }
bool Device::hasDynamicIsland() { return facts().dynamicIsland; }
