/*
 * Shows one framed web page over a dim backdrop and reports when it ends. The constructor builds
 * the layers off-stage and gives the page two callbacks, _complete and _error. _start attaches the
 * object to the parent, asks the page to load and sets a 3 s limit. The close button, a missing
 * host and the time limit lead to call_zengamen_stop, which hides everything and runs the stop
 * callback.
 */
#include "Zengamen.h"

#include "Main.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"

namespace {
constexpr rt::Color kNight = rt::Color::rgb(0x262040);
constexpr rt::Color kBrass = rt::Color::rgb(0xc9a45c);
constexpr rt::Color kPaper = rt::Color::rgb(0xfff8ec);
}  // namespace

Zengamen::Zengamen(Main& parent, rt::Stage&, const std::string& host, int appId, const std::string& vNo,
                   const std::string& language)
    : parent_(parent) {
    setName("Zengamen");
    const JishaDisplay d = JishaDisplay::compute(false);

    auto haikei = std::make_shared<rt::Shape>();
    haikei->setName("mc_haikei");
    haikei->fillRect({-420, -635, 840, 1270}, rt::Color::rgb(0x120e22));
    // The backdrop is drawn around its own origin, so here it covers x from -100 to 740 and y from
    // -75 to 1195.
    haikei->setPosition(320, 560);
    mc_haikei = haikei;
    addChild(mc_haikei);
    auto dummy = std::make_shared<rt::Container>();
    dummy->setName("mc_dummy");
    addChild(dummy);

    // The frame around the 480 x 400 page, its close button at the upper right.
    auto frame = std::make_shared<rt::Container>();
    frame->setName("mc_adFrame");
    auto plate = std::make_shared<rt::Shape>();
    // The brass plate reaches 8 units past the dark one on each side, and the dark one 6 units
    // past the page.
    plate->fillRect({-254, -214, 508, 428}, kBrass, 16);
    plate->fillRect({-246, -206, 492, 412}, kNight, 12);
    frame->addChild(plate);
    std::shared_ptr<rt::DisplayObject> close;
    if (auto pic = rt::hasRuntime() ? rt::runtime().library().picture("JishaCloseBtn") : nullptr) {
        close = std::make_shared<rt::Bitmap>(pic);
    } else {
        auto s = std::make_shared<rt::Shape>();
        s->fillRect({0, 0, 76, 76}, kPaper, 38);
        close = s;
    }
    close->setName("button_close");
    close->setPosition(200, -260);
    // As a child of the frame, the button stays hidden until _complete shows the frame.
    frame->addChild(close);
    frame->setPosition(320, 560);
    frame->setVisible(false);
    mc_adFrame = frame;
    button_close = close;
    addChild(mc_adFrame);

    auto adDummy = std::make_shared<rt::Container>();
    adDummy->setName("mc_adDummy");
    // The page's upper left corner: 80 + 240 and 360 + 200 give the frame's centre, (320, 560), so
    // the two must be moved together.
    adDummy->setPosition(80, 360);
    mc_adDummy = adDummy;
    addChild(mc_adDummy);
    auto loading = std::make_shared<rt::Shape>();
    // The dots start at x -40, -8 and 24 and are 16 wide, so the row is centred on its origin.
    for (int i = 0; i < 3; ++i) loading->fillRect({-40.0 + i * 32, -8, 16, 16}, kBrass, 8);
    loading->setName("anim_loading");
    loading->setPosition(320, 560);
    anim_loading = loading;
    addChild(anim_loading);

    (void)language;  // the frame's artwork is the Japanese one for every language in this build
    closeTap_ = button_close->on(rt::PointerEventType::Down, [this](rt::PointerEvent&) { call_zengamen_stop(0); });
    setPosition(-3000, -3000);
    page_ = std::make_unique<AdZengamen>(AdJishaPage::Owner{[this] { _complete(); }, [this] { _error(); }}, host, appId,
                                         vNo, d.height, d.width);
    anim_loading->setVisible(false);
}

Zengamen::~Zengamen() = default;

void Zengamen::set_alpha(double value) { mc_haikei->setAlpha(value); }

void Zengamen::_start() {
    page_->_set(static_cast<int>(mc_adDummy->x()), static_cast<int>(mc_adDummy->y()));
    setVisible(true);
    mc_adFrame->setVisible(false);
    anim_loading->setVisible(true);
    parent_.addChild(shared_from_this());
    // A failure is remembered in stat_, so a later start stays off-stage and loads nothing.
    if (stat_ == JishaStat::STAT_FAILURE) return;
    setPosition(0, 0);
    // Without a server host there is no page to show: the screen ends at once.
    if (!page_->hasHost()) {
        call_zengamen_stop(0);
        return;
    }
    page_->_start();
    timerFlg = 1;
    if (rt::hasRuntime())
        timer = rt::runtime().setTimeout(3000, [this] {
            timer.release();
            timerFlg = 0;
            // The page may have answered before or after the timer was set, so the limit closes
            // only a page that is still started and has neither succeeded nor failed.
            if (stat_ != JishaStat::STAT_SUCCESS && stat_ != JishaStat::STAT_FAILURE && isStart())
                call_zengamen_stop(0);
        });
}

void Zengamen::_complete() {
    // Reached from the page's show after the web view is placed, so the frame appears around a
    // page already in position.
    mc_adFrame->setVisible(true);
    timer.reset();
    timerFlg = 0;
    anim_loading->setVisible(false);
    stat_ = JishaStat::STAT_SUCCESS;
    setPosition(0, 0);
}

void Zengamen::_error() {
    stat_ = JishaStat::STAT_FAILURE;
    timer.reset();
    timerFlg = 0;
    setPosition(-3000, -3000);
    page_->_stop();
}

void Zengamen::call_zengamen_stop(int flg) {
    removeFromParent();
    setVisible(false);
    setPosition(-3000, -3000);
    anim_loading->setVisible(false);
    timer.reset();
    timerFlg = 0;
    page_->_stop();
    // Runs last, when the page, timer and position are already reset, so the callback finds the
    // screen closed.
    if (stopCallback_) stopCallback_(flg);
}

void Zengamen::_deleteWebView() { page_->_deleteWebView(); }
