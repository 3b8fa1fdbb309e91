// The analytics queue and the install report over a recording transport, and the
// whole game with no server host: nothing leaves the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/AppFixture.h"
#include "corvex/utility/Device.h"
#include "support/FakeHttp.h"
#include "support/TestRuntime.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/MyAnalytics.h"
#include "system/MyDB.h"
#include "system/MyOptIn.h"
#include "system/StoreSupport.h"
#include "system/Utils/SysUtil.h"

using testsupport::BareMain;
using testsupport::FakeNet;

namespace {
// The 8 is the length of "&prefix=". The result still ends in "&rnd=...", so callers cut it to the
// length of the name they expect. A URL without the parameter does not throw: npos + 8 wraps round
// to 7.
std::string prefixOf(const std::string& url) { return url.substr(url.find("&prefix=") + 8); }

// The device the runtime reports, for one test; forgotten again at its end.
struct OnDevice {
    OnDevice(TestRuntime& rt, const char* manufacturer, const char* os) {
        rt::DeviceInfo d;
        d.manufacturer = manufacturer;
        d.os = os;
        // Only the manufacturer "Windows" makes a desktop, so "Android Linux" counts as a phone
        // although its os text begins with "Linux".
        d.desktop = std::string(manufacturer) == "Windows";
        rt.host().setDevice(d);
        // Comes after setDevice(), so that what is asked about the device from here on is answered
        // from the new description and not from one read earlier.
        Device::forget();
    }
    ~OnDevice() { Device::forget(); }
};
}  // namespace

// Follows five queued events through single frames, a suspend and a restart. The queue takes in
// duplicates and names already sent. They are weeded out when they reach the head, which is why
// some frames below send nothing.
TEST(MyAnalytics, SendsOnePerFrameInOrderAndKeepsTheQueueAcrossSuspendAndRestart) {
    // The version text is the process's own, set by whichever app ran before in it.
    struct Version {
        // Puts the old text back in the destructor, so a failed ASSERT that leaves the test early
        // restores it as well.
        std::string was = std::exchange(MainShori::vNo, "1.0.0");
        ~Version() { MainShori::vNo = was; }
    } version;
    TestRuntime rt;
    OnDevice android(rt, "Android Linux", "Linux 5.10");
    FakeNet net;
    // Declared outside the inner block so that the directory outlives the first run and the second
    // BareMain opens the same store.
    testsupport::StoreDir dir;
    {
        BareMain main("api.test", dir.open());
        // The names of delivered unique events are kept as one comma-separated text, which this
        // single name stands in for.
        main->so->data.set(MyAnalytics::SENT_KEY, "Hint-001");
        main->so->data.set("install", 1);
        main->so->data.set("install_date_label", "2024-04-07");
        auto a = std::make_unique<MyAnalytics>();
        a->sendEvent("Stage_Clear_001");  // "_" becomes "-"
        // A space, "&", "@" and the empty name are each refused at the call and never reach the
        // queue.
        for (const char* bad : {"event 01", "event&01", "event@01", ""}) a->sendEvent(bad);
        a->sendEventUnique("Hint-001");  // sent in an earlier run
        a->sendEventUnique("Photo-Get-002");
        a->sendEventUnique("Photo-Get-002");
        a->sendEvent("After-003");
        // Stage-Clear-001, Hint-001, Photo-Get-002 twice and After-003. The four bad names are
        // missing.
        EXPECT_EQ(a->waitingQueue().size(), 5u);

        rt.frame();
        ASSERT_EQ(net->sent.size(), 1u);
        // The rnd value differs from run to run, so it is copied from the URL under test.
        // rfind('=') finds it because it is the last parameter. All that stands before it is
        // compared exactly.
        EXPECT_EQ(net->url(0),
                  "https://api.test/api_v1/send_event_ver2.php?app_id=194&os=2&v_no=1.0.0&event_user_kubun=0"
                  "&install_date=2024-04-07&prefix=Stage-Clear-001&rnd=" +
                      net->url(0).substr(net->url(0).rfind('=') + 1));
        rt.frame();
        EXPECT_EQ(net->sent.size(), 1u);  // the next waits for this one
        net->reply(0, "ok");
        rt.frame();  // the unique event already sent is dropped: nothing goes out this frame
        EXPECT_EQ(net->sent.size(), 1u);
        // Dropping Hint-001 used up the previous frame, so Photo-Get-002 goes out only in this
        // one.
        rt.frame();
        ASSERT_EQ(net->sent.size(), 2u);
        EXPECT_EQ(prefixOf(net->url(1)).substr(0, 13), "Photo-Get-002");
        net->reply(1, "ok");
        // The delivered unique name is appended to the list. Stage-Clear-001 was delivered too but
        // is not unique, so it is not recorded.
        EXPECT_EQ(main->so->data.get(MyAnalytics::SENT_KEY).asText(), "Hint-001,Photo-Get-002");
        rt.frame();  // the duplicate is dropped
        // The first of the two frames only removes the second Photo-Get-002; this one sends the
        // event behind it.
        rt.frame();
        ASSERT_EQ(net->sent.size(), 3u);  // After-003 in flight

        a->sendEventUnique("StageClear-003");
        a->onDeactivate();
        EXPECT_FALSE(net->sent[2]->live);  // abandoned
        // The abandoned event is stored at the head again, because no reply confirmed it. The "*"
        // marks a unique event, so that its kind survives the restart.
        EXPECT_EQ(main->so->data.get(MyAnalytics::WAITING_KEY).asText(), "After-003,*StageClear-003");
        rt.frame();
        EXPECT_EQ(net->sent.size(), 3u);  // nothing while suspended
        a.reset();
    }
    // A restart reads the stored queue back and sends it from its head.
    BareMain main("api.test", dir.open());
    // The constructor alone restores both lists from the store; no other call is needed before the
    // first frame.
    MyAnalytics again;
    ASSERT_EQ(again.waitingQueue().size(), 2u);
    EXPECT_TRUE(again.waitingQueue()[1].isUnique);
    EXPECT_EQ(again.sentUniqueEventList(), (std::vector<std::string>{"Hint-001", "Photo-Get-002"}));
    rt.frame();
    ASSERT_EQ(net->sent.size(), 4u);
    // After-003 goes out a second time, as url(2) and now url(3). An event cut off in flight is
    // repeated, not lost.
    EXPECT_EQ(prefixOf(net->url(3)).substr(0, 9), "After-003");
}

TEST(MyAnalytics, StoredValuesEnterTheUrlPercentEncoded) {
    struct Version {
        std::string was = std::exchange(MainShori::vNo, "1.0.0");
        ~Version() { MainShori::vNo = was; }
    } version;
    TestRuntime rt;
    OnDevice android(rt, "Android Linux", "Linux 5.10");
    FakeNet net;
    // A damaged or imported save: its install date and its queue's names are outside input.
    BareMain main("api.test", std::make_unique<BaseSharedObject>());
    main->so->data.set("install", 1);
    main->so->data.set("install_date_label", "2024-05-06&prefix=Evil#x");
    // A name read from the store does not pass through the checks of sendEvent(), so "&", "=" and
    // the space get as far as the URL builder and have to be escaped there.
    main->so->data.set(MyAnalytics::WAITING_KEY, "Bad&v_no=9 cut");
    MyAnalytics a;
    rt.frame();
    ASSERT_EQ(net->sent.size(), 1u);
    const std::string url = net->url(0);
    // A raw "#" would begin the fragment, which is not sent to a server, and everything after it
    // would be lost.
    EXPECT_EQ(url.find('#'), std::string::npos) << url;
    // "&" becomes %26, "=" %3D, "#" %23 and the space %20, so the stored texts stay inside their
    // own parameters and cannot add a second prefix or v_no.
    EXPECT_NE(url.find("&install_date=2024-05-06%26prefix%3DEvil%23x&prefix=Bad%26v_no%3D9%20cut&rnd="),
              std::string::npos)
        << url;
}

// The domain is set here, so it is the platform that stops the sending. The queue must still
// drain, or it would grow for as long as the game runs.
TEST(MyAnalytics, OffThePhonesNothingLeavesButEveryEventCompletesAtOnce) {
    TestRuntime rt;
    OnDevice desktop(rt, "Windows", "Windows 10");
    FakeNet net;
    BareMain main("api.test", std::make_unique<BaseSharedObject>());
    MyAnalytics a;
    EXPECT_FALSE(a.isProduction());
    a.sendEventUnique("StageClear-001");
    a.sendEvent("After-001");
    rt.frame();
    // One frame took up the first event and finished it, with no reply to wait for.
    EXPECT_FALSE(a.currentSendingEvent().has_value());
    rt.frame();
    EXPECT_TRUE(a.waitingQueue().empty());
    EXPECT_TRUE(net->sent.empty()) << "a server host alone does not make the desktop send";
    // The unique event counts as sent although no request was made. The plain After-001 leaves no
    // trace.
    EXPECT_EQ(main->so->data.get(MyAnalytics::SENT_KEY).asText(), "StageClear-001");
}

// The stored form marks the kind with its first character: none for a plain event, "*" for a
// unique one, "#" for a stage event. In "#F001C" the F gives First, the digits the number and the
// C Clear; a B gives Begin.
TEST(MyAnalytics, StoredItemsKeepTheirKindAndStageNamesTheirShortForm) {
    const std::tuple<std::string, std::string, bool, bool> items[] = {
        {"After-001", "After-001", false, false},
        {"*Hint-002", "Hint-002", true, false},
        {"#F001C", "Stage-First-001-Clear", false, true},
        {"#F002B", "Stage-First-002-Begin", false, true},
    };
    for (const auto& [text, name, unique, stage] : items) {
        const MyAnalyticsEvent e = MyAnalyticsEvent::fromText(text);
        EXPECT_EQ(e.eventName, name);
        EXPECT_EQ(e.isUnique, unique);
        EXPECT_EQ(e.isStageEvent, stage);
        // The text must come back unchanged, since a queue is saved and read again at each suspend
        // and restart.
        EXPECT_EQ(e.toText(), text);
    }
    EXPECT_EQ(SysUtil::numberedName("Stage", 7, 3), "Stage-007");
    // The width is a minimum: 7 is padded to 007, while 1234 keeps all four digits.
    EXPECT_EQ(SysUtil::numberedName("Stage", 1234, 3), "Stage-1234");
}

TEST(SysUtil, ServerPagesCarryTheirQueriesAndTheContactPageKeepsOneUserId) {
    struct Version {
        // The "~" is there for the contact page, whose escaping turns it into %7E.
        std::string was = std::exchange(MainShori::vNo, "1.0~3");
        ~Version() { MainShori::vNo = was; }
    } version;
    TestRuntime rt;
    BareMain main("api.test", std::make_unique<BaseSharedObject>());
    EXPECT_EQ(SysUtil::reviewUrl(), "https://api.test/api_v1/review.php?app_id=194");
    EXPECT_EQ(SysUtil::lineFriendUrl(), "https://api.test/bv-friend?194-banner");

    const std::string contact = SysUtil::contactUrl();
    const std::string page =
        "https://api.test/api_v1/toiawase.php?app_name=%E3%83%A8%E3%83%AB%E3%83%86%E3%83%9F%E3%82%A2";
    const std::string head = page + "&app_ver=1.0%7E3&bv_user_id=";
    // An ASSERT, because substr(head.size()) below throws when the URL is shorter than the head.
    ASSERT_EQ(contact.substr(0, head.size()), head) << "UTF-8 bytes and \"~\" escaped";
    const std::string id = contact.substr(head.size());
    EXPECT_EQ(id.size(), 16u);
    // The cast is needed because isalpha() is undefined for negative char values.
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }));
    EXPECT_EQ(main->so->data.get("bv_user_id").asText(), id);
    EXPECT_EQ(SysUtil::contactUrl(), contact) << "the stored id is sent again";

    MainShori::vNo = "1.0.3";
    // These signs pass into the URL as they are: @ * _ + - . and /. An id already in the store is
    // used unaltered, whatever its length, and is not replaced by a new one.
    main->so->data.set("bv_user_id", "ab@c*d_e+f-g.h/i");
    EXPECT_EQ(SysUtil::contactUrl(), page + "&app_ver=1.0.3&bv_user_id=ab@c*d_e+f-g.h/i");
}

// Requests 0 to 2 are install reports, of which only the last is delivered; 3 and 4 are activity
// reports. The labels in the store decide which kind is due, and they move only after a delivery,
// so a failed report is made again by the next call.
TEST(MyDB, InstallOnceThenOneActivityReportADayRecordedOnlyWhenDelivered) {
    TestRuntime rt;
    FakeNet net;
    BareMain main("api.test", std::make_unique<BaseSharedObject>());
    auto& data = main->so->data;
    MyDB db;
    const std::string today = MyDB::dateLabel(rt.runtime().wallClockMs());

    db._install(*main->so);
    db._install(*main->so);  // in flight: the second call sends nothing
    ASSERT_EQ(net->sent.size(), 1u);
    const std::string& ini = net->url(0);
    // rfind() with position 0 tests for a prefix without searching the rest.
    EXPECT_EQ(ini.rfind("https://api.test/install/mirel_install.php?ram=", 0), 0u);
    EXPECT_NE(ini.find("&os=2&mode=ini&app_id=194"), std::string::npos);
    // The install day is not known until this very report is delivered, so it cannot be part of
    // it.
    EXPECT_EQ(ini.find("install_date"), std::string::npos);
    net->fail(0);
    EXPECT_FALSE(data.has("install"));

    db._install(*main->so);
    rt.wait(MyDB::TIMEOUT_MS);  // silence for 30 s is a failure too
    EXPECT_FALSE(net->sent[1]->live);
    EXPECT_FALSE(data.has("install"));

    db._install(*main->so);
    // The body is not looked at; a completed request with a good status is enough.
    net->reply(2, "whatever");
    EXPECT_EQ(data.get("install").asInt(), 1);
    EXPECT_EQ(data.get("install_date_label").asText(), today);
    // The install also counts as the activity of its day, so the call below has nothing to send.
    EXPECT_EQ(data.get("active_label").asText(), today);
    db._install(*main->so);  // the same day: nothing
    EXPECT_EQ(net->sent.size(), 3u);

    // A later day, with "install" read back as text; an error status is not a delivery.
    data.set("install", "1");
    data.set("install_date_label", "2020-01-02");
    data.set("active_label", "2020-01-02");
    db._install(*main->so);
    ASSERT_EQ(net->sent.size(), 4u);
    EXPECT_NE(net->url(3).find("&mode=act&app_id=194&install_date=2020-01-02"), std::string::npos);
    net->reply(3, "", 500);
    // The old label stays after the status 500, and that is what makes the next call try again.
    EXPECT_EQ(data.get("active_label").asText(), "2020-01-02");
    db._install(*main->so);
    net->reply(4, "");
    EXPECT_EQ(data.get("active_label").asText(), today);
    // An activity report moves only the active label. The install day stays what it was on the
    // first day.
    EXPECT_EQ(data.get("install_date_label").asText(), "2020-01-02");

    data.set("active_label", "2020-01-02");
    data.set("install_date_label", "");
    db._install(*main->so);  // no install day known: nothing to report
    EXPECT_EQ(net->sent.size(), 5u);
}

TEST(NoServerHost, TheWholeGameSendsNothingAndMarksNothingDelivered) {
    // Created before the app, so that requests made while the app starts would be recorded too.
    FakeNet net;
    apptest::HeadlessApp app;
    Main& main = app.runner->main();
    // The test means something only without a host, so it stops here if the configuration supplies
    // one.
    ASSERT_TRUE(main.domain.empty());
    SysUtil::sendEvent("After-001");
    SysUtil::sendEventUnique("StageClear-001");
    SysUtil::openContact();
    SysUtil::openReview();
    main.mainShori->optIn->call();
    apptest::stepFrames(app.runner->runtime(), *app.host, 90);
    // Takes the app through suspend and resume as well, where stored queues are written and
    // reports could start.
    MainShori::instance()->deactivate(false);
    MainShori::instance()->activate(false);
    apptest::stepFrames(app.runner->runtime(), *app.host, 10);
    EXPECT_TRUE(net->sent.empty());
    // With no delivery the install must remain open. A label set here would keep the report from
    // being made once a host is configured.
    EXPECT_FALSE(main.so->data.has("install"));
    EXPECT_FALSE(main.so->data.has("active_label"));
}
