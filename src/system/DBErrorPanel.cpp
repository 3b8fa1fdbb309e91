/*
 * Builds the whole display tree once, in the constructor, and leaves it unattached; show then
 * fills, measures and attaches it. Each show rewrites the message, redraws the background to the
 * current area, and either arms the button with a new action or hides it. Once shown under a
 * runtime, a frame callback keeps the clip last among its parent's children.
 */
#include "system/DBErrorPanel.h"

#include "runtime/Runtime.h"
#include "runtime/Stage.h"

namespace {
constexpr rt::Color kPanelColor = rt::Color::rgb(0xFAFAD2);
constexpr rt::Color kButtonColor = rt::Color::rgb(0x66CCFF);
constexpr double kTextSize = 24;
}  // namespace

DBErrorPanel::DBErrorPanel(std::weak_ptr<rt::Container> parent, std::function<rt::Rect()> area)
    : parent_(std::move(parent)), area_(std::move(area)) {
    build();
}

DBErrorPanel::~DBErrorPanel() {
    // The parent shares ownership of the clip, so it has to be taken off here or it would stay on
    // display after the panel is gone.
    if (clip_) clip_->removeFromParent();
}

void DBErrorPanel::build() {
    clip_ = std::make_shared<rt::Container>();
    clip_->setName("DBErrorPanel");
    background_ = std::make_shared<rt::Shape>();
    clip_->addChild(background_);

    message_ = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_ゴシック";
    f.size = kTextSize;
    message_->setDefaultFormat(f);
    message_->setMultiline(true);
    message_->setWordWrap(true);
    message_->setMouseEnabled(false);
    message_->setPosition(50, 50);
    clip_->addChild(message_);

    button_ = std::make_shared<rt::Container>();
    buttonBack_ = std::make_shared<rt::Shape>();
    buttonText_ = std::make_shared<rt::TextField>();
    rt::TextFormat bf;
    bf.size = kTextSize;
    buttonText_->setDefaultFormat(bf);
    buttonText_->setMouseEnabled(false);
    button_->addChild(buttonBack_);
    button_->addChild(buttonText_);
    button_->setVisible(false);
    clip_->addChild(button_);
    buttonTap_ = button_->on(rt::PointerEventType::Up, [this](rt::PointerEvent& e) {
        e.stopPropagation();
        tapButton();
    });
    // The panel is the end of every tap on it.
    swallow_ = clip_->on(rt::PointerEventType::Down, [](rt::PointerEvent& e) { e.stopPropagation(); });
}

void DBErrorPanel::tapButton() {
    // errLastFunc_ is empty when the button was shown with an empty action; the tap then does
    // nothing.
    if (!button_->visible() || !errLastFunc_) return;
    // The action may replace the message and with it this function.
    auto action = errLastFunc_;
    action();
}

void DBErrorPanel::show(const std::string& html, const std::string& button, std::function<void()> action) {
    // Cleared first, so a message without a button cannot keep the action of the one before.
    errLastFunc_ = nullptr;
    message_->setFieldSize(540, 100);
    message_->setHtmlText("<font size=\"24\">" + html + "</font>");
    // The width of 540 has to be set before measuring, since wrapping decides the height. A text
    // 87 high gets a field of 107, which puts the button at y 50 + 107 = 157.
    message_->setFieldSize(540, message_->textHeight() + 20);

    rt::Rect area{0, 0, 640, 1120};
    if (area_) {
        area = area_();
    } else if (rt::hasRuntime()) {
        area = rt::runtime().stage().visibleArea();
    }
    background_->clear();
    background_->fillRect({0, 0, area.width, area.height}, kPanelColor);
    // The clip carries the area's offset, which is why the background is drawn from 0, 0.
    clip_->setPosition(area.x, area.y);

    auto parent = parent_.lock();
    if (!parent && rt::hasRuntime()) parent = rt::runtime().stagePtr();
    if (parent) parent->addChild(clip_);  // on top

    if (!button.empty()) {
        buttonText_->setText(button);
        const double w = buttonText_->textWidth(), h = buttonText_->textHeight();
        buttonText_->setFieldSize(w + 4, h + 4);
        buttonText_->setPosition(10, 10);
        buttonBack_->clear();
        // The back leaves 10 on each side of the text: a width of 100 gives a back of 120.
        buttonBack_->fillRect({0, 0, w + 20, h + 20}, kButtonColor);
        button_->setPosition(100, message_->y() + message_->fieldHeight());
        button_->setVisible(true);
        errLastFunc_ = std::move(action);
    } else {
        button_->setVisible(false);
    }
    // The handle is tested so that repeated shows share one frame callback.
    if (!frame_ && rt::hasRuntime()) frame_ = rt::runtime().onFrame([this] { play_loop(); });
}

void DBErrorPanel::play_loop() {
    if (auto* p = clip_->parent(); p && p->childIndex(clip_.get()) != p->numChildren() - 1) p->addChild(clip_);
}
