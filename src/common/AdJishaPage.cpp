/*
 * Loads a page into a web view, judges the result and moves the view between its rectangle and a
 * parking place off-screen. A subclass's _start either shows a page that is already loaded or
 * calls loadFresh; the view's events then lead through onComplete to settleLoad, or to onError,
 * and the owner hears of the outcome by callback. ngFlg_ is 0 after a good load, 1 after a failed
 * one and 99 when nothing is known. startFlg_ says whether the page is wanted, compFlg_ whether
 * the current load has finished well.
 */
#include "common/AdJishaPage.h"

#include <exception>

#include "Main.h"
#include "runtime/Runtime.h"
#include "runtime/WebView.h"
#include "system/Ad/NativeWebViewPackage.h"
#include "system/MainShori.h"

AdJishaPage::AdJishaPage(Owner owner, std::string type, double parkY)
    : owner_(std::move(owner)), type_(std::move(type)), parkY_(parkY) {}

AdJishaPage::~AdJishaPage() { _deleteWebView(); }

bool AdJishaPage::titleFails(const std::string& title) {
    // A case-sensitive search anywhere in the title, so a title such as "Notice" also counts as
    // failed.
    return title.empty() || title.find("404") != std::string::npos || title.find("Not") != std::string::npos ||
           title.find("ページが") != std::string::npos;
}

std::string AdJishaPage::urlHost(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto start = scheme + 3;
    // The authority is cut out before the search for '@', because a path or query may hold that
    // sign too.
    const auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed IPv6 address contains colons, so it is handled before the port is cut:
    // "[::1]:80" gives "[::1]". Without a closing bracket the result is empty.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        authority = close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    } else if (const auto colon = authority.find(':'); colon != std::string::npos) {
        authority.erase(colon);
    }
    for (char& c : authority)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // One final dot is dropped, so "ab.cd." and "ab.cd" compare as equal.
    if (!authority.empty() && authority.back() == '.') authority.pop_back();
    return authority;
}

bool AdJishaPage::onClickHost(const std::string& url, const std::string& clickHost) {
    if (clickHost.empty()) return false;
    const std::string host = urlHost(url);
    // A dummy scheme lets the setting pass through urlHost too, so both sides are normalised alike
    // before they are compared.
    const std::string click = urlHost("x://" + clickHost);
    if (host.empty() || click.empty()) return false;
    if (host == click) return true;
    // The character before the suffix must be a dot: for "bc.de", "a.bc.de" matches and "xabc.de"
    // does not. The size test comes first, since the unsigned subtractions would wrap on a shorter
    // host.
    return host.size() > click.size() + 1 && host.compare(host.size() - click.size(), click.size(), click) == 0 &&
           host[host.size() - click.size() - 1] == '.';
}

bool AdJishaPage::opensOutside(const std::string& current, const std::string& target) const {
    // Without the suffix, find gives npos and base is the whole address.
    const std::string base = current.substr(0, current.find("&xram="));
    Main* m = Main::getInstance();
    const std::string clickHost = m != nullptr ? m->settings.clickHost : "";
    if (onClickHost(target, clickHost)) return false;
    // Our own packaged pages always open inside.
    if (target.rfind("app:", 0) == 0) return false;
    // Only a link followed from the finished page we loaded ourselves goes outside. Redirects
    // during loading, a reload, and moves from any other page stay in the view.
    return base == adUrl_ && current == adUrl_ram && compFlg_ == 1 && target != current && target != base;
}

void AdJishaPage::ensureWebView() {
    if (webView_) return;
    webView_ = std::make_unique<NativeWebViewPackage>();
    webView_->setType(type_);
    onComplete_ = webView_->addEventListener("complete", [this](rt::LocationChangeEvent*) { onComplete(); });
    onChanging_ = webView_->addEventListener("locationChanging", [this](rt::LocationChangeEvent* e) {
        if (e != nullptr) onLocationChanging(*e);
    });
    onError_ = webView_->addEventListener("error", [this](rt::LocationChangeEvent*) { onError(); });
}

void AdJishaPage::_deleteWebView() {
    // The listeners go first, so that stopping and disposing of the view cannot call back into
    // this object.
    onComplete_.reset();
    onChanging_.reset();
    onError_.reset();
    if (webView_) {
        webView_->stop();
        webView_->dispose();
        webView_.reset();
    }
}

void AdJishaPage::park() {
    // The fallback of 600 x 500 gives the view a real size when it is parked before _set has
    // supplied one.
    if (webView_) webView_->viewPort({0, parkY_, double(adW > 0 ? adW : 600), double(adH > 0 ? adH : 500)});
}

void AdJishaPage::place() {
    if (webView_) webView_->viewPort(pageRect());
}

void AdJishaPage::show() {
    place();
    if (owner_.complete) owner_.complete();
}

void AdJishaPage::settleLoad() {
    if (titleFails(webView_->title())) {
        ngFlg_ = 1;
        park();
        if (owner_.error) owner_.error();
        return;
    }
    ngFlg_ = 0;
    compFlg_ = 1;
    // A good load that ends while the page is stopped only records its flags, and the view stays
    // where it is.
    if (startFlg_ == 1) show();
}

void AdJishaPage::loadFresh() {
    const int ram = rt::hasRuntime() ? rt::runtime().randomInt(1, 1000) : 1;
    // opensOutside looks for the same "&xram=" text and compares with adUrl_ram, so the suffix
    // must be changed in both places.
    adUrl_ram = adUrl_ + "&xram=" + std::to_string(ram);
    compFlg_ = 0;
    try {
        webView_->loadURL(adUrl_ram);
    } catch (const std::exception&) {
        if (owner_.error) owner_.error();
        park();
        // Set after the owner's callback, because an owner that calls _stop on the full-screen
        // page puts 99 here. Ending at 1 makes AdZengamen::onComplete ignore a late completion.
        ngFlg_ = 1;
    }
}

void AdJishaPage::onError() {
    ngFlg_ = 1;
    park();
    if (owner_.error) owner_.error();
}

void AdJishaPage::onLocationChanging(rt::LocationChangeEvent& e) {
    if (!webView_) return;
    if (!opensOutside(webView_->location(), e.location)) return;
    // Cancelled first; without a runtime the move is still stopped, but no browser opens.
    e.preventDefault();
    if (rt::hasRuntime()) rt::runtime().host().openUrl(e.location);
}

// --- the wall

namespace {
std::string pageBase(const std::string& host, const std::string& path, const std::string& packaged) {
    // Ends in '?', so the first parameter is added without '&'. An empty host with "wall.html"
    // gives "app:/web/wall.html?".
    return host.empty() ? "app:/web/" + packaged + "?" : "https://" + host + path + "?";
}
}  // namespace

AdAppJisha::AdAppJisha(Owner owner, const std::string& host, int appId, const std::string& vNo, int displayHeight)
    : AdJishaPage(std::move(owner), NativeWebViewPackage::TYPE_WALL, -2000) {
    adUrl_ = pageBase(host, "/prof/index_ver3.php", "wall.html") + "app_id=" + std::to_string(appId) + "&v_no=" + vNo +
             "&width=620&height=" + std::to_string(displayHeight - 120) +
             "&runtimeVer=" + std::to_string(MainShori::runtimeVer) + "&platform=native";
    ensureWebView();
}

// Only stores the rectangle, so it must run before _start; until then pageRect is empty.
void AdAppJisha::_set(int x, int y, int w, int h) {
    adX = x;
    adY = y;
    adW = w;
    adH = h;
}

void AdAppJisha::_start() {
    startFlg_ = 1;
    ensureWebView();
    // The wall is loaded again only when the last result was not good; otherwise the view that was
    // kept is simply put back.
    if (ngFlg_ == 0) {
        show();
        return;
    }
    loadFresh();
}

void AdAppJisha::onComplete() { settleLoad(); }

void AdAppJisha::_stop() {
    // ngFlg_ and compFlg_ keep their values, which is what lets the next _start show the wall
    // without loading.
    startFlg_ = 0;
    if (webView_) webView_->viewPort({double(adX), -2000, double(adW), double(adH)});
}

// --- the full-screen page

AdZengamen::AdZengamen(Owner owner, const std::string& host, int appId, const std::string& vNo, int displayHeight,
                       int displayWidth)
    : AdJishaPage(std::move(owner), NativeWebViewPackage::TYPE_ZENGAMEN, -1000), hasHost_(!host.empty()) {
    adUrl_ = pageBase(host, "/app_cm/300x250_disp_ver2.php", "zengamen.html") + "app_id=" + std::to_string(appId) +
             "&d_h=" + std::to_string(displayHeight) + "&d_w=" + std::to_string(displayWidth) + "&v_no=" + vNo +
             "&runtimeVer=" + std::to_string(MainShori::runtimeVer) + "&platform=native";
}

void AdZengamen::_set(int valueX, int valueY) {
    adX = valueX;
    adY = valueY;
    adW = 480;
    adH = 400;
    ensureWebView();
    park();
}

void AdZengamen::_start() {
    ensureWebView();
    startFlg_ = 1;
    if (compFlg_ == 1) {
        show();
        return;
    }
    loadFresh();
}

void AdZengamen::onComplete() {
    // The failure is already known, so a completion that follows it is neither judged nor reported
    // again.
    if (ngFlg_ == 1) {
        park();
        return;
    }
    settleLoad();
}

void AdZengamen::_stop() {
    // Unlike the wall, this page forgets its result, so the next _start loads it afresh.
    ngFlg_ = 99;
    compFlg_ = 0;
    startFlg_ = 0;
    if (webView_) webView_->viewPort({double(adX), -2000, double(adW), double(adH)});
}
