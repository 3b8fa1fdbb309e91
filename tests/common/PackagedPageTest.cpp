// The links that need a server, in a build without one: each shows its short page from
// the package over the game, which its close link takes away again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/PackagedPage.h"
#include "runtime/Stage.h"
#include "runtime/WebView.h"
#include "support/FakeHttp.h"
#include "support/TestRuntime.h"
#include "system/Ad/NativeWebViewPackage.h"
#include "system/Utils/SysUtil.h"

// One runtime serves all four links, so each pass must leave the stage as it found it for the next
// one to start clean.
TEST(PackagedPage, EachServerLinkShowsItsOwnPageWithoutAHostAndItsLinkOrTheBackdropClosesIt) {
    TestRuntime rt;
    testsupport::BareMain main("");
    const std::pair<std::function<void()>, const char*> links[] = {
        {SysUtil::openReview, "review.html"},
        {SysUtil::openLineFriend, "official.html"},
        {SysUtil::openContact, "contact.html"},
        {SysUtil::openPrivacyPolicy, "privacy.html"},
    };
    for (const auto& [open, page] : links) {
        SCOPED_TRACE(page);
        // The layer count is taken before the link opens, so the check after closing proves that
        // the page took away every layer it added and did not merely reset current().
        const auto layers = rt.stage().overlay()->numChildren();
        open();
        for (int i = 0; i < 5; ++i) rt.wait(5);
        PackagedPage* shown = PackagedPage::current();
        ASSERT_NE(shown, nullptr);
        rt::WebView& view = *shown->webView().webView();
        EXPECT_EQ(view.location(), std::string("app:/web/") + page);
        EXPECT_FALSE(view.title().empty()) << "the page was found and laid out";
        EXPECT_GE(view.viewPort().y, 0) << "on screen";
        EXPECT_EQ(shown->backdrop()->parent(), rt.stage().overlay().get()) << "taps stay off the game";
        EXPECT_TRUE(rt.host().openedUrls().empty()) << "nothing for the browser";

        // The close link is found by its visible label. The tap goes to the middle of its bounds,
        // so it holds wherever the layout puts the link, but a changed label in the page stops the
        // test here.
        const auto close = view.linkBounds("閉じる");
        ASSERT_TRUE(close);
        view.tap({close->x + close->width / 2, close->y + close->height / 2});
        for (int i = 0; i < 5; ++i) rt.wait(5);
        EXPECT_EQ(PackagedPage::current(), nullptr);
        EXPECT_EQ(rt.stage().overlay()->numChildren(), layers);
    }
    // A tap beside the page, on the backdrop, closes it too.
    SysUtil::openReview();
    for (int i = 0; i < 5; ++i) rt.wait(5);
    ASSERT_NE(PackagedPage::current(), nullptr);
    // Half of PackagedPage::Y lies between the top of the stage and the top of the page, so the
    // press lands on the backdrop and not on the page.
    rt.press(320, PackagedPage::Y / 2);
    rt.release(320, PackagedPage::Y / 2);
    for (int i = 0; i < 5; ++i) rt.wait(5);
    EXPECT_EQ(PackagedPage::current(), nullptr);
}
