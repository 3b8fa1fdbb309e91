/*
 * Lays out the recommended-apps wall around a web page and relays the page's progress to its
 * owner. The constructor sizes everything from JishaDisplay, parks the wall at (-3000, -3000) and
 * gives the page its rectangle. _start brings the wall to (0, 0) and starts the page, whose result
 * comes back through _complete or _error; call_stop parks the wall again and stops the page. stat_
 * carries the last result from one start to the next.
 */
#include "Appjisha.h"

#include "Main.h"
#include "corvex/utility/Device.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/MainShori.h"

// Widens or heightens the stage size until it has the screen's proportions; neither side gets
// smaller than the stage. For a 640 x 1120 stage, a 1080 x 2340 screen gives h = 2340 / 1080 * 640
// = 1386, capped to 1280 for the wall, while a 1536 x 2048 screen gives w = 840. An unknown
// resolution (0) leaves the stage size.
JishaDisplay JishaDisplay::compute(bool capForWall) {
    JishaDisplay d;
    const double sw = Main::stageWidth, sh = Main::stageHeight;
    const double rx = MainShori::screenResolutionX, ry = MainShori::screenResolutionY;
    double w = sw, h = sh;
    if (rx > 0 && ry > 0 && ry / rx != sh / sw) {
        if (ry / rx < sh / sw)
            w = rx / ry * sh;
        else
            h = ry / rx * sw;
    }
    if (Device::isWindows()) {
        w = sw;
        h = sh;
    }
    if (capForWall && h > sh + 160) h = sh + 160;
    d.width = static_cast<int>(w);
    d.height = static_cast<int>(h);
    return d;
}

namespace {
// A missing picture still yields an empty container, so the caller can name and place the result
// without a null check.
std::shared_ptr<rt::DisplayObject> holder(const rt::BitmapDataPtr& pic, bool centred) {
    auto c = std::make_shared<rt::Container>();
    if (pic) {
        auto b = std::make_shared<rt::Bitmap>(pic);
        b->setSmoothing(true);
        if (centred) b->setPosition(-pic->width() / 2.0, -pic->height() / 2.0);
        c->addChild(b);
    }
    return c;
}

std::shared_ptr<rt::DisplayObject> loadingMark() {
    auto s = std::make_shared<rt::Shape>();
    for (int i = 0; i < 3; ++i) s->fillRect({-40.0 + i * 32, -8, 16, 16}, rt::Color::rgb(0xc9a45c), 8);
    s->setName("anim_loading");
    return s;
}
}  // namespace

Appjisha::Appjisha(Main& parent, rt::Stage&, const std::string& host, int appId, const std::string& vNo, int,
                   const rt::BitmapDataPtr& haikei, const rt::BitmapDataPtr& closeButton,
                   const rt::BitmapDataPtr& title, const std::string&)
    : parent_(parent) {
    setName("Appjisha");
    const JishaDisplay d = JishaDisplay::compute(true);
    const double W = d.width, H = d.height;

    auto mc_haikei = holder(haikei, true);
    mc_haikei->setName("mc_haikei");
    mc_haikei->setPosition(320, 560);
    addChild(mc_haikei);
    auto cover = std::make_shared<rt::Shape>();
    cover->setName("mc_blackCover");
    cover->fillRect({-420, -635, 840, 1270}, rt::Color::rgb(0x120e22, 150));
    cover->setPosition(320, 560);
    addChild(cover);
    auto mc_moji = holder(title, false);
    mc_moji->setName("mc_moji");
    // The layout is written for 640 x 1120, and half the surplus lies on each side. With W = 840
    // the left edge is at -100, so the title goes to x = 10 and the close button to 652.
    mc_moji->setPosition(110 - (W - 640) / 2, 14 - (H - 1120) / 2);
    addChild(mc_moji);
    mc_in = std::make_shared<rt::Container>();
    mc_in->setName("mc_in");
    auto frame = std::make_shared<rt::Shape>();
    // Reaches 4 units past the panel on each side, which leaves a rim around it.
    frame->fillRect({-4, -4, W - 12, H - 112}, rt::Color::rgb(0xc9a45c), 10);
    frame->fillRect({0, 0, W - 20, H - 120}, rt::Color::rgb(0xfff8ec), 8);
    mc_in->addChild(frame);
    mc_in->setPosition(10 - (W - 640) / 2, 108 - (H - 1120) / 2);
    addChild(mc_in);
    button_close = holder(closeButton, false);
    button_close->setName("button_close");
    button_close->setPosition(552 + (W - 640) / 2, 12 - (H - 1120) / 2);
    addChild(button_close);
    anim_loading = loadingMark();
    anim_loading->setPosition(320, mc_in->y() + (H - 120) / 2);
    addChild(anim_loading);

    page_ = std::make_unique<AdAppJisha>(AdJishaPage::Owner{[this] { _complete(); }, [this] { _error(); }}, host, appId,
                                         vNo, d.height);
    closeTap_ = button_close->on(rt::PointerEventType::Down, [this](rt::PointerEvent&) { call_stop(0); });
    setPosition(-3000, -3000);
    // mc_in's position is relative to the wall, so the rectangle already fits the wall at (0, 0)
    // although the wall is parked now.
    page_->_set(static_cast<int>(mc_in->x()), static_cast<int>(mc_in->y() + parent_.y()), static_cast<int>(W - 20),
                static_cast<int>(H - 120));
    anim_loading->setVisible(false);
}

std::shared_ptr<Appjisha> Appjisha::create(Main& parent, rt::Stage& stage, const std::string& host, int appId,
                                           const std::string& vNo, int mode, const rt::BitmapDataPtr& haikei,
                                           const rt::BitmapDataPtr& closeButton, const rt::BitmapDataPtr& title) {
    // The wall is attached here because a constructor has no shared_ptr to itself yet; _start
    // needs that ownership as well.
    auto wall = std::make_shared<Appjisha>(parent, stage, host, appId, vNo, mode, haikei, closeButton, title);
    parent.addChild(wall);
    return wall;
}

Appjisha::~Appjisha() = default;

void Appjisha::_start() {
    if (auto p = parentShared()) p->addChild(shared_from_this());
    setPosition(0, 0);
    // After one success stat_ stays there, so a restart shows no loading mark; after a failure the
    // mark appears again.
    if (stat_ != JishaStat::STAT_SUCCESS) anim_loading->setVisible(true);
    page_->_start();
}

void Appjisha::_complete() {
    anim_loading->setVisible(false);
    stat_ = JishaStat::STAT_SUCCESS;
    setPosition(0, 0);
    if (completeCallback_) completeCallback_();
}

void Appjisha::_error() {
    stat_ = JishaStat::STAT_FAILURE;
    if (failedCallback_) failedCallback_();
}

// flg is handed to the stop callback unchanged; the close button passes 0.
void Appjisha::call_stop(int flg) {
    setPosition(-3000, -3000);
    page_->_stop();
    if (stopCallback_) stopCallback_(flg);
}

void Appjisha::_deleteWebView() { page_->_deleteWebView(); }
