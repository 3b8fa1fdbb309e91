// Log line formats, the debug switch, the sink, and the store operations of services.
#include <gtest/gtest.h>

#include "Main.h"
#include "app/AppFixture.h"
#include "corvex/core/BaseClass.h"
#include "corvex/core/BaseClipClass.h"
#include "corvex/core/IFLogger.h"
#include "system/BaseSharedObject.h"
#include "system/SystemBaseClass.h"

namespace {

// Records each call as one string of level, name and text, so a single comparison covers the
// level, the wording and the order. The four levelled calls read the name straight from the
// optional, so a caller has to supply one.
struct Sink : IFLogger {
    std::vector<std::string> got;
    void log(const std::string& t, const std::string& n, const std::optional<std::string>&) override {
        got.push_back("log " + n + " " + t);
    }
    void debug(const std::string& t, const std::optional<std::string>& n) override {
        got.push_back("debug " + *n + " " + t);
    }
    void info(const std::string& t, const std::optional<std::string>& n) override {
        got.push_back("info " + *n + " " + t);
    }
    void warning(const std::string& t, const std::optional<std::string>& n) override {
        got.push_back("warning " + *n + " " + t);
    }
    void error(const std::string& t, const std::optional<std::string>& n) override {
        got.push_back("error " + *n + " " + t);
    }
};

// Lifts the log methods to public so that the tests can call them from outside.
struct Service : BaseClass {
    using BaseClass::BaseClass;
    using BaseClass::logDebug, BaseClass::logError, BaseClass::logInfo, BaseClass::logWarning;
};

struct ClipService : BaseClipClass {
    using BaseClipClass::BaseClipClass;
    using BaseClipClass::logInfo;
};

// Gives the store operations public access under a fixed service name.
struct StoreService : SystemBaseClass {
    StoreService() : SystemBaseClass("StoreService") {}
    using SystemBaseClass::flushDB, SystemBaseClass::getFromDB, SystemBaseClass::setForDB;
};

// Counts flushes and keeps what each one saw.
struct CountingStore : BaseSharedObject {
    int flushes = 0;
    // Reports success without writing anywhere; the values stay in `data`, where the test can read
    // them.
    bool flush() override {
        ++flushes;
        return true;
    }
};

TEST(Log, EachLevelWritesOneLineInItsForm) {
    auto sink = std::make_shared<Sink>();
    Service s("MyShare", false, sink);
    // The capture has to begin before the first log call, or that line would miss the comparison.
    apptest::StderrCapture err;
    s.logInfo("a() @ 情報");
    s.logWarning("b() @ 注意");
    s.logError("c() @ 失敗");
    s.logDebug("hidden");
    Service("").logInfo("");
    EXPECT_EQ(err.take(),
              "[MyShare] a() @ 情報\n"
              "[MyShare] <WARNING> b() @ 注意\n"
              "[MyShare] <ERROR> c() @ 失敗\n"
              "[] \n");
    // The sink gets the bare text: the level is told by the method called, and the <WARNING> and
    // <ERROR> marks belong to the stderr form alone. The line from the nameless service is absent
    // because that service was built without a sink.
    EXPECT_EQ(sink->got, (std::vector<std::string>{"info MyShare a() @ 情報", "warning MyShare b() @ 注意",
                                                   "error MyShare c() @ 失敗"}));
}

TEST(Log, DebugLinesTakeTheInfoFormOnlyWhileSwitchedOn) {
    auto sink = std::make_shared<Sink>();
    Service s("SinsaCheckApi", false, sink);
    apptest::StderrCapture err;
    s.logDebug("off");
    s.setDebugLogEnabled();
    s.logDebug("on");
    // Both state changes write a line of their own besides flipping isActive, which is why the
    // expected output holds three lines for one logged text.
    s.onDeactivate();
    EXPECT_FALSE(s.isActive);
    s.onActivate();
    EXPECT_TRUE(s.isActive);
    s.setDebugLogDisabled();
    s.logDebug("off again");
    EXPECT_EQ(err.take(), "[SinsaCheckApi] on\n[SinsaCheckApi] onDeactivate()\n[SinsaCheckApi] onActivate()\n");
    // The first entry is "on", which also proves that the earlier "off" never reached the sink.
    EXPECT_EQ(sink->got.front(), "info SinsaCheckApi on") << "a debug line reaches the sink through info";
}

TEST(Log, AClipWritesUnderItsDisplayName) {
    ClipService c("DataIkouPop");
    apptest::StderrCapture err;
    c.logInfo("show() @ x");
    // The name is read at each log call and not fixed at construction, so a rename shows from the
    // next line on.
    c.setName("Renamed");
    c.logInfo("y");
    EXPECT_EQ(err.take(), "[DataIkouPop] show() @ x\n[Renamed] y\n");
}

TEST(SystemBaseClass, StoreReadsDefaultOnlyForAbsentOrNullAndFlushesOnRequest) {
    auto main = Main::create({});
    auto store = std::make_unique<CountingStore>();
    // The reference is taken before the move, which leaves `store` empty. The object lives on,
    // owned by main->so, and must not be used after Main lets it go.
    CountingStore& so = *store;
    main->so = std::move(store);
    StoreService s;
    so.data.set("zero", 0);
    so.data.set("null", StoreValue(Null{}));
    EXPECT_EQ(s.getFromDB("absent", 5).asInt(), 5);
    EXPECT_EQ(s.getFromDB("null", 5).asInt(), 5);
    EXPECT_TRUE(s.getFromDB("zero", 5).isNumber());
    // A stored 0 comes back as 0 and not as the default 5: the test for a missing value is absence
    // or null, not falsehood.
    EXPECT_EQ(s.getFromDB("zero", 5).asInt(), 0);
    s.setForDB("k", "v");
    // Without the third argument the value is readable at once but nothing is flushed; passing
    // true flushes exactly once.
    EXPECT_EQ(so.flushes, 0);
    EXPECT_EQ(so.data.get("k").asText(), "v");
    s.setForDB("k", "w", true);
    EXPECT_EQ(so.flushes, 1);
}

}  // namespace
