#include "lib/BaseInterAdMC.h"

#include "corvex/core/Log.h"

namespace {
constexpr rt::Color kDim = rt::Color::rgb(0x262040, 230);
constexpr rt::Color kFrame = rt::Color::rgb(0xfff8ec);
constexpr rt::Color kBrass = rt::Color::rgb(0xc9a45c);
// The medium rectangle (300 x 250) drawn at twice its size, centred on the design stage.
constexpr rt::Rect kAdRect{20, 310, 600, 500};
}  // namespace

BaseInterAdMC::BaseInterAdMC() {
    setName("interAdMC");
    auto backdrop = std::make_shared<rt::Shape>();
    backdrop->fillRect({-100, -80, 840, 1280}, kDim);
    backdrop->fillRect({kAdRect.x - 6, kAdRect.y - 6, kAdRect.width + 12, kAdRect.height + 12}, kFrame, 8);
    backdrop->fillRect(kAdRect, rt::Color::rgb(0x3a2b35));
    addChild(backdrop);
    closeButton_ = std::make_shared<rt::Shape>();
    closeButton_->fillRect({kAdRect.right() - 36, kAdRect.y - 46, 72, 72}, kBrass, 36);
    addChild(closeButton_);
    closeTap_ = closeButton_->on(rt::PointerEventType::Up, [this](rt::PointerEvent&) { pressClose(); });
    setVisible(false);
}

void BaseInterAdMC::install(rt::Container& root) { root.addChildAt(shared_from_this(), 0); }

void BaseInterAdMC::show(const std::string& interAdType) {
    Log::logInfo("BaseInterAdMC", "show() @ 区分: " + interAdType);
    kind_ = interAdType;
    changeDispType(interAdType);
    showing_ = true;
    setVisible(true);
    keepTop();
}

void BaseInterAdMC::hide() {
    showing_ = false;
    setVisible(false);
}

void BaseInterAdMC::keepTop() {
    if (auto p = parentShared()) p->addChild(shared_from_this());
}

void BaseInterAdMC::pressClose() {
    if (!showing_) return;
    if (onClose_) onClose_();
}
