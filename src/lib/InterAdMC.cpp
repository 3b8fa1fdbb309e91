/*
 * Builds the interstitial's picture in code and hands its placeholder and close button to the base
 * class through setup(). Everything is placed relative to kAdRect, so moving that rectangle moves
 * frame, caption and button with it. Afterwards the base's show() calls changeDispType() to pick
 * the caption for each new showing.
 */
#include "lib/InterAdMC.h"

#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/InterAdType.h"

namespace {
constexpr rt::Color kDim = rt::Color::rgb(0x120e22, 220);
constexpr rt::Color kPaper = rt::Color::rgb(0xfff8ec);
constexpr rt::Color kBrass = rt::Color::rgb(0xc9a45c);
constexpr rt::Color kOutline = rt::Color::rgb(0x3a2b35);
// The medium rectangle (300 x 250) drawn at twice its size, centred on the design stage.
constexpr rt::Rect kAdRect{20, 310, 600, 500};
}  // namespace

InterAdMC::InterAdMC(Main& m, AdManager& ad) : BaseInterAdMC(m, ad) {
    auto backdrop = std::make_shared<rt::Shape>();
    // Reaches past the stage on each side, from -100 to 740 across and from -75 to 1195 down, so
    // that a larger display is dimmed to its edges.
    backdrop->fillRect({-100, -75, 840, 1270}, kDim);
    addChild(backdrop);

    houchiAd = std::make_shared<rt::Container>();
    houchiAd->setName("houchiAd");
    auto frame = std::make_shared<rt::Shape>();
    // The brass runs from x 6 to 634 and the paper over it from 12 to 628, which leaves a border
    // of 6 on every side. The extra height above the ad makes room for the caption.
    frame->fillRect({kAdRect.x - 14, kAdRect.y - 86, kAdRect.width + 28, kAdRect.height + 100}, kBrass, 18);
    frame->fillRect({kAdRect.x - 8, kAdRect.y - 80, kAdRect.width + 16, kAdRect.height + 88}, kPaper, 14);
    houchiAd->addChild(frame);
    auto dummy = std::make_shared<rt::Shape>();
    dummy->setName("ad_dummy");
    dummy->fillRect(kAdRect, kOutline);
    houchiAd->addChild(dummy);

    caption_ = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "Klee One";
    f.size = 30;
    f.color = kOutline;
    f.align = rt::TextFormat::Align::Center;
    caption_->setDefaultFormat(f);
    caption_->setFieldSize(kAdRect.width - 120, 48);
    caption_->setPosition(kAdRect.x + 60, kAdRect.y - 66);
    caption_->setMouseEnabled(false);
    houchiAd->addChild(caption_);

    std::shared_ptr<rt::DisplayObject> close;
    // Without a runtime there is no library to ask, so the drawn brass disc serves then as well as
    // when the picture is missing.
    if (auto pic = rt::hasRuntime() ? rt::runtime().library().picture("JishaCloseBtn") : nullptr) {
        close = std::make_shared<rt::Bitmap>(pic);
    } else {
        auto s = std::make_shared<rt::Shape>();
        s->fillRect({0, 0, 76, 76}, kBrass, 38);
        close = s;
    }
    close->setName("close_btn");
    close->setPosition(kAdRect.right() - 52, kAdRect.y - 118);
    houchiAd->addChild(close);
    addChild(houchiAd);

    auto spare = std::make_shared<rt::Container>();
    spare->setName("dummy");
    addChild(spare);
    setup(dummy, close);
    // Needs caption_ to exist already. Called from this constructor, it runs this class's own
    // version.
    changeDispType(InterAdType::ANY);
}

void InterAdMC::changeDispType(const std::string& kind) {
    artFrame_ = kind == InterAdType::HOUCHI ? 2 : 1;
    caption_->setText(artFrame_ == 2 ? "ひと休みのあいだに" : "しばしお待ちを");
}
