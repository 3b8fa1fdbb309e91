#pragma once
// One native web view for the own-company pages. Callers give rectangles in stage
// coordinates of the design stage; the adapter turns them into screen pixels, which is
// the part that needed thought: the stage is fitted to screens of other shapes, and
// Android and iOS place native views differently. A view parked at a negative y is
// off-screen (and, on Android, invisible).

#include <functional>
#include <memory>
#include <string>

#include "runtime/Geometry.h"
#include "runtime/Handle.h"
#include "runtime/WebView.h"

class NativeWebViewPackage {
public:
    inline static const std::string TYPE_AD = "ad";
    inline static const std::string TYPE_ZENGAMEN = "zengamen";
    inline static const std::string TYPE_WALL = "wall";
    inline static const std::string TYPE_ADHOUCHI = "ad_houchi";

    // The screen facts the conversion reads.
    struct Screen {
        double stageW = 640, stageH = 1120;      // the design stage
        double displayW = 640, displayH = 1120;  // the visible area, stage units
        double resX = 640, resY = 1120;          // the screen, pixels
        double pixelW = 640, pixelH = 1120;      // the stage before scaling, device pixels
        double dpi = 160;
        bool android = false;
    };
    [[nodiscard]] static rt::Rect toScreen(const rt::Rect& stageRect, const Screen& s);
    [[nodiscard]] static Screen currentScreen();

    NativeWebViewPackage();
    ~NativeWebViewPackage();

    void setType(const std::string& type) { view_type = type; }
    [[nodiscard]] const std::string& type() const { return view_type; }
    void viewPort(const rt::Rect& stageRect);
    void loadURL(const std::string& url);
    void stop();
    [[nodiscard]] std::string title() const;
    [[nodiscard]] std::string location() const;

    // Event names: "complete", "locationChange", "locationChanging", "error".
    [[nodiscard]] rt::Handle addEventListener(const std::string& type,
                                              const std::function<void(rt::LocationChangeEvent*)>& fn);
    void dispose();

    [[nodiscard]] rt::WebView* webView() const { return webview.get(); }

private:
    std::unique_ptr<rt::WebView> webview;
    std::string nativeUrl;
    std::string view_type = TYPE_AD;
    bool isAndroid = false;
};
