/*
 * Turns a page's HTML into display objects: litehtml parses it and lays it out, and Page, its
 * container, answers the drawing calls by adding shapes, bitmaps and text fields to the view. An
 * address enters at navigate, which reads the package or asks the fetcher; a body that arrives
 * goes to show, which builds a new Page, and then to redraw. A tap runs the other way, through the
 * engine to on_anchor_click, a posted requestChange and back to navigate. Replacing generation_
 * cancels what is still under way, because pending callbacks hold only a weak pointer to it.
 */
#include "runtime/WebView.h"

#include <litehtml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Files.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "runtime/Text.h"
#include "runtime/TextContent.h"

namespace rt {

namespace {

// A function-local static is built on first use, so a fetcher can be set whatever order other
// statics start in.
WebView::Fetch& fetcher() {
    static WebView::Fetch f;
    return f;
}

// The engine's defaults: what a browser does before a page's own style.
constexpr const char* kMasterCss = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav, main { display: block; }
head, script, style, title, link, meta { display: none; }
li { display: list-item; }
body { margin: 8px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
p, ul, ol { margin: 1em 0; }
ul, ol { padding-left: 40px; }
b, strong { font-weight: bold; }
a { color: #0000ee; text-decoration: underline; }
img { display: inline-block; }
br { display: block; }
table { display: table; } tr { display: table-row; } td, th { display: table-cell; }
)";

Color toColor(const litehtml::web_color& c) { return Color{c.red, c.green, c.blue, c.alpha}; }

bool isAbsolute(const std::string& url) { return url.rfind("app:", 0) == 0 || url.find("://") != std::string::npos; }

// With the base "app:/web/a/index.html?x=1", "b.png" becomes "app:/web/a/b.png" and "/img/b.png"
// becomes "app:/img/b.png". An empty or absolute href comes back unchanged, and dots such as "../"
// are kept as written.
std::string resolve(const std::string& base, const std::string& href) {
    if (href.empty() || isAbsolute(href)) return href;
    std::string dir = base.substr(0, base.find_first_of("?#"));
    if (href.front() == '/') {
        const auto scheme = dir.find("://");
        // Adding 3 steps over "://", so the slash found is the one that ends the host. Without
        // one, find gives npos and substr keeps the whole address.
        if (scheme != std::string::npos) return dir.substr(0, dir.find('/', scheme + 3)) + href;
        return "app:" + href;
    }
    const auto slash = dir.rfind('/');
    return (slash == std::string::npos ? std::string() : dir.substr(0, slash + 1)) + href;
}

// Zero is in none of these ranges, which lets withJapaneseBreaks use it for "no character before
// this one".
bool isJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Japanese typesetting keeps these with the character before them...
bool staysWithPrevious(char32_t c) {
    static const std::u32string marks =
        U"、。，．・：；？！ー〜…‥）」』】〉》〕］｝〗〙ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ";
    return marks.find(c) != std::u32string::npos;
}

// ...and these with the character after them.
bool staysWithNext(char32_t c) {
    static const std::u32string marks = U"（「『【〈《〔［｛〖〘";
    return marks.find(c) != std::u32string::npos;
}

// The engine breaks lines only at white space and around ideographs, so a run of kana
// wider than the page would overflow its edge and be cut off there. An empty <wbr>
// between two Japanese characters gives it a place to break. Tags, comments and the
// text of title, style and script elements are left as they are.
std::string withJapaneseBreaks(const std::string& html) {
    std::string out;
    out.reserve(html.size() + html.size() / 2);
    char32_t previous = 0;
    std::size_t i = 0;
    while (i < html.size()) {
        const char ch = html[i];
        if (ch == '<') {
            // Forgetting the last character at a tag means that no break goes between two
            // characters with mark-up between them.
            previous = 0;
            std::size_t end;
            if (html.compare(i, 4, "<!--") == 0) {
                end = html.find("-->", i + 4);
                end = end == std::string::npos ? html.size() : end + 3;
            } else {
                end = html.find('>', i);
                end = end == std::string::npos ? html.size() : end + 1;
                // Only letters are read, so a closing tag, whose first character is a slash, gets
                // an empty name and is copied like other tags.
                std::size_t n = i + 1;
                while (n < end && std::isalpha(static_cast<unsigned char>(html[n]))) ++n;
                std::string name = html.substr(i + 1, n - i - 1);
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (name == "title" || name == "style" || name == "script") {
                    const std::string close = "</" + name;
                    std::size_t at = end;
                    // Looks for the closing tag in any mix of case. Some other "</" inside a
                    // script is stepped over by two characters and the search goes on.
                    while (at < html.size()) {
                        at = html.find("</", at);
                        if (at == std::string::npos) break;
                        std::string tag = html.substr(at, close.size());
                        for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                        if (tag == close) break;
                        at += 2;
                    }
                    // Stops in front of the closing tag, which the next round copies as an
                    // ordinary tag. If it is never closed, the rest of the page is copied
                    // untouched.
                    end = at == std::string::npos ? html.size() : at;
                }
            }
            out.append(html, i, end - i);
            i = end;
            continue;
        }
        const auto lead = static_cast<unsigned char>(ch);
        // The lead byte gives the length of the UTF-8 sequence: あ starts with 0xE3, so 3 bytes.
        // The min below keeps a sequence cut off by the end of the page from reading past it.
        const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view bytes(html.data() + i, std::min(len, html.size() - i));
        const std::u32string decoded = text::decode(bytes);
        // Bytes that do not decode to exactly one character count as not Japanese, but are still
        // copied.
        const char32_t c = decoded.size() == 1 ? decoded[0] : 0;
        // In "です。" a break goes between で and す but not before the full stop, and none follows an
        // opening bracket such as 「.
        if (isJapanese(previous) && isJapanese(c) && !staysWithPrevious(c) && !staysWithNext(previous)) out += "<wbr>";
        out += bytes;
        previous = c;
        i += bytes.size();
    }
    return out;
}

// The beginning of a long page, cut before a tag so that no tag or character is split.
std::string beginningOf(const std::string& html, std::size_t most) {
    if (html.size() <= most) return html;
    // A tag that starts exactly at the limit also serves, since the cut leaves it out.
    std::size_t cut = html.rfind('<', most);
    if (cut == std::string::npos || cut == 0) {
        // With no tag to cut at, the limit is moved back over continuation bytes. If a three-byte
        // character fills bytes 9 to 11 and the limit is 10, the cut lands on 9 and the character
        // is dropped whole.
        cut = most;
        while (cut > 0 && (static_cast<unsigned char>(html[cut]) & 0xC0) == 0x80) --cut;
    }
    return html.substr(0, cut);
}

}  // namespace

// One fetcher serves all views, and navigate looks it up at each load. Setting an empty function
// brings back the error event for network addresses.
void WebView::setFetcher(Fetch fetch) { fetcher() = std::move(fetch); }

// The page: the engine's document and the container through which it measures and draws.
struct WebView::Page final : litehtml::document_container {
    WebView& owner;
    litehtml::context context;
    // Declared after context, so it is released before the context it was created with.
    litehtml::document::ptr doc;
    // Handles given to the engine are positions in this list plus one, so entries must not be
    // removed or reordered while the document lives.
    std::vector<TextFormat> fonts;
    std::string baseUrl;
    struct Link {
        Rect box;
        std::string text;
    };
    std::vector<Link> links;
    std::string text;

    // The document is created against this context, so the default styles have to be in it before
    // show parses a page.
    explicit Page(WebView& o) : owner(o) { context.load_master_stylesheet(kMasterCss); }

    // Keeps only the size and whether the weight is at least 600, so 700 is bold and 500 is not.
    // The face, slant and decoration are dropped, which leaves a link marked by its colour and not
    // by an underline.
    litehtml::uint_ptr create_font(const char*, int size, int weight, litehtml::font_style, unsigned int,
                                   litehtml::font_metrics* fm) override {
        TextFormat f;
        f.size = size;
        f.bold = weight >= 600;
        const auto m = Fonts::measure("x", f);
        if (fm != nullptr) {
            fm->ascent = static_cast<int>(std::lround(m.ascent));
            fm->descent = static_cast<int>(std::lround(m.descent));
            // When no line height was measured, 1.3 times the size stands in: 26 for a size of 20.
            fm->height = static_cast<int>(std::lround(m.lineHeight > 0 ? m.lineHeight : size * 1.3));
            fm->x_height = size / 2;
            fm->draw_spaces = true;
        }
        fonts.push_back(f);
        // The size after the push is the new index plus one, so the first font gets handle 1 and 0
        // never names a font.
        return fonts.size();
    }
    // Fonts stay until the Page goes, because erasing one would shift the handles after it.
    void delete_font(litehtml::uint_ptr) override {}
    [[nodiscard]] const TextFormat& font(litehtml::uint_ptr h) const {
        static const TextFormat fallback;
        return h >= 1 && h <= fonts.size() ? fonts[h - 1] : fallback;
    }
    int text_width(const char* t, litehtml::uint_ptr h) override {
        // Rounded up, so that 10.2 becomes 11 and the engine never reserves less than the measured
        // width.
        return static_cast<int>(std::ceil(Fonts::measure(t, font(h)).width));
    }
    void draw_text(litehtml::uint_ptr, const char* t, litehtml::uint_ptr h, litehtml::web_color color,
                   const litehtml::position& pos) override {
        const std::string s = t;
        // A run of spaces needs no field, but it must reach the plain text or words would join up
        // in pageText.
        if (s.find_first_not_of(' ') == std::string::npos) {
            text += s;
            return;
        }
        auto field = std::make_shared<TextField>();
        TextFormat f = font(h);
        f.color = toColor(color);
        field->setDefaultFormat(f);
        // Slack beyond the engine's box, for text that comes out larger than measured: an 80 by 24
        // box at size 20 gives a field of 100 by 28.
        field->setFieldSize(pos.width + f.size, pos.height + 4);
        field->setPosition(pos.x, pos.y);
        // The engine finds links from the tap's position, so the fields need no pointer events of
        // their own.
        field->setMouseEnabled(false);
        field->setText(s);
        owner.view_->addChild(field);
        text += s;
    }
    // Multiplying first matters in whole numbers: 12 * 96 / 72 is 16, while 96 / 72 alone would be
    // 1.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 24; }
    const char* get_default_font_name() const override { return "_ゴシック"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& m) override {
        auto s = std::make_shared<Shape>();
        // A dot half as wide as the marker box but at least 4, centred in it; a corner radius of d
        // / 2 makes it round. A box 10 wide gets a dot of 5, set in by 2.5. The marker's type is
        // not looked at.
        const double d = std::max(4, m.pos.width / 2);
        s->fillRect({m.pos.x + (m.pos.width - d) / 2.0, m.pos.y + (m.pos.height - d) / 2.0, d, d}, toColor(m.color),
                    d / 2);
        owner.view_->addChild(s);
    }
    BitmapDataPtr image(const std::string& src) const {
        if (!hasRuntime()) return nullptr;
        const std::string url = resolve(baseUrl, src);
        // Pictures come from the package only; one with another address is treated as not there.
        if (url.rfind("app:", 0) != 0) return nullptr;
        // Dropping the five characters of "app:/" leaves a relative path. Joining one that starts
        // with a slash would replace the package directory instead of extending it.
        return BitmapData::loadPng((runtime().library().appDir() / url.substr(5)).string());
    }
    // Nothing to do ahead of time, since image() loads when a size or a drawing is asked for.
    void load_image(const char*, const char*, bool) override {}
    void get_image_size(const char* src, const char*, litehtml::size& sz) override {
        if (auto img = image(src)) {
            sz.width = img->width();
            sz.height = img->height();
        }
    }
    // The colour is added before the picture, so the picture lies on top. The top left radius is
    // used for the whole box, and the picture is placed once, without repeats.
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
        const auto& b = bg.clip_box;
        if (bg.color.alpha > 0) {
            auto s = std::make_shared<Shape>();
            s->fillRect({double(b.x), double(b.y), double(b.width), double(b.height)}, toColor(bg.color),
                        bg.border_radius.top_left_x);
            owner.view_->addChild(s);
        }
        if (!bg.image.empty())
            if (auto img = image(bg.image)) {
                auto bmp = std::make_shared<Bitmap>(img);
                bmp->setPosition(bg.position_x, bg.position_y);
                bmp->setWidth(bg.image_size.width > 0 ? bg.image_size.width : img->width());
                bmp->setHeight(bg.image_size.height > 0 ? bg.image_size.height : img->height());
                owner.view_->addChild(bmp);
            }
    }
    // Each side is a filled strip inside the box: with y 10, height 30 and a bottom border of 2,
    // the strip starts at 38. The upright sides are filled last and so cover the corners.
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& br, const litehtml::position& p, bool) override {
        auto s = std::make_shared<Shape>();
        const double x = p.x, y = p.y, w = p.width, h = p.height;
        if (br.top.width > 0) s->fillRect({x, y, w, double(br.top.width)}, toColor(br.top.color));
        if (br.bottom.width > 0)
            s->fillRect({x, y + h - br.bottom.width, w, double(br.bottom.width)}, toColor(br.bottom.color));
        if (br.left.width > 0) s->fillRect({x, y, double(br.left.width), h}, toColor(br.left.color));
        if (br.right.width > 0)
            s->fillRect({x + w - br.right.width, y, double(br.right.width), h}, toColor(br.right.color));
        // An element without borders would otherwise add an empty shape to the view.
        if (!s->fills().empty()) owner.view_->addChild(s);
    }
    void set_caption(const char* caption) override { owner.title_ = caption; }
    // A relative base is taken against the page's own address, which show sets before parsing.
    void set_base_url(const char* base) override { baseUrl = resolve(baseUrl, base); }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char* url, const litehtml::element::ptr&) override {
        const std::string target = resolve(baseUrl, url);
        // Followed after the engine's own handling of the release has finished.
        postToLoop([weak = std::weak_ptr<int>(owner.generation_), this, target] {
            if (!weak.expired()) owner.requestChange(target);
        });
    }
    void set_cursor(const char*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    // The style text is left empty, so linked and imported sheets have no effect; the master sheet
    // and the page's own styles do.
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    // Clips asked for by the page are ignored. Drawing is cut only by the view's own clip
    // rectangle.
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client.x = client.y = 0;
        client.width = static_cast<int>(owner.port_.width);
        client.height = static_cast<int>(owner.port_.height);
    }
    std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null tells the engine to make its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = static_cast<int>(owner.port_.width);
        media.height = media.device_height = static_cast<int>(owner.port_.height);
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "ja";
        culture = "JP";
    }

    // Collects where each link's text was drawn, for the finger to find.
    void collectLinks(const litehtml::element::ptr& el) {
        if (!el) return;
        if (std::string(el->get_tagName()) == "a") {
            std::string t;
            el->get_text(t);
            const auto p = el->get_placement();
            // Links are stored in document order, which decides the one linkBounds finds first.
            links.push_back({{double(p.x), double(p.y), double(p.width), double(p.height)}, t});
        }
        for (int i = 0; i < static_cast<int>(el->get_children_count()); ++i) collectLinks(el->get_child(i));
    }
};

WebView::WebView() : view_(std::make_shared<Container>()), generation_(std::make_shared<int>(0)) {
    view_->setName("WebView");
    // A transparent area gives taps a target where the page has drawn nothing. Its size here is a
    // placeholder that setViewPort replaces.
    auto area = std::make_shared<Shape>();
    area->fillRect({0, 0, 1, 1}, Color{0, 0, 0, 0});
    view_->setHitArea(area);
    tap_ = view_->on(PointerEventType::Up, [this](PointerEvent& e) { tap(e.localIn(*view_)); });
    // The size equals port_, so nothing counts as resized; the call sets the clip and grows the
    // hit area to the default 600 by 500.
    setViewPort(port_);
}

WebView::~WebView() { dispose(); }

void WebView::setViewPort(Rect r) {
    // Compared before port_ is overwritten. A mere move keeps the layout, while a new size needs
    // the lines broken again.
    const bool resized = r.width != port_.width || r.height != port_.height;
    port_ = r;
    view_->setPosition(r.x, r.y);
    view_->setClipRect(Rect{0, 0, r.width, r.height});
    if (auto area = std::dynamic_pointer_cast<Shape>(view_->hitArea())) {
        area->clear();
        area->fillRect({0, 0, r.width, r.height}, Color{0, 0, 0, 0});
    }
    if (resized && page_) redraw();
}

void WebView::setVisible(bool v) { view_->setVisible(v); }

// With false, a load asked for by the program neither consults the changing listeners nor fires
// the location change event.
void WebView::loadURL(const std::string& url) { navigate(url, false); }

void WebView::navigate(const std::string& url, bool fromLink) {
    // The address changes at once and stays even if the load fails, while the old page remains on
    // view until show replaces it.
    location_ = url;
    generation_ = std::make_shared<int>(0);
    std::weak_ptr<int> weak = generation_;
    auto deliver = [this, weak, url, fromLink](std::optional<std::string> body, const std::string& error) {
        // A load overtaken by a later one, by stop or by dispose ends here without an event, and
        // before this is touched.
        if (weak.expired()) return;
        if (!body) {
            error_.dispatch(error.empty() ? "読み込めません: " + url : error);
            return;
        }
        show(*body, url);
        // Both events come after show, so listeners already see the new title and layout.
        if (fromLink) change_.dispatch();
        complete_.dispatch();
    };
    if (url.rfind("app:", 0) == 0) {
        // For "app:/web/a.html?x=1" the question mark is at 15, so 11 characters are kept from 4
        // on: "/web/a.html".
        const std::string path = url.substr(
            4, url.find_first_of("?#") == std::string::npos ? std::string::npos : url.find_first_of("?#") - 4);
        // A page of the package, and only of the package: no way up and out of it.
        const auto first = path.find_first_not_of('/');
        const std::filesystem::path relative =
            std::filesystem::path(first == std::string::npos ? std::string() : path.substr(first)).lexically_normal();
        // Normalising moves any ".." that is left over to the front, so checking the first part is
        // enough: "web/../../x" becomes "../x" and is refused.
        if (relative.empty() || relative.begin()->string() == "..") {
            // Posted, so that the error event comes after loadURL has returned and not from inside
            // it.
            postToLoop([deliver, url] { deliver(std::nullopt, "ページがありません: " + url); });
            return;
        }
        const auto file = hasRuntime() ? runtime().library().appDir() / relative : relative;
        files::readTextAsync(file, [deliver, url](std::optional<std::string> text) {
            const bool found = text.has_value();
            deliver(std::move(text), found ? "" : "ページがありません: " + url);
        });
        return;
    }
    if (!fetcher()) {
        postToLoop([deliver, url] { deliver(std::nullopt, "ネットワークを使えません: " + url); });
        return;
    }
    fetcher()(url, deliver);
}

// Works at once: the complete event fires before this returns, so listeners must be added first.
// The new generation also drops a load still under way.
void WebView::loadString(const std::string& html, const std::string& url) {
    location_ = url;
    generation_ = std::make_shared<int>(0);
    show(html, url);
    complete_.dispatch();
}

void WebView::show(const std::string& html, const std::string& url) {
    location_ = url;
    // A page without a title would otherwise keep the last one's.
    title_.clear();
    page_ = std::make_unique<Page>(*this);
    page_->baseUrl = url;
    // The view does not scroll, so only a page's beginning is ever seen, and laying out
    // the whole of a long one would hold the frame for as long as it takes.
    const std::string laidOut = withJapaneseBreaks(beginningOf(html, MAX_LAYOUT_BYTES));
    // Parsing already calls back into the Page, for a base address or a title for example, so
    // baseUrl must be set by now. The Page owns the document and so outlives it.
    page_->doc = litehtml::document::createFromUTF8(laidOut.c_str(), page_.get(), &page_->context);
    redraw();
}

void WebView::redraw() {
    view_->removeAllChildren();
    if (!page_ || !page_->doc) return;
    // Drawing appends to the text and to the links, so both start empty or a redraw would double
    // them.
    page_->text.clear();
    page_->links.clear();
    page_->doc->render(static_cast<int>(port_.width));
    litehtml::position clip(0, 0, static_cast<int>(port_.width), static_cast<int>(port_.height));
    page_->doc->draw(0, 0, 0, &clip);
    // Placements exist only after render. The whole tree is walked, so links below the port are
    // listed too.
    page_->collectLinks(page_->doc->root());
}

// No event is sent; the page on view and location_ stay as they are.
void WebView::stop() { generation_ = std::make_shared<int>(0); }

void WebView::tap(Point p) {
    if (!page_ || !page_->doc) return;
    litehtml::position::vector boxes;
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    // The engine takes a press and a release on the same element as a click, so both are sent for
    // the one release. The page does not scroll, hence the same point serves as document and
    // client position, and the boxes to repaint are not used.
    page_->doc->on_lbutton_down(x, y, x, y, boxes);
    page_->doc->on_lbutton_up(x, y, x, y, boxes);
}

void WebView::requestChange(const std::string& url) {
    LocationChangeEvent e{url};
    // Listeners share this one event by reference, so a cancel by one of them is seen below. When
    // cancelled, location_ and the page stay untouched.
    changing_.dispatch(e);
    if (!e.canceled) navigate(url, true);
}

std::optional<Rect> WebView::linkBounds(const std::string& text) const {
    if (!page_) return std::nullopt;
    for (const auto& l : page_->links)
        if (l.text.find(text) != std::string::npos) return l.box;
    return std::nullopt;
}

std::string WebView::pageText() const { return page_ ? page_->text : std::string(); }

// May run twice, by the owner and again from the destructor. The tap handler goes first, and
// generation_ is replaced before the Page is freed, so that callbacks waiting in the loop find
// their weak pointer expired.
void WebView::dispose() {
    tap_.reset();
    generation_ = std::make_shared<int>(0);
    page_.reset();
    if (view_) {
        view_->removeAllChildren();
        view_->removeFromParent();
    }
}

}  // namespace rt
