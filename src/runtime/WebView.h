#pragma once
// A web page shown in a rectangle above the stage: the platform's web view, drawn with
// our own display tree (text fields, shapes and pictures) from a small HTML and CSS
// layout engine. No scripts run. Pages come from the app package ("app:/web/...") or,
// for other addresses, from a fetcher the program installs; with none installed such a
// load ends in the error event. A tap on a link first asks the location-changing
// listeners, which may cancel it; otherwise the view follows it.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Display.h"
#include "runtime/Handle.h"

namespace rt {

struct LocationChangeEvent {
    std::string location;  // the address about to be loaded
    bool canceled = false;
    void preventDefault() { canceled = true; }
};

class WebView {
public:
    // Delivers a page's text, or nullopt with a reason.
    using FetchDone = std::function<void(std::optional<std::string> body, const std::string& error)>;
    using Fetch = std::function<void(const std::string& url, FetchDone done)>;
    static void setFetcher(Fetch fetch);
    // The longest page a fetcher hands over; a longer answer is a failed load.
    static constexpr std::size_t MAX_PAGE_BYTES = 256u << 10;
    // The most of a page that is laid out: its beginning, which fills the port many times
    // over, in well under a frame.
    static constexpr std::size_t MAX_LAYOUT_BYTES = 8u << 10;

    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // The page's display object; the owner puts it on the overlay (or anywhere).
    [[nodiscard]] const ContainerPtr& view() const { return view_; }
    void setViewPort(Rect r);
    [[nodiscard]] Rect viewPort() const { return port_; }
    void setVisible(bool v);

    void loadURL(const std::string& url);
    // Shows the mark-up as if it had been loaded from `url`.
    void loadString(const std::string& html, const std::string& url);
    void stop();
    [[nodiscard]] const std::string& title() const { return title_; }
    [[nodiscard]] const std::string& location() const { return location_; }

    [[nodiscard]] Handle onComplete(std::function<void()> fn) { return complete_.add(std::move(fn)); }
    [[nodiscard]] Handle onLocationChange(std::function<void()> fn) { return change_.add(std::move(fn)); }
    [[nodiscard]] Handle onLocationChanging(std::function<void(LocationChangeEvent&)> fn) {
        return changing_.add(std::move(fn));
    }
    [[nodiscard]] Handle onError(std::function<void(const std::string&)> fn) { return error_.add(std::move(fn)); }

    // A tap at a point of the page (view coordinates), as the finger's release.
    void tap(Point local);
    // Where the link with that text sits, in view coordinates; nullopt when none.
    [[nodiscard]] std::optional<Rect> linkBounds(const std::string& text) const;
    // Plain text of the laid-out page, in drawing order.
    [[nodiscard]] std::string pageText() const;
    void dispose();

private:
    struct Page;
    void navigate(const std::string& url, bool fromLink);
    void show(const std::string& html, const std::string& url);
    void redraw();
    void requestChange(const std::string& url);

    ContainerPtr view_;
    Rect port_{0, 0, 600, 500};
    std::string title_, location_;
    std::unique_ptr<Page> page_;
    std::shared_ptr<int> generation_;  // a load in flight delivers only to its own generation
    Handle tap_;
    CallbackList<> complete_, change_;
    CallbackList<LocationChangeEvent&> changing_;
    CallbackList<const std::string&> error_;
};

}  // namespace rt
