#pragma once
// The page objects of the two own-company screens: each builds its page address, loads
// it into its web view, decides whether the page failed (by its title), places the view
// on the page's rectangle or parks it off-screen, and sends the page's links to the
// system browser. Without a server host the wall shows a short page from the package.

#include <functional>
#include <memory>
#include <string>

#include "runtime/Geometry.h"
#include "runtime/Handle.h"

class NativeWebViewPackage;
namespace rt {
struct LocationChangeEvent;
}

class AdJishaPage {
public:
    struct Owner {
        std::function<void()> complete, error;
    };
    virtual ~AdJishaPage();

    // A completed page whose title is empty or holds "404", "Not" or "ページが" has failed.
    [[nodiscard]] static bool titleFails(const std::string& title);
    // The host of an absolute URL, lower-cased, without user, port, path, query or
    // fragment; empty when the URL names none.
    [[nodiscard]] static std::string urlHost(const std::string& url);
    // Whether `url`'s host is `clickHost` or a subdomain of it.
    [[nodiscard]] static bool onClickHost(const std::string& url, const std::string& clickHost);
    // The link rule: true when the change to `target` must be cancelled and opened outside.
    [[nodiscard]] bool opensOutside(const std::string& current, const std::string& target) const;

    virtual void _start() = 0;
    virtual void _stop() = 0;
    void _deleteWebView();

    [[nodiscard]] const std::string& adUrl() const { return adUrl_; }
    [[nodiscard]] int ngFlg() const { return ngFlg_; }
    [[nodiscard]] int startFlg() const { return startFlg_; }
    [[nodiscard]] int compFlg() const { return compFlg_; }
    [[nodiscard]] rt::Rect pageRect() const { return {double(adX), double(adY), double(adW), double(adH)}; }
    [[nodiscard]] NativeWebViewPackage* webView() const { return webView_.get(); }

protected:
    AdJishaPage(Owner owner, std::string type, double parkY);
    void ensureWebView();
    void park();
    void place();
    // Places the view and tells the owner the page is up.
    void show();
    // A completed load: a failed page is parked and reported, a good one shown if started.
    void settleLoad();
    // Loads the address with a fresh random suffix; a load that throws counts as an error.
    void loadFresh();
    virtual void onComplete() = 0;
    void onError();
    void onLocationChanging(rt::LocationChangeEvent& e);

    Owner owner_;
    std::string type_;
    double parkY_;
    std::unique_ptr<NativeWebViewPackage> webView_;
    rt::Handle onComplete_, onChanging_, onError_;
    std::string adUrl_, adUrl_ram;
    int ngFlg_ = 99;
    int adX = 0, adY = 0, adW = 0, adH = 0;
    int startFlg_ = 0;
    int compFlg_ = 0;
};

// The recommended-apps wall.
class AdAppJisha : public AdJishaPage {
public:
    AdAppJisha(Owner owner, const std::string& host, int appId, const std::string& vNo, int displayHeight);
    void _set(int x, int y, int w, int h);
    void _start() override;
    void _stop() override;

private:
    void onComplete() override;
};

// The full-screen page (480 x 400).
class AdZengamen : public AdJishaPage {
public:
    AdZengamen(Owner owner, const std::string& host, int appId, const std::string& vNo, int displayHeight,
               int displayWidth);
    void _set(int valueX, int valueY);
    void _start() override;
    void _stop() override;
    [[nodiscard]] bool hasHost() const { return hasHost_; }

private:
    void onComplete() override;
    bool hasHost_;
};
