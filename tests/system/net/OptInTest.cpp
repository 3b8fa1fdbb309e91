// The tracking and push opt-in and the push wrappers on each platform, against
// recording fakes of the phone's services.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "corvex/utility/Device.h"
#include "support/FakeHttp.h"
#include "support/TestRuntime.h"
#include "system/BxPushIOS.h"
#include "system/MyNotifications.h"
#include "system/MyOptIn.h"
#include "system/MyPushNotifications.h"
#include "system/PlatformServices.h"
#include "system/net/FormCodec.h"

using testsupport::BareMain;
using testsupport::FakeNet;

namespace {

// Every call of the fakes, in order, in one list.
using Journal = std::vector<std::string>;

// Keeps the callbacks it is given and answers nothing by itself, so a test decides when the player
// or the phone replies, and may reply twice or too late. A further request replaces the callbacks
// of the one before.
class FakeTracking : public TrackingService {
public:
    explicit FakeTracking(Journal& j) : journal(j) {}
    // A reference to the fixture's list, shared with the notifier, so that the order of calls
    // across both services can be compared.
    Journal& journal;
    Status current = Status::NotDetermined;
    std::function<void(Status)> changed;
    std::function<void(const std::string&, bool)> done;
    std::function<void(const std::string&)> failed;

    std::string version() const override { return "3.1"; }
    Status status() const override { return current; }
    void requestAuthorization(std::function<void(Status)> c) override {
        journal.push_back("dialog");
        changed = std::move(c);
    }
    void requestIdfa(std::function<void(const std::string&, bool)> d,
                     std::function<void(const std::string&)> f) override {
        journal.push_back("idfa?");
        done = std::move(d);
        failed = std::move(f);
    }
};

// Records the subscription and keeps its callback; the test plays the phone by calling token with
// a text.
class FakeNotifier : public RemoteNotifier {
public:
    explicit FakeNotifier(Journal& j) : journal(j) {}
    Journal& journal;
    std::function<void(const std::string&)> token;
    bool supportsAnyStyle() const override { return true; }
    void subscribe(std::function<void(const std::string&)> t) override {
        journal.push_back("subscribe");
        token = std::move(t);
    }
};

// One phone or desktop for each test. The journal is declared before the fakes that refer to it,
// so it is built first and destroyed last.
struct Platform : ::testing::Test {
    TestRuntime rt;
    FakeNet net;
    Journal journal;
    std::shared_ptr<FakeTracking> tracking = std::make_shared<FakeTracking>(journal);
    std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>(journal);
    std::unique_ptr<BareMain> main;

    // Must come first in a test: it sets the device, then the services, and only then creates
    // main, without which so() has nothing to dereference. Desktop is decided by the manufacturer
    // text alone, so "Windows" with the system "Linux" is a desktop.
    void on(const char* manufacturer, const char* os, bool withServices = true) {
        rt::DeviceInfo d;
        d.manufacturer = manufacturer;
        d.os = os;
        d.desktop = std::string(manufacturer) == "Windows";
        rt.host().setDevice(d);
        // What was read of an earlier device must not answer for the one just set.
        Device::forget();
        if (withServices) {
            platformServices().tracking = tracking;
            platformServices().remoteNotifier = notifier;
        }
        main = std::make_unique<BareMain>("api.test", std::make_unique<BaseSharedObject>());
        (*main)->push_domain = "push.test";
    }
    // The services and the device are global to the process. They are put back so that the next
    // test does not find fakes whose journal is gone. Main goes first, while the services it was
    // made with are still there.
    void TearDown() override {
        main.reset();
        platformServices() = PlatformServices{};
        Device::forget();
    }
    // The handover is written into the same journal as the calls of the fakes, which lets a test
    // check that it comes before the subscription. The callback holds the fixture, so the object
    // must not outlive the test.
    std::unique_ptr<MyOptIn> optIn() {
        return std::make_unique<MyOptIn>([this](const std::string& idfa) { journal.push_back("handover " + idfa); });
    }
    BaseSharedObject& so() { return *(*main)->so; }
};

}  // namespace

// Follows the whole chain: dialog, identifier, handover, push. Each link waits for the answer to
// the one before, and the test gives those answers by calling the stored callbacks.
TEST_F(Platform, FirstIosLaunchAsksForTrackingThenHandsOverThenRegistersForPush) {
    on("Apple iOS", "iPhone OS 17");
    auto o = optIn();
    o->call();
    EXPECT_EQ(journal, (Journal{"dialog"})) << "the identifier waits for the dialog";
    o->call();  // a second departure while the dialog is up asks nothing more
    EXPECT_EQ(journal, (Journal{"dialog"}));
    // The player's answer sets off the request for the identifier, but the opt-in is not complete
    // until the identifier has come.
    tracking->changed(TrackingService::Status::Authorized);
    EXPECT_EQ(journal, (Journal{"dialog", "idfa?"}));
    EXPECT_FALSE(o->optInCompleted());

    tracking->done("6D92078A-8246-4BA4-AE5B-76104861E7DC", false);
    EXPECT_EQ(journal, (Journal{"dialog", "idfa?", "handover 6D92078A-8246-4BA4-AE5B-76104861E7DC", "subscribe"}));
    EXPECT_TRUE(o->optInCompleted());
    EXPECT_TRUE(o->hasValidIDFA());
    // The flag is what keeps a later launch from registering again; the next test starts with it
    // set.
    EXPECT_EQ(so().data.get("pushFlg").asInt(), 1);

    // The token goes to the push server once per delivery, with the environment of the descriptor.
    ASSERT_TRUE(notifier->token);
    notifier->token("a1b2c3");
    ASSERT_EQ(net->sent.size(), 1u);
    const std::string& url = net->url(0);
    const std::string prefix = "https://push.test/APN/regist.php?";
    // An assertion, not an expectation: the rest of the URL is cut off at the prefix's length and
    // means nothing if the prefix differs.
    ASSERT_EQ(url.substr(0, prefix.size()), prefix);
    const net::FormFields fields = net::formDecode(url.substr(prefix.size()));
    EXPECT_EQ(
        fields,
        (net::FormFields{
            {"registration_id", "a1b2c3"}, {"app_id", "bv-mirel"}, {"client_id", "1"}, {"apn_div", "production"}}));
    // The same token a second time is sent again; there is no check for a repeat.
    notifier->token("a1b2c3");
    EXPECT_EQ(net->sent.size(), 2u);

    // Completed: a later departure from the title does nothing.
    journal.clear();
    o->call();
    // The old callback is still held by the fake. An answer through it after completion neither
    // hands over again nor replaces the identifier.
    tracking->done("late", false);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(*o->idfa(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
}

// A status already decided skips the dialog, even when it is Denied, and the identifier is asked
// for all the same. A pushFlg already set skips the subscription.
TEST_F(Platform, LaterIosLaunchNeitherAsksNorRegistersAndAnErrorHandsOverTheEmptyText) {
    on("Apple iOS", "iPhone OS 17");
    tracking->current = TrackingService::Status::Denied;
    so().data.set("pushFlg", "1");  // read back as text after a restart
    auto o = optIn();
    o->call();
    EXPECT_EQ(journal, (Journal{"idfa?"}));
    tracking->failed("no identifier");
    // The entry ends in a blank because the text handed over is empty. An error still completes
    // the opt-in, so whoever waits for the handover is not left waiting.
    EXPECT_EQ(journal, (Journal{"idfa?", "handover "}));
    EXPECT_TRUE(o->optInCompleted());
    // An empty identifier counts as present but not as valid.
    EXPECT_TRUE(o->hasIDFA());
    EXPECT_FALSE(o->hasValidIDFA());
    EXPECT_TRUE(net->sent.empty());
}

TEST_F(Platform, AndroidHandsOverWithoutDialogOrPushAndASecondAnswerFindsNobody) {
    on("Android Google", "Android 14");
    auto o = optIn();
    o->call();
    o->call();  // asked again while pending
    // Unlike the iOS dialog, which holds back a second call, each call here asks the service
    // again.
    EXPECT_EQ(journal, (Journal{"idfa?", "idfa?"}));
    // A copy of the callback, so that the same request can be answered twice. The first answer is
    // handed over and the second is dropped.
    auto first = tracking->done;
    tracking->done(MyOptIn::ZERO_IDFA, true);
    first("second answer", false);
    EXPECT_EQ(journal, (Journal{"idfa?", "idfa?", "handover " + MyOptIn::ZERO_IDFA}));
    EXPECT_TRUE(o->optInCompleted());
    // The all-zero identifier is handed over like any other and completes the opt-in, but does not
    // count as valid.
    EXPECT_FALSE(o->hasValidIDFA());
    EXPECT_FALSE(so().data.has("pushFlg"));
}

// No services are set here, so the answer can come only from the runtime's clock.
TEST_F(Platform, DesktopHandsOverTheDummyIdentifierOneSecondAfterTheCall) {
    on("Windows", "Linux", false);
    auto o = optIn();
    bool completed = false;
    o->call([&] { completed = true; });
    rt.wait(500);
    o->call([&] { completed = true; });  // a second departure does not put the answer off
    // 500 + 499 + 1 makes 1000 ms from the first call. Had the second call started the wait again,
    // the answer would come at 1500. Both calls set the same flag, so the test does not tell which
    // callback ran.
    rt.wait(499);
    EXPECT_TRUE(journal.empty());
    rt.wait(1);
    EXPECT_EQ(journal, (Journal{"handover Dummy_IDFA"}));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(o->optInCompleted());
    EXPECT_FALSE(so().data.has("pushFlg"));
}

TEST_F(Platform, PushWrappersAnswerAtOnceAndChangeNothingOnResumeOrExit) {
    on("Apple iOS", "iPhone OS 17");
    MyPushNotifications push;
    // Starts empty, so that no answer yet and the answer false can be told apart.
    std::optional<bool> answer;
    push.register_([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false) << "answered before register returns";
    push.checkAuthStatusUpdate();
    EXPECT_FALSE(push.hasAuthorisation());
    EXPECT_FALSE(push.canOpenDeviceSettings());
    EXPECT_EQ(push.fcmToken(), std::nullopt);
    // The token is looked up in the store at the time of the call: the same object gives none
    // before this line and "tok" after it.
    so().data.set("System.FCMToken", "tok");
    EXPECT_EQ(push.fcmToken(), "tok");
    EXPECT_EQ(push.env(), "production");

    MyNotifications local;
    local.cancelReservedNotifications();
    EXPECT_FALSE(local.useNotification());
    local.dispose();
    EXPECT_TRUE(net->sent.empty());
}

// The value is found with or without the key before it. A commented-out entry is passed over, so
// the development entry after it wins, and a comment alone gives no value. The blanks trimmed
// include the ideographic space U+3000.
TEST(BxPushIOS, ThePushEnvironmentComesFromTheDescriptorWithCommentsAndBlanksIgnored) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"<key>aps-environment</key>\n  <string>production</string>", "production"},
        {"<string>development</string>", "development"},
        {"<!-- <string>production</string> -->\n<string>development</string>", "development"},
        {"<string>\u3000production </string>", "production"},
        {"<!--<string>production</string>-->", std::nullopt},
        {"<versionNumber>1.0.0</versionNumber>", std::nullopt},
    };
    for (const auto& [descriptor, expected] : cases)
        EXPECT_EQ(BxPushIOS::apnDivFromDescriptor(descriptor), expected) << descriptor;
}
