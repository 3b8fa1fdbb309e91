/*
 * Checks how device facts are told from the operating system and manufacturer texts, how Apple
 * identifiers become model names, and how long the facts are kept. Device::describe() works from
 * its two arguments, so tables can drive it without a runtime. The static getters take the facts
 * from the host on first use and hold them until Device::forget(), so a changed host shows only
 * after that call.
 */
#include <gtest/gtest.h>

#include "corvex/utility/Device.h"
#include "corvex/utility/IosHardware.h"
#include "support/TestRuntime.h"

TEST(Device, PlatformIsToldByManufacturerFirst) {
    struct Case {
        const char* os;
        const char* manufacturer;
        const char* name;
    };
    const Case cases[] = {
        {"Windows 10", "Android Linux", "android"},  // manufacturer wins over the OS text
        {"iPhone OS 16 iPhone15,3", "iOS Apple", "ios"},
        {"Windows 10", "Adobe Windows", "windows"},
        {"Linux", "Windows", "windows"},  // the desktop runtime on Linux
        {"Linux 6.1", "Linux", "other"},
        {"", "", "other"},
        {"windows", "android", "other"},  // the searches are case-sensitive
    };
    for (const Case& c : cases) {
        const DeviceFacts f = Device::describe(c.os, c.manufacturer);
        EXPECT_EQ(f.osName, c.name) << c.os << " / " << c.manufacturer;
        EXPECT_EQ(f.isIos(), f.osName == "ios");
        EXPECT_EQ(f.isAndroid(), f.osName == "android");
        EXPECT_EQ(f.isWindows(), f.osName == "windows");
        // Off iOS the hardware is unset, which differs from the "unknown" given to an Apple device
        // whose identifier is not in the table.
        if (!f.isIos()) {
            EXPECT_FALSE(f.hardware.has_value());
            EXPECT_FALSE(f.notch || f.dynamicIsland || f.isIpad());
        }
    }
}

TEST(Device, IosModelNotchAndIsland) {
    struct Case {
        const char* os;
        const char* model;
        bool ipad, notch, island;
    };
    // The identifier is picked out of the operating system text, and the notch and the island
    // follow from the model. An island comes with a notch, as in iPhone15,3, but iPhone14,7 has a
    // notch alone. An unlisted identifier such as iPhone99,1 has neither.
    const Case cases[] = {
        {"iPadOS 16.1 iPad13,4", "ipad_pro_11_3rd", true, false, false},
        {"iPhone OS 16.0 iPhone15,3", "iphone_14_pro_max", false, true, true},
        {"iPhone OS iPhone14,6", "iphone_se_3rd", false, false, false},
        {"iPhone OS iPhone14,5", "iphone_13", false, true, false},
        {"iPhone OS iPhone14,7", "iphone_14", false, true, false},
        {"iPhone OS iPhone99,1", "unknown", false, false, false},
        {"iPhone OS", "unknown", false, false, false},
        // an iPad looks for an iPad identifier only
        {"iPadOS iPhone15,3 iPad1,1", "ipad_1st", true, false, false},
    };
    for (const Case& c : cases) {
        const DeviceFacts f = Device::describe(c.os, "iOS");
        ASSERT_TRUE(f.isIos());
        // The fallback "none" keeps a missing value apart from the model name "unknown", which two
        // of the cases expect.
        EXPECT_EQ(f.hardware.value_or("none"), c.model) << c.os;
        EXPECT_EQ(f.isIpad(), c.ipad) << c.os;
        EXPECT_EQ(f.notch, c.notch) << c.os;
        EXPECT_EQ(f.dynamicIsland, c.island) << c.os;
    }
}

// Checks both ends of a range and the first number past it: iPad13,8 and iPad13,11 are one model,
// while iPad13,12 is already unknown.
TEST(IosHardware, TableHoldsEveryIdentifierOfARange) {
    EXPECT_EQ(IosHardware::find("iPad13,8"), "ipad_pro_12.9_5th");
    EXPECT_EQ(IosHardware::find("iPad13,11"), "ipad_pro_12.9_5th");
    EXPECT_EQ(IosHardware::find("iPad13,12"), "unknown");
    EXPECT_EQ(IosHardware::find("iPad13,16"), "ipad_air_5th");
    EXPECT_EQ(IosHardware::find("iPhone10,6"), "iphone_x");
    EXPECT_EQ(IosHardware::find("iPhone3,3"), "iphone_4");
    EXPECT_FALSE(IosHardware::hasNotch("unknown"));
    EXPECT_TRUE(IosHardware::hasNotch("iphone_x"));
    EXPECT_FALSE(IosHardware::hasDynamicIsland("iphone_14"));
}

TEST(Device, FactsComeFromTheHostOnceAndAreKept) {
    TestRuntime app;
    // The facts are shared by the whole process, so those kept by an earlier test must go before
    // the host is asked.
    Device::forget();
    EXPECT_TRUE(Device::isWindows());  // the desktop runtime on any system
    EXPECT_FALSE(Device::hardware().has_value());

    Device::forget();
    // The order matters: with the old facts dropped and the new device set, the next getter reads
    // the iPhone.
    app.host().setDevice({"iPhone OS 16.0 iPhone15,2", "iOS", {1179, 2556}, false});
    EXPECT_TRUE(Device::isIos());
    EXPECT_TRUE(Device::hasDynamicIsland());
    EXPECT_EQ(Device::hardware(), "iphone_14_pro");
    app.host().setDevice({"Windows 11", "Android", {1080, 2400}, false});
    EXPECT_TRUE(Device::isIos());  // kept for the whole run
    EXPECT_FALSE(Device::isAndroid());
    Device::forget();
    EXPECT_TRUE(Device::isAndroid());
    // Leaves no Android facts behind for the tests that follow.
    Device::forget();
}
