// The settings file and the analytics event names.
#include <gtest/gtest.h>

#include "system/AppRunner.h"
#include "system/Utils/SysUtil.h"

TEST(Settings, ReadsTheKnownKeysAndNamesTheLineOfAnUnknownOne) {
    const AppSettings s = parseAppSettings(
        "domain: api.example.test\npush_domain: push.example.test\nca_file: /tmp/ca.pem\n"
        "tenjin_api_key: k\nprivacy_url: https://example.test/p\nclick_host: c\n",
        "s.yaml");
    EXPECT_EQ(s.domain, "api.example.test");
    EXPECT_EQ(s.push_domain, "push.example.test");
    EXPECT_EQ(s.caFile, "/tmp/ca.pem");
    EXPECT_EQ(s.tenjinApiKey, "k");
    EXPECT_EQ(s.privacyUrl, "https://example.test/p");
    EXPECT_EQ(s.clickHost, "c");
    // Empty text is accepted and leaves the domain empty instead of throwing.
    EXPECT_EQ(parseAppSettings("", "e.yaml").domain, "");

    // Each message starts with the file name passed in and the line at fault: "domian" stands on
    // the second line, hence s.yaml:2.
    const std::pair<const char*, const char*> bad[] = {
        {"domain: a\ndomian: b\n", "s.yaml:2: unknown setting \"domian\""},
        {"- a\n", "s.yaml:1: the settings must be a map of keys"},
        {"domain: [a, b]\n", "s.yaml:1: \"domain\" must be a text"},
    };
    for (const auto& [text, message] : bad) {
        try {
            parseAppSettings(text, "s.yaml");
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the remaining texts.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// Underscores become dashes, so After_001 goes out as After-001. A space or Japanese letters drop
// the whole name, giving an empty string, not a shortened one.
TEST(SysUtil, EventNamesAreSentWithDashesOrDropped) {
    const std::pair<const char*, const char*> cases[] = {
        {"StageClear-001", "StageClear-001"},
        {"After_001", "After-001"},
        {"IS_Warp_x", "IS-Warp-x"},
        {"bad name", ""},
        {"クリア", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SysUtil::eventNameForSending(in), out) << in;
}
