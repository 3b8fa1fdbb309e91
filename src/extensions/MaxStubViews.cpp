/*
 * Builds the three dummy ad views from two shared helpers, one for centred text lines and one for
 * picture faces with a flat rectangle to fall back on. The video page turns a press on one of its
 * buttons into two flags and hands them to the callback set for that showing, which is then used
 * up. The rectangle only draws itself. The banner keeps a layout number that a tap moves on and a
 * repeating timer picks at random; a tap also stops that timer. Handlers and timer call back into
 * their view, so dispose drops them before it empties the container.
 */
#include "extensions/MaxStubViews.h"

#include <cmath>

#include "runtime/Library.h"
#include "runtime/Runtime.h"

namespace {
constexpr rt::Color kPaper = rt::Color::rgb(0xfff8ec);
constexpr rt::Color kBrass = rt::Color::rgb(0xc9a45c);
constexpr rt::Color kBrassLight = rt::Color::rgb(0xe8cd8e);
constexpr rt::Color kNight = rt::Color::rgb(0x262040);
constexpr rt::Color kOutline = rt::Color::rgb(0x3a2b35);
}  // namespace

namespace maxstub {

// Without a runtime the manufacturer text is empty, so the second name is returned, as for any
// text that lacks "Windows" in exactly this spelling.
std::string fontFace() {
    const std::string m = rt::hasRuntime() ? rt::runtime().host().device().manufacturer : "";
    return m.find("Windows") != std::string::npos ? "游ゴシック" : "游ゴシック体";
}

rt::TextFieldPtr makeLine(const std::string& text, double width, double size, rt::Color color) {
    auto f = std::make_shared<rt::TextField>();
    rt::TextFormat fmt;
    fmt.font = fontFace();
    fmt.size = size;
    fmt.color = color;
    fmt.align = rt::TextFormat::Align::Center;
    f->setDefaultFormat(fmt);
    // The field is half as tall again as the type, rounded up: size 20 gives 30, size 22 gives 33.
    // The views stack their lines by fieldHeight, so a change of this factor moves the labels too.
    f->setFieldSize(width, std::ceil(size * 1.5));
    f->setMouseEnabled(false);
    f->setText(text);
    return f;
}

rt::DisplayPtr makeFace(const std::string& picture, double w, double h, rt::Color fallback) {
    // The library is reached through the runtime, so a view built without one gets the plain
    // shape.
    if (rt::hasRuntime()) {
        if (auto data = rt::runtime().library().picture(picture)) {
            auto b = std::make_shared<rt::Bitmap>(data);
            b->setWidth(w);
            b->setHeight(h);
            return b;
        }
    }
    auto s = std::make_shared<rt::Shape>();
    s->fillRect({0, 0, w, h}, fallback);
    return s;
}

}  // namespace maxstub

// --- the video page

MaxStubVideoAdView::MaxStubVideoAdView(double width, double height) {
    setName("MaxExtension_VIDEO_AD");
    // The page reaches past the stage to the widest and tallest display.
    auto page = maxstub::makeFace("AD_STUB_VIDEO_PAGE", width + 200, height + 150, rt::Color::rgb(0xefe2cc));
    // Half of the extra 200 and 150 falls on each side: 100 left and right, 75 above and below.
    // The hit shape at the end of the constructor repeats this rectangle and must change with it.
    page->setPosition(-100, -75);
    addChild(page);
    const double mid = height / 2;
    // The labels lie on the page's dark screen: light type.
    unit_ = maxstub::makeLine("AdUnitId: xxxxx", width, 20, kBrassLight);
    // The lines are placed upwards from the middle. For a height of 600, mid is 300: this line is
    // 30 tall and starts at 170, and the title, 33 tall, starts at 132 and ends 5 above it.
    unit_->setY(mid - 100 - unit_->fieldHeight());
    title_ = maxstub::makeLine("xxxxx (VideoAd)", width, 22, kPaper);
    title_->setY(unit_->y() - 5 - title_->fieldHeight());
    addChild(title_);
    addChild(unit_);

    // The last two arguments are what a press reports, rewarded and then failed. The close mark,
    // the close button and the stopped button all report false, false, so the callback cannot tell
    // them apart.
    closeMark_ = addButton("×", width - 20 - 50, 20, 50, 50, 40, "AD_STUB_CLOSE", false, false);
    const double row = mid + 50;
    // The single button shares its row with the pair, which stands 10 to either side of the
    // middle. At a width of 800 it starts at 275, the pair at 140 and 410, so the two sets overlap
    // and must not be visible together.
    close_ = addButton("閉じる", (width - 250) / 2, row, 250, 50, 26, "AD_STUB_BUTTON", false, false);
    watched_ = addButton("最後まで視聴した", width / 2 - 10 - 250, row, 250, 50, 26, "AD_STUB_BUTTON", true, false);
    stopped_ = addButton("視聴を中断した", width / 2 + 10, row, 250, 50, 26, "AD_STUB_BUTTON", false, false);
    failed_ =
        addButton("再生失敗した", (width - 250) / 2, row + 50 + 50, 250, 50, 26, "AD_STUB_BUTTON_FAIL", false, true);
    // The page takes every press, so nothing under it reacts while a video "plays".
    auto blocker = std::make_shared<rt::Shape>();
    blocker->fillRect({-100, -75, width + 200, height + 150}, rt::Color{0, 0, 0, 0});
    setHitArea(blocker);
    setUseCloseButton();
}

rt::ContainerPtr MaxStubVideoAdView::addButton(const std::string& label, double x, double y, double w, double h,
                                               double size, const std::string& picture, bool rewarded, bool failed) {
    auto b = std::make_shared<rt::Container>();
    b->setPosition(x, y);
    b->addChild(maxstub::makeFace(picture, w, h, kBrass));
    // The close mark's cross is drawn in its picture, centred on the disc; its label stays on
    // the button, unseen, so the button still says what it is.
    const bool mark = picture == "AD_STUB_CLOSE";
    auto text = maxstub::makeLine(label, w, size, mark ? kOutline : kPaper);
    text->setY((h - text->fieldHeight()) / 2);
    if (mark) text->setAlpha(0);
    b->addChild(text);
    b->setMouseChildren(false);
    auto area = std::make_shared<rt::Shape>();
    area->fillRect({0, 0, w, h}, rt::Color{0, 0, 0, 0});
    b->setHitArea(area);
    // The handler holds a bare pointer to the view, so its handle is kept in taps_, where dispose
    // can drop it.
    taps_.push_back(b->on(rt::PointerEventType::Down, [this, rewarded, failed](rt::PointerEvent& e) {
        e.stopPropagation();
        press(rewarded, failed);
    }));
    addChild(b);
    return b;
}

void MaxStubVideoAdView::press(bool rewarded, bool failed) {
    // The callback is taken out before it is called. A second press then finds nothing to call,
    // and a callback that sets a new one for the next showing does not have it wiped on return.
    if (auto cb = std::exchange(callback_, nullptr)) cb(rewarded, failed);
}

void MaxStubVideoAdView::setTitle(const std::string& name) { title_->setText(name + " (VideoAd)"); }
void MaxStubVideoAdView::setAdUnitId(const std::string& id) { unit_->setText("AdUnitId: " + id); }

// Neither mode touches the close mark or the failed button, so both kinds of video keep them.
void MaxStubVideoAdView::setUseCloseButton() {
    close_->setVisible(true);
    watched_->setVisible(false);
    stopped_->setVisible(false);
}

void MaxStubVideoAdView::setUseRewardAndCancelButton() {
    close_->setVisible(false);
    watched_->setVisible(true);
    stopped_->setVisible(true);
}

void MaxStubVideoAdView::dispose() {
    taps_.clear();
    callback_ = nullptr;
    removeAllChildren();
}

rt::DisplayPtr MaxStubVideoAdView::button(Button b) const {
    switch (b) {
        case Button::CloseMark:
            return closeMark_;
        case Button::Close:
            return close_;
        case Button::Watched:
            return watched_;
        case Button::Stopped:
            return stopped_;
        case Button::Failed:
            return failed_;
    }
    return nullptr;
}

// --- the medium rectangle

MaxStubAdView::MaxStubAdView(const std::string& name, const std::string& adUnitId, int width, int height, double scale)
    : scale_(scale), adWidth_(static_cast<int>(width * scale)), adHeight_(static_cast<int>(height * scale)) {
    // The name carries the unscaled size, the drawn label the scaled one, cut to whole units: 300
    // x 250 at scale 1.5 is named MaxExtension_300x250 and labelled 450x375.
    setName("MaxExtension_" + std::to_string(width) + "x" + std::to_string(height));
    addChild(maxstub::makeFace("AD_STUB_MREC", adWidth_, adHeight_, rt::Color::rgb(0x000000, 128)));
    const std::string size = std::to_string(adWidth_) + "x" + std::to_string(adHeight_);
    auto title = maxstub::makeLine(name + " (" + size + ")", adWidth_, 16, kPaper);
    title->setY(adHeight_ / 2.0 - 2 - title->fieldHeight());
    auto unit = maxstub::makeLine("AdUnitId: " + adUnitId, adWidth_, 16, kPaper);
    unit->setY(adHeight_ / 2.0 + 2);
    addChild(title);
    addChild(unit);
}

// --- the banner

MaxStubBannerAdView::MaxStubBannerAdView(const std::string& name, const std::string& adUnitId, double scale,
                                         int refreshSec)
    : adWidth_(static_cast<int>(BANNER_WIDTH * scale)),
      adHeight_(static_cast<int>(BANNER_HEIGHT * scale)),
      refreshSec_(refreshSec) {
    setName("MaxExtension_320x50");
    // This backing keeps the full ad size; only face_ is scaled and moved over it.
    auto area = std::make_shared<rt::Shape>();
    area->fillRect({0, 0, static_cast<double>(adWidth_), static_cast<double>(adHeight_)},
                   rt::Color::rgb(0x000000, 128));
    addChild(area);
    face_ = std::make_shared<rt::Container>();
    face_->addChild(maxstub::makeFace("AD_STUB_BANNER", adWidth_, adHeight_, rt::Color::rgb(0xdddddd)));
    const std::string size = std::to_string(adWidth_) + "x" + std::to_string(adHeight_);
    auto title = maxstub::makeLine(name + " (" + size + ")", adWidth_, 20, kNight);
    title->setY(adHeight_ / 2.0 - 1 - title->fieldHeight());
    auto unit = maxstub::makeLine("AdUnitId: " + adUnitId, adWidth_, 20, kNight);
    unit->setY(adHeight_ / 2.0 + 1);
    face_->addChild(title);
    face_->addChild(unit);
    face_->setMouseChildren(false);
    addChild(face_);
    // From the starting layout 1, taps lead to 2, 0 and 1 again. The refresh is stopped first, so
    // no later tick replaces the layout picked by hand.
    tap_ = face_->on(rt::PointerEventType::Up, [this](rt::PointerEvent&) {
        stopAutoRefresh();
        setLayout((layout_ + 1) % 3);
    });
    setLayout(1);
}

MaxStubBannerAdView::~MaxStubBannerAdView() = default;

// Layout 0 fills the banner, 1 is reduced to 0.7 and centred at the top, 2 is the same at the
// bottom. For a 640 x 100 banner the reduced face is 448 x 70, so x is 96 and y is 0 or 30.
void MaxStubBannerAdView::setLayout(int index) {
    layout_ = index;
    const double scale = index == 0 ? 1.0 : 0.7;
    face_->setScale(scale);
    const double w = adWidth_ * scale, h = adHeight_ * scale;
    face_->setPosition(index == 0 ? 0 : (adWidth_ - w) / 2, index == 2 ? adHeight_ - h : 0);
}

void MaxStubBannerAdView::startAutoRefresh() { scheduleTick(); }

// Each timeout books the next one from its own handler, so a changed interval counts from the next
// booking. Without a runtime nothing is booked.
void MaxStubBannerAdView::scheduleTick() {
    if (!rt::hasRuntime()) return;
    // The cast comes before the multiplication so that the milliseconds are computed in 64 bits;
    // 15 seconds become 15000.
    timer_ = rt::runtime().setTimeout(static_cast<std::int64_t>(refreshSec_) * 1000, [this] {
        setLayout(rt::runtime().randomInt(0, 2));
        scheduleTick();
    });
}

void MaxStubBannerAdView::dispose() {
    timer_.reset();
    tap_.reset();
    removeAllChildren();
}
