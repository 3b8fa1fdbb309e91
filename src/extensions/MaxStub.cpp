/*
 * Imitates the ad extension with dummy views on a named layer of the stage's overlay. Init and
 * create calls store the unit id and build the view, load calls merely report success, and show
 * calls attach the view and report it. Interstitial and rewarded ads share one video view, while
 * the rectangle and the banner have one view each. Reports leave through status_ in the text form
 * that MaxEvent::fromStatus reads.
 */
#include "extensions/MaxStub.h"

#include <sstream>
#include <stdexcept>

#include "extensions/MaxAdViewPosition.h"
#include "extensions/MaxEvent.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"

// The object must be owned by a shared_ptr from the start, because showVideo calls weak_from_this.
std::shared_ptr<MaxStub> MaxStub::create(rt::Stage& stage, double adScale) {
    return std::shared_ptr<MaxStub>(new MaxStub(stage, adScale));
}

MaxStub::MaxStub(rt::Stage& stage, double adScale) : stage_(stage), adScale_(adScale) {
    // The layer lies over the game on the overlay, which keeps drawing and taking input
    // while the app is suspended around a video; a later simulation reuses it.
    const auto& overlay = stage_.overlay();
    layer_ = overlay->child<rt::Container>(AD_LAYER_NAME);
    if (!layer_) {
        layer_ = std::make_shared<rt::Container>();
        layer_->setName(AD_LAYER_NAME);
        overlay->addChild(layer_);
    }
}

// For unit "abc" the level is "AdUnitID:abc", which fromStatus turns into an event with that unit
// and the other fields empty.
void MaxStub::send(const std::string& code, const std::string& unit) { status_.dispatch(code, "AdUnitID:" + unit); }

bool MaxStub::onLayer(const rt::DisplayPtr& view) const { return view && view->parent() == layer_.get(); }

void MaxStub::initialize() {
    initialized_ = true;
    status_.dispatch(MaxEvent::DID_INITIALIZE_SDK, "");
}

// Either init call may come first; the second finds the view and keeps it.
void MaxStub::ensureVideoView() {
    if (!video_) video_ = std::make_shared<MaxStubVideoAdView>(rt::Stage::kWidth, rt::Stage::kHeight);
}

void MaxStub::initInterstitialAd(const std::string& id) {
    interstitialUnit_ = id;
    ensureVideoView();
}

void MaxStub::initRewardedAd(const std::string& id) {
    rewardedUnit_ = id;
    ensureVideoView();
}

void MaxStub::loadInterstitialAd() { send(MaxEvent::DID_LOAD, interstitialUnit_); }
void MaxStub::loadRewarded() { send(MaxEvent::DID_LOAD, rewardedUnit_); }

bool MaxStub::showVideo(const std::string& title, const std::string& unit, bool rewardedMode) {
    // Without a preceding init call there is no video view, so the answer is false and no report
    // goes out.
    if (!layer_ || !video_) return false;
    // Title, unit and buttons are set anew at each show, since the view may last have served the
    // other kind of ad.
    video_->setTitle(title);
    video_->setAdUnitId(unit);
    if (rewardedMode)
        video_->setUseRewardAndCancelButton();
    else
        video_->setUseCloseButton();
    // The view keeps the callback and this object keeps the view, so a strong pointer here would
    // form a cycle and neither would be freed. The unit is captured by value, so a later init call
    // does not change what this showing reports.
    std::weak_ptr<MaxStub> weak = weak_from_this();
    video_->setCloseEventCallback([weak, unit, rewardedMode](bool rewarded, bool failed) {
        auto self = weak.lock();
        if (!self) return;
        self->layer_->removeChild(self->video_.get());
        // The app returns to the foreground before the closing reports go out, undoing the
        // suspension sent when the ad was shown.
        if (rt::hasRuntime()) rt::runtime().sendLifecycle(true);
        if (failed) {
            self->send(MaxEvent::DID_FAIL_TO_DISPLAY, unit);
            // A failed showing ends here, with neither a hide report nor a reward.
            return;
        }
        self->send(MaxEvent::DID_HIDE, unit);
        // The reward comes after the hide report, and only if the view says that it was earned.
        if (rewardedMode && rewarded) self->send(MaxEvent::DID_REWARD_USER, unit);
    });
    layer_->addChild(video_);
    send(MaxEvent::DID_DISPLAY, unit);
    // A full-screen ad takes a phone's app out of the foreground; imitate that.
    if (rt::hasRuntime()) rt::runtime().sendLifecycle(false);
    return true;
}

bool MaxStub::showInterstitialAd() { return showVideo("ダミー動画インタースティシャル", interstitialUnit_, false); }
bool MaxStub::showRewardedAd() { return showVideo("ダミー動画リワード", rewardedUnit_, true); }

// A repeated call keeps the existing view and changes the unit named in later reports.
void MaxStub::createMRec(const std::string& id) {
    mrecUnit_ = id;
    if (!mrec_) mrec_ = std::make_shared<MaxStubAdView>("ダミーレクタン広告", id, 300, 250, adScale_);
    send(MaxEvent::DID_LOAD, mrecUnit_);
}

// pctWidth is a fraction of the stage width, so 1 fills it. On a stage 1000 wide, 0.5 and a view
// 250 wide give k = 2 and w = 500; centerX 500 then puts the left edge at 250.
void MaxStub::updateMRecPosition(const std::string&, double pctWidth, int centerX, int centerY) {
    if (!mrec_) return;
    const double k = rt::Stage::kWidth * pctWidth / mrec_->adWidth();
    const double w = mrec_->adWidth() * k, h = mrec_->adHeight() * k;
    mrec_->setScale(k);
    mrec_->setPosition(centerX - w / 2, centerY - h / 2);
}

void MaxStub::showMRec(const std::string&) {
    if (!layer_ || !mrec_) return;
    layer_->addChild(mrec_);
    send(MaxEvent::DID_AD_EXPANDED, mrecUnit_);
}

// The id is ignored because there is one rectangle; the collapse is reported even if the view was
// not on the layer.
void MaxStub::hideMRec(const std::string&) {
    if (!layer_ || !mrec_) return;
    if (onLayer(mrec_)) layer_->removeChild(mrec_.get());
    send(MaxEvent::DID_AD_COLLAPSED, mrecUnit_);
}

void MaxStub::destroyMRec(const std::string&) {
    if (!mrec_) return;
    mrec_->removeFromParent();
    // The member is emptied before the view is disposed, so a second destroy returns at the check
    // above.
    std::exchange(mrec_, nullptr)->dispose();
}

void MaxStub::createBanner(const std::string& id, const MaxAdViewPosition& position) {
    // Positions are compared by address, not by text. An unsupported one throws before any state
    // changes, so an existing banner stays as it was.
    const bool top = &position == &MaxAdViewPosition::TOP_CENTER;
    const bool centred = &position == &MaxAdViewPosition::CENTERED;
    const bool bottom = &position == &MaxAdViewPosition::BOTTOM_CENTER;
    if (!top && !centred && !bottom) {
        std::ostringstream what;
        what << "Not supported ad position. adPosition: [object MaxAdViewPosition " << position.getPosition() << "]";
        throw std::invalid_argument(what.str());
    }
    bannerUnit_ = id;
    if (!banner_) banner_ = std::make_shared<MaxStubBannerAdView>("ダミーバナー広告", id, adScale_);
    const double h = banner_->adHeight();
    // On a stage 1000 high, a banner 100 high gets y = 0, 450 or 900.
    banner_->setPosition(0, top ? 0 : centred ? (rt::Stage::kHeight - h) / 2 : rt::Stage::kHeight - h);
    send(MaxEvent::DID_LOAD, bannerUnit_);
}

void MaxStub::showBanner(const std::string&) {
    if (!layer_ || !banner_) return;
    layer_->addChild(banner_);
    // Refreshing is tied to being shown: it starts here and stops when hideBanner takes the view
    // off the layer.
    banner_->startAutoRefresh();
    send(MaxEvent::DID_AD_EXPANDED, bannerUnit_);
}

void MaxStub::hideBanner(const std::string&) {
    if (!layer_ || !banner_) return;
    if (onLayer(banner_)) {
        layer_->removeChild(banner_.get());
        banner_->stopAutoRefresh();
    }
    send(MaxEvent::DID_AD_COLLAPSED, bannerUnit_);
}

void MaxStub::destroyBanner(const std::string&) {
    if (!banner_) return;
    banner_->removeFromParent();
    std::exchange(banner_, nullptr)->dispose();
}

// The destroy calls ignore their id, so empty ones will do. The layer itself stays on the overlay,
// and a repeated call finds the views gone.
void MaxStub::dispose() {
    destroyMRec("");
    destroyBanner("");
    if (video_) {
        video_->removeFromParent();
        std::exchange(video_, nullptr)->dispose();
    }
}
