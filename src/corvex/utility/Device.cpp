#include "corvex/utility/Device.h"

#include <regex>

#include "corvex/utility/IosHardware.h"
#include "runtime/Host.h"
#include "runtime/Runtime.h"

namespace {

std::optional<DeviceFacts>& kept() {
    static std::optional<DeviceFacts> f;
    return f;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string modelIdentifier(const std::string& osText, bool ipad) {
    static const std::regex iphone("iPhone[0-9]*,[0-9]*");
    static const std::regex ipadId("iPad[0-9]*,[0-9]*");
    std::smatch m;
    if (std::regex_search(osText, m, ipad ? ipadId : iphone)) return m.str();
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
            static const DeviceFacts fallback = [] {
                const rt::DeviceInfo info;
                return describe(info.os, info.manufacturer);
            }();
            return fallback;  // not kept: a runtime that comes later is still asked
        }
        const rt::DeviceInfo info = rt::runtime().host().device();
        f = describe(info.os, info.manufacturer);
    }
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
