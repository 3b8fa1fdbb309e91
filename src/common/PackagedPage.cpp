/*
 * Holds at most one page in a process-wide slot and shows it as a web view above a dimming
 * backdrop on the stage overlay. open empties the slot and fills it again, while a tap on the
 * backdrop or a link that is no web address ends in close, which posts the reset when there is a
 * runtime.
 */
#include "common/PackagedPage.h"

#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/WebView.h"
#include "system/Ad/NativeWebViewPackage.h"

namespace {

std::unique_ptr<PackagedPage>& single() {
    static std::unique_ptr<PackagedPage> p;
    return p;
}

bool webAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

void PackagedPage::open(const std::string& page) {
    // The old page is destroyed before the new one is built, so the slot's views never overlap.
    single().reset();
    if (!rt::hasRuntime()) return;
    single() = std::make_unique<PackagedPage>(page);
}

void PackagedPage::close() {
    // The close comes from the view's own link handler: let it return before the view goes.
    if (!single()) return;
    if (rt::hasRuntime())
        rt::runtime().post([] { single().reset(); });
    else
        single().reset();
}

PackagedPage* PackagedPage::current() { return single().get(); }

PackagedPage::PackagedPage(const std::string& page) {
    rt::Stage& stage = rt::runtime().stage();
    backdrop_ = std::make_shared<rt::Container>();
    auto shade = std::make_shared<rt::Shape>();
    // The shade reaches 400 units past the stage on each side.
    shade->fillRect({-400, -400, rt::Stage::kWidth + 800.0, rt::Stage::kHeight + 800.0}, rt::Color::rgb(0x120e22, 160));
    backdrop_->addChild(shade);
    backdropTap_ = backdrop_->on(rt::PointerEventType::Up, [](rt::PointerEvent&) { close(); });
    stage.overlay()->addChild(backdrop_);

    view_ = std::make_unique<NativeWebViewPackage>();
    view_->setType(NativeWebViewPackage::TYPE_ZENGAMEN);
    changing_ = view_->addEventListener("locationChanging", [](rt::LocationChangeEvent* e) {
        if (e == nullptr) return;
        // Each navigation is cancelled here, web addresses included, so the view itself stays on
        // its page.
        e->preventDefault();
        if (webAddress(e->location)) {
            rt::runtime().host().openUrl(e->location);
            return;
        }
        close();
    });
    view_->viewPort({X, Y, W, H});
    view_->loadURL("app:/web/" + page);
}

PackagedPage::~PackagedPage() {
    changing_.reset();
    backdropTap_.reset();
    if (view_) view_->dispose();
    if (backdrop_) backdrop_->removeFromParent();
}
