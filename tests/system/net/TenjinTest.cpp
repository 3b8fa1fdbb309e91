// Attribution: the server's switch, the one connection whichever of switch and
// identifier comes second, and the iOS conversion value, against a recording extension.
#include <gtest/gtest.h>

#include "corvex/utility/Device.h"
#include "support/FakeHttp.h"
#include "support/TestRuntime.h"
#include "system/MyTenjin.h"
#include "system/PlatformServices.h"

using testsupport::BareMain;
using testsupport::FakeNet;

namespace {

// Keeps each call as one line, the function followed by its arguments with single spaces between,
// so that tests can compare the order and the arguments together.
class RecordingExtension : public AttributionNative {
public:
    std::vector<std::string> calls;
    std::string version() const override { return "2.0"; }
    void call(const std::string& function, const std::vector<std::string>& args) override {
        std::string line = function;
        for (const auto& a : args) line += " " + a;
        calls.push_back(line);
    }
    // Compares whole lines. "BRVTenjinConnect" therefore counts only calls without arguments.
    [[nodiscard]] int count(const std::string& line) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), line));
    }
};

// A test calls on() before it creates a MyTenjin, whose constructor already uses the device, the
// extension, the key and the transport.
struct Attribution : ::testing::Test {
    TestRuntime rt;
    FakeNet net;
    std::shared_ptr<RecordingExtension> native = std::make_shared<RecordingExtension>();
    std::unique_ptr<BareMain> main;

    void on(const char* manufacturer) {
        rt::DeviceInfo d;
        d.manufacturer = manufacturer;
        d.os = "Phone OS";
        rt.host().setDevice(d);
        Device::forget();
        platformServices().attribution = native;
        // Each call gives an empty store in memory. The assignment builds the new BareMain before
        // it releases the old one, so a test that switches devices calls TearDown() first.
        main = std::make_unique<BareMain>("api.test", std::make_unique<BaseSharedObject>());
        (*main)->settings.tenjinApiKey = "K3Y0000000000000000000000000000Z";
    }
    // Undoes the process-wide settings. It may run twice, as it does when a test calls it and the
    // framework calls it again at the end.
    void TearDown() override {
        main.reset();
        platformServices() = PlatformServices{};
        Device::forget();
    }
    BaseSharedObject& so() { return *(*main)->so; }
};

}  // namespace

// The reply is compared exactly, without trimming: "0" is off, but "0" with a line end is on, like
// any other text tried here.
TEST_F(Attribution, AndroidAsksTheSwitchAndOnlyTheEmptyReplyOrZeroKeepsItOff) {
    const std::pair<const char*, bool> replies[] = {
        {"", false}, {"0", false}, {"1", true}, {"0\n", true}, {"on", true}};
    for (const auto& [reply, on] : replies) {
        SCOPED_TRACE(std::string("reply \"") + reply + "\"");
        TearDown();
        // Emptied for each round so that url(0) and the counts below belong to this reply alone.
        net.fake->sent.clear();
        native->calls.clear();
        this->on("Android Google");
        MyTenjin t;
        EXPECT_EQ(native->calls, (std::vector<std::string>{"BRVTenjinInitialize K3Y0000000000000000000000000000Z",
                                                           "BRVTenjinSetAppStoreType googleplay"}));
        ASSERT_EQ(net->sent.size(), 1u);
        const std::string url = net->url(0);
        EXPECT_EQ(url.substr(0, url.find("&rnd=")),
                  "https://api.test/tenjin/get_tenjin_stat.php?app_id=194&os=android");
        // The identifier goes in first, so the reply alone decides whether the connection is made.
        t.setIDFA("id");
        net->reply(0, reply);
        EXPECT_EQ(t.enabled(), on);
        EXPECT_EQ(t.connected(), on);
        EXPECT_EQ(native->count("BRVTenjinConnect"), on ? 1 : 0);
        EXPECT_EQ(t.switchRequest(), nullptr) << "answered: no further request";
        // Three times the 10 s retry interval: an answer of "off" is final and is not asked for
        // again.
        rt.wait(30'000);
        EXPECT_EQ(net->sent.size(), 1u);
    }
}

TEST_F(Attribution, ConnectsOnceWhicheverOfSwitchAndIdentifierComesSecond) {
    on("Android Google");
    {
        MyTenjin t;  // switch first
        net->reply(0, "1");
        EXPECT_FALSE(t.connected()) << "the identifier is not in yet";
        t.setIDFA("a");
        EXPECT_TRUE(t.connected());
        // A later identifier does not connect a second time.
        t.setIDFA("b");
    }
    EXPECT_EQ(native->count("BRVTenjinConnect"), 1);
    {
        MyTenjin t;  // identifier first; a failed attempt is tried again after 10 s
        t.setIDFA("a");
        EXPECT_FALSE(t.connected());
        // Index 1, because the first block's request is still in the list as number 0.
        net->fail(1);
        // 9,999 ms bring no retry and one more millisecond does, which fixes the delay at exactly
        // 10,000 ms.
        rt.wait(9'999);
        EXPECT_EQ(net->sent.size(), 2u);
        rt.wait(1);
        ASSERT_EQ(net->sent.size(), 3u);
        net->reply(2, "1");
        EXPECT_TRUE(t.connected());
    }
    // The count runs over both blocks, one connection from each, since the extension's record is
    // not cleared between them.
    EXPECT_EQ(native->count("BRVTenjinConnect"), 2);
    EXPECT_EQ(native->count("BRVTenjinRegisterAppForAdNetworkAttribution"), 0) << "ad-network step is iOS only";
}

TEST_F(Attribution, IosConversionValueRisesOnEachLaunchWithinTheFirstDay) {
    on("Apple iOS");
    const std::int64_t first = rt.runtime().wallClockMs();
    // 64 bits are needed: 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
    const std::int64_t hour = 60 * 60 * 1000;
    struct Launch {
        std::int64_t at;
        std::vector<std::string> calls;
    };
    // The value goes 1, 2, 3 at 0, 23 and 24 hours and then stops, so exactly 24 hours still
    // counts as the first day. Registration happens on the first launch only.
    const Launch launches[] = {
        {first, {"BRVTenjinRegisterAppForAdNetworkAttribution", "BRVTenjinUpdateConversionValue 1"}},
        {first + 23 * hour, {"BRVTenjinUpdateConversionValue 2"}},
        {first + 24 * hour, {"BRVTenjinUpdateConversionValue 3"}},
        {first + 25 * hour, {}},
        {first + 30 * 24 * hour, {}},
    };
    for (const Launch& l : launches) {
        rt.host().setWallClockMs(l.at);
        MyTenjin t;
        // Removes what the constructor called, leaving only the calls of the step under test.
        native->calls.clear();
        t.registerAppForAdNetworkAttribution();
        EXPECT_EQ(native->calls, l.calls) << (l.at - first) / hour << " h after the first launch";
    }
    // The launches share one store, which carries the first launch time and the value between the
    // MyTenjin objects. Later launches leave the first time alone.
    EXPECT_EQ(so().data.get("tenjinFirstTime").asInt(), first);
    EXPECT_EQ(so().data.get("conversionValue").asInt(), 3);
    const std::string url = net->url(0);
    EXPECT_NE(url.find("&os=ios&rnd="), std::string::npos) << url;
}

TEST_F(Attribution, TheDesktopIsUnsupportedAsksNothingAndNeverConnects) {
    on("Windows");
    MyTenjin t;
    t.registerAppForAdNetworkAttribution();
    t.setIDFA("Dummy_IDFA");
    EXPECT_FALSE(t.isSupportedPlatform);
    EXPECT_FALSE(t.connected());
    EXPECT_TRUE(net->sent.empty());
    // Not even the initialising call that the constructor makes on a phone.
    EXPECT_TRUE(native->calls.empty());
}
