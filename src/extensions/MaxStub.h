#pragma once
// The desktop stand-in for the mediation extension. It draws dummy ads on a layer above
// the game and answers with the status reports the native side sends, each before the
// call that causes it returns, so that the whole ad flow runs on a desktop: banner,
// rectangle, video interstitial and rewarded video, with buttons that let the developer
// choose how a video ends. Both video kinds are always in stock once it is initialised.

#include <functional>
#include <memory>
#include <string>

#include "extensions/MaxStubViews.h"
#include "runtime/Handle.h"

namespace rt {
class Stage;
}
class MaxAdViewPosition;

class MaxStub : public std::enable_shared_from_this<MaxStub> {
public:
    inline static const std::string AD_LAYER_NAME = "MaxExtension_AdLayer";
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;

    static std::shared_ptr<MaxStub> create(rt::Stage& stage, double adScale = 2);
    [[nodiscard]] rt::Handle onStatus(StatusListener listener) { return status_.add(std::move(listener)); }

    [[nodiscard]] bool isInitialized() const { return initialized_; }
    [[nodiscard]] bool isReadyInterstitialAd() const { return initialized_; }
    [[nodiscard]] bool isReadyRewardedAd() const { return initialized_; }
    void initialize();

    void initInterstitialAd(const std::string& adUnitID);
    void initRewardedAd(const std::string& adUnitID);
    void loadInterstitialAd();
    void loadRewarded();
    bool showInterstitialAd();
    bool showRewardedAd();

    void createMRec(const std::string& adUnitId);
    void updateMRecPosition(const std::string& adUnitId, double pctWidth, int centerX, int centerY);
    void showMRec(const std::string& adUnitId);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);

    // Throws std::invalid_argument for a position other than top, centre or bottom centre.
    void createBanner(const std::string& adUnitId, const MaxAdViewPosition& adPosition);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);

    void dispose();

    // The layer and the views, for whoever looks at what is drawn.
    [[nodiscard]] const rt::ContainerPtr& layer() const { return layer_; }
    [[nodiscard]] const std::shared_ptr<MaxStubVideoAdView>& videoView() const { return video_; }
    [[nodiscard]] const std::shared_ptr<MaxStubAdView>& mrecView() const { return mrec_; }
    [[nodiscard]] const std::shared_ptr<MaxStubBannerAdView>& bannerView() const { return banner_; }

private:
    MaxStub(rt::Stage& stage, double adScale);
    void send(const std::string& code, const std::string& unit);
    void ensureVideoView();
    bool showVideo(const std::string& title, const std::string& unit, bool rewarded);
    [[nodiscard]] bool onLayer(const rt::DisplayPtr& view) const;

    rt::Stage& stage_;
    double adScale_;
    rt::ContainerPtr layer_;
    bool initialized_ = false;
    std::shared_ptr<MaxStubVideoAdView> video_;
    std::shared_ptr<MaxStubAdView> mrec_;
    std::shared_ptr<MaxStubBannerAdView> banner_;
    std::string interstitialUnit_ = "null", rewardedUnit_ = "null", mrecUnit_ = "null", bannerUnit_ = "null";
    rt::CallbackList<const std::string&, const std::string&> status_;
};
