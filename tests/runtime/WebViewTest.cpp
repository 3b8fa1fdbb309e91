// The web view on the packaged wall page: layout, link taps and a cancelled change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Text.h"
#include "runtime/WebView.h"
#include "support/TestRuntime.h"
#include "system/Ad/NativeWebViewPackage.h"

namespace {

// Members are built in this order and destroyed in reverse: the runtime must exist before the view
// and outlast it, and the log must outlast the handles whose listeners write to it. The member rt
// does not get in the way of rt::WebView, since a name before :: is looked up among namespaces and
// types only.
struct Web : ::testing::Test {
    TestRuntime rt;
    rt::WebView view;
    std::vector<std::string> log;
    rt::Handle c = view.onComplete([this] { log.push_back("complete " + view.title()); });
    rt::Handle e = view.onError([this](const std::string&) { log.push_back("error"); });
    rt::Handle lc = view.onLocationChange([this] { log.push_back("change"); });

    // Lets the runtime work through what a load or a tap has left pending, so call it before
    // reading the log or the location.
    void settle() {
        for (int i = 0; i < 5; ++i) rt.wait(5);
    }
    // Taps the middle of the link's box. A failed ASSERT leaves this helper alone, not the test
    // that called it, and needs a void return type.
    void tapLink(const std::string& text) {
        auto box = view.linkBounds(text);
        ASSERT_TRUE(box) << text;
        view.tap({box->x + box->width / 2, box->y + box->height / 2});
        settle();
    }
};

TEST_F(Web, PackagedWallLaysOutItsTextInsideTheViewPort) {
    view.setViewPort({10, 108, 620, 1000});
    view.loadURL("app:/web/wall.html?app_id=194&xram=5");
    settle();
    // A single entry: loadURL reports no location change, and the title is already set when the
    // complete event runs. The query after the file name does not keep the page from being found.
    ASSERT_EQ(log, (std::vector<std::string>{"complete おすすめアプリ"}));
    EXPECT_NE(view.pageText().find("よるの店から"), std::string::npos);
    // Measured in the view's own coordinates, so the view port's offset of (10, 108) plays no
    // part.
    const rt::Rect bounds = view.view()->getBounds(view.view().get());
    EXPECT_GT(bounds.height, 100);
    EXPECT_LE(bounds.width, 620 + 1);
    for (const rt::DisplayPtr& child : view.view()->children()) {
        // Children that are not text fields are passed over; the right edge of each text run must
        // stay within the page width.
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(child)) {
            EXPECT_LE(field->x() + field->textWidth(), 620) << field->text() << " runs past the edge";
        }
    }
    auto link = view.linkBounds("このページについて");
    ASSERT_TRUE(link);
    EXPECT_GT(link->y, 100) << "below the heading and the paragraphs";
}

TEST_F(Web, LinkTapNavigatesUnlessAListenerCancelsIt) {
    view.setViewPort({0, 0, 620, 1000});
    view.loadURL("app:/web/wall.html");
    settle();
    std::vector<std::string> asked;
    bool cancel = true;
    // Runs before the page changes, so the location still holds the old address and preventDefault
    // can keep it there.
    rt::Handle h = view.onLocationChanging([&](rt::LocationChangeEvent& ev) {
        asked.push_back(ev.location);
        if (cancel) ev.preventDefault();
    });
    tapLink("このページについて");
    EXPECT_EQ(asked, (std::vector<std::string>{"app:/web/about.html"}));
    EXPECT_EQ(view.location(), "app:/web/wall.html") << "cancelled: the page stays";
    cancel = false;
    tapLink("このページについて");
    EXPECT_EQ(view.location(), "app:/web/about.html");
    // The title of the page reached is the same as the text of the link.
    EXPECT_EQ(log.back(), "complete このページについて");
    // The location change is reported before the new page is complete.
    EXPECT_EQ(log[log.size() - 2], "change");
}

TEST_F(Web, AKanaRunWiderThanThePageBreaksInsideItAndLosesNothingAtTheEdge) {
    // Wider than the page at this size, the run once overflowed the right edge and its
    // last word was cut off before the line break.
    const std::string paragraph = "ネットワークにつながっていないため、おすすめのアプリは表示できません。";
    view.setViewPort({0, 0, 400, 600});
    view.loadString(
        "<html><head><title>かなのページ</title></head><body style=\"margin:0; font-size:26px\">"
        "<p style=\"margin:0 24px\">" +
            paragraph + "</p></body></html>",
        "app:/web/test.html");
    // Read without settling first: loadString has laid the page out by the time it returns.
    EXPECT_EQ(view.title(), "かなのページ") << "the title is left as written";
    // The runs are joined without line breaks, so equality shows that wrapping neither dropped nor
    // repeated a character.
    EXPECT_EQ(view.pageText(), paragraph) << "every character drawn, in order";
    int lineStarts = 0;
    for (const rt::DisplayPtr& child : view.view()->children()) {
        auto field = std::dynamic_pointer_cast<rt::TextField>(child);
        if (!field) continue;
        // The right margin starts at 400 - 24 = 376, with one unit of slack.
        EXPECT_LE(field->x() + field->textWidth(), 400 - 24 + 1) << field->text();
        // A line begins at the left margin of 24; a field further right continues a line and may
        // start with any character.
        if (field->x() > 24.5) continue;
        ++lineStarts;
        // Both marks take three bytes in UTF-8, so the first three bytes are one whole character
        // to compare.
        const std::string first = field->text().substr(0, 3);
        EXPECT_NE(first, "、") << "a comma never begins a line";
        EXPECT_NE(first, "。");
    }
    // Shows that the paragraph did wrap, without which the checks on line starts would prove
    // little.
    EXPECT_GE(lineStarts, 2);
}

TEST_F(Web, MissingPagesAndOutsideAddressesEndInTheErrorEvent) {
    view.loadURL("app:/web/none.html");
    settle();
    view.loadURL("https://example.invalid/page");
    settle();
    // The package's pages only: nothing above it, and no empty or bare address.
    for (const char* outside : {"app:/../mirel-app.xml.bak", "app:web/../../etc/hostname", "app:", "app:///"}) {
        view.loadURL(outside);
        settle();
    }
    // Two pages above and four addresses in the loop, one error for each and no complete event
    // among them.
    EXPECT_EQ(log, (std::vector<std::string>{"error", "error", "error", "error", "error", "error"}));
}

TEST(WebViewPackage, StageRectanglesBecomeScreenPixelsByTheDisplayShape) {
    using S = NativeWebViewPackage::Screen;
    struct Case {
        const char* what;
        S s;
        rt::Rect expect;
    };
    // Here 640 units span 1170 pixels, a scale of 1.828125. The visible height of 1386 is 266 more
    // than the stage, which puts 133 units above it.
    S tallIos{640, 1120, 640, 1386, 1170, 2532, 1170, 2532, 460, false};
    S tallIosLowDpi = tallIos;
    // At the lower dpi the expected offset grows by one scaled unit before rounding: 243.14 gives
    // 243 pixels, and 244.97 gives 245.
    tallIosLowDpi.dpi = 326;
    // Wider than the stage instead: 840 - 640 leaves 100 units on each side, so the offset goes to
    // x, 183 pixels after rounding.
    S tablet{640, 1120, 840, 1120, 1536, 2048, 1536, 2048, 264, false};
    S exactAndroid{640, 1120, 640, 1120, 1080, 1890, 1080, 1920, 420, true};
    const double k1 = 1170.0 / 640;
    const double k2 = 2048.0 / 1120;
    const double k3 = 1080.0 / 640;
    // Slightly negative here: 1386 units come to 2533.78 pixels on a screen of 2532, so the fit is
    // about -0.89.
    const double fit = (2532 - 1386 * k1) / 2;  // the display's fit into the screen
    const std::vector<Case> cases = {
        {"tall iOS", tallIos, {10 * k1, 20 * k1 + fit + std::floor(133 * k1 + 0.5), 100 * k1, 50 * k1}},
        {"tall iOS, low dpi",
         tallIosLowDpi,
         {10 * k1, 20 * k1 + fit + std::floor(133 * k1 + k1 + 0.5), 100 * k1, 50 * k1}},
        {"tablet", tablet, {10 * k2 + std::floor(100 * k2 + 0.5), 20 * k2, 100 * k2, 50 * k2}},
        {"stage-shaped Android", exactAndroid, {10 * k3, 20 * k3 + (1920 - 1890) / 2.0, 100 * k3, 50 * k3}},
    };
    for (const auto& c : cases) {
        // One stage rectangle for all the cases, so the results differ by the screen alone.
        const rt::Rect r = NativeWebViewPackage::toScreen({10, 20, 100, 50}, c.s);
        EXPECT_NEAR(r.x, c.expect.x, 1e-6) << c.what;
        EXPECT_NEAR(r.y, c.expect.y, 1e-6) << c.what;
        EXPECT_NEAR(r.width, c.expect.width, 1e-6) << c.what;
        EXPECT_NEAR(r.height, c.expect.height, 1e-6) << c.what;
    }
}

}  // namespace
