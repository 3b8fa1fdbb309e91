/*
 * Places a native web view over the game by turning stage rectangles into screen pixels. The
 * constructor starts the view parked, viewPort() either parks it or converts the rectangle with
 * toScreen() from a fresh currentScreen(), and dispose() ends its life. After that the pointer is
 * null and the calls become no-ops or return empty values. An ad view also gives way to the ad
 * facade's own full-screen pages.
 */
#include "system/Ad/NativeWebViewPackage.h"

#include <cmath>

#include "Main.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/AdManager.h"
#include "system/MainShori.h"

namespace {
// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

rt::Rect NativeWebViewPackage::toScreen(const rt::Rect& r, const Screen& s) {
    // Wide means extra room at the sides with the height fully used, so the height sets the scale;
    // otherwise the width does. With 640x1280 visible on a 1280x2560 screen, k is 2 and iOS shifts
    // y by (1280 - 1120) / 2 * 2 = 160 pixels.
    const bool wide = s.displayW != s.stageW && s.displayH == s.stageH;
    const double k = wide ? s.resY / s.displayH : s.resX / s.displayW;
    rt::Rect out{0, 0, r.width * k, r.height * k};
    if (s.android) {
        if (wide) {
            out.y = r.y * k;
            out.x = r.x * k + (s.pixelW - s.stageW * s.resY / s.stageH) / 2;
        } else {
            out.x = r.x * k;
            out.y = r.y * k + (s.pixelH - s.stageH * s.resX / s.stageW) / 2;
        }
        return out;
    }
    out.x = r.x * k;
    out.y = r.y * k + (s.resY - s.displayH * k) / 2;
    if (wide) {
        out.x += roundHalfUp((s.displayW - s.stageW) / 2 * k);
    } else {
        double offset = (s.displayH - s.stageH) / 2 * k;
        // Screens taller than 2:1 with a dpi under 400 get one more stage unit, added before
        // rounding so that the sum is rounded once.
        if (s.resY / s.resX > 2 && s.dpi < 400) offset += k;
        out.y += roundHalfUp(offset);
    }
    return out;
}

NativeWebViewPackage::Screen NativeWebViewPackage::currentScreen() {
    // Without a Main or a runtime the defaults of Screen stay, so the divisions in toScreen()
    // still have a nonzero display size.
    Screen s;
    if (Main* m = Main::getInstance()) {
        s.displayW = m->displayWidth;
        s.displayH = m->displayHeight;
    }
    s.resX = MainShori::screenResolutionX;
    s.resY = MainShori::screenResolutionY;
    s.pixelW = MainShori::STAGE_WIDTH;
    s.pixelH = MainShori::STAGE_HEIGHT;
    if (rt::hasRuntime()) {
        const rt::DeviceInfo device = rt::runtime().host().device();
        s.android = device.manufacturer.find("Android") != std::string::npos;
        s.dpi = device.dpi;
    }
    return s;
}

NativeWebViewPackage::NativeWebViewPackage() : webview(std::make_unique<rt::WebView>()) {
    isAndroid = currentScreen().android;
    webview->setViewPort({-2000, -2000, 600, 500});
    if (isAndroid) webview->setVisible(false);
    // The view lies above the stage, where nothing of the game draws over it.
    if (rt::hasRuntime()) rt::runtime().stage().overlay()->addChild(webview->view());
}

NativeWebViewPackage::~NativeWebViewPackage() { dispose(); }

void NativeWebViewPackage::viewPort(const rt::Rect& r) {
    if (!webview) return;
    // A negative y is a parking request and goes through unscaled; converting it could add a
    // centring offset and bring the view back into sight.
    if (r.y < 0) {
        if (isAndroid) webview->setVisible(false);
        webview->setViewPort(r);
        return;
    }
    if (view_type == TYPE_AD) {
        Main* m = Main::getInstance();
        AdManager* ad = m != nullptr ? m->adManager.get() : nullptr;
        // The request is not stored, so the caller must call viewPort() again once the covering
        // page has gone.
        if (ad != nullptr && (ad->_is_disp_interAdMC() || ad->_is_disp_jishaWall() || ad->_is_disp_jishaZengamen())) {
            if (isAndroid) {
                webview->setVisible(false);
                return;
            }
            rt::Rect parked = toScreen(r, currentScreen());
            parked.y = -2000;
            webview->setViewPort(parked);
            return;
        }
    }
    if (isAndroid) webview->setVisible(true);
    webview->setViewPort(toScreen(r, currentScreen()));
}

void NativeWebViewPackage::loadURL(const std::string& url) {
    nativeUrl = url;
    if (webview) webview->loadURL(url);
}

void NativeWebViewPackage::stop() {
    if (webview) webview->stop();
}

std::string NativeWebViewPackage::title() const { return webview ? webview->title() : ""; }
std::string NativeWebViewPackage::location() const { return webview ? webview->location() : ""; }

rt::Handle NativeWebViewPackage::addEventListener(const std::string& type,
                                                  const std::function<void(rt::LocationChangeEvent*)>& fn) {
    // Just "locationChanging" passes an event; the other listeners receive nullptr and must not
    // dereference it. An unknown name yields an empty handle.
    if (!webview) return {};
    if (type == "complete") return webview->onComplete([fn] { fn(nullptr); });
    if (type == "locationChange") return webview->onLocationChange([fn] { fn(nullptr); });
    if (type == "locationChanging") return webview->onLocationChanging([fn](rt::LocationChangeEvent& e) { fn(&e); });
    if (type == "error") return webview->onError([fn](const std::string&) { fn(nullptr); });
    return {};
}

void NativeWebViewPackage::dispose() {
    if (!webview) return;
    webview->setVisible(false);
    webview->dispose();
    webview.reset();
}
