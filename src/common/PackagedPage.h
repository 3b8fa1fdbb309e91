#pragma once
// A short page from the app package, shown over the game in a web view: what a link of
// the game shows when this build has no server to send it to (the review, the official
// account, the contact form and the privacy policy). A backdrop keeps taps from the game
// beneath while it is up, and a tap on it closes the page. A link to a web address opens in
// the browser; every other link on these pages closes the page.

#include <memory>
#include <string>

#include "runtime/Display.h"
#include "runtime/Handle.h"

class NativeWebViewPackage;

class PackagedPage {
public:
    // The page's place on the design stage.
    static constexpr double X = 40, Y = 330, W = 560, H = 460;

    // Opens `page` (a file name under the package's web pages), replacing an open one.
    static void open(const std::string& page);
    static void close();
    // The page that is up, or null.
    [[nodiscard]] static PackagedPage* current();

    explicit PackagedPage(const std::string& page);
    ~PackagedPage();
    PackagedPage(const PackagedPage&) = delete;
    PackagedPage& operator=(const PackagedPage&) = delete;

    [[nodiscard]] NativeWebViewPackage& webView() const { return *view_; }
    [[nodiscard]] const rt::ContainerPtr& backdrop() const { return backdrop_; }

private:
    std::unique_ptr<NativeWebViewPackage> view_;
    rt::ContainerPtr backdrop_;
    rt::Handle changing_, backdropTap_;
};
