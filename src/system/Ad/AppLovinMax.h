#pragma once
// The mediation controller. It fetches the four ad-unit ids from the API server, starts
// the mediation SDK once both the ids and the advertising identifier are in, keeps one
// video interstitial and one rewarded video loaded (a failed load is retried after 2, 4,
// 8, then 16 s), plays them when the ad facade asks, decides whether a rewarded video
// counts as watched, and places the banner and the medium rectangle. The facade is its
// only user and hears every video's result exactly once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Handle.h"
#include "system/SystemBaseClass.h"

class MaxExtension;
class MaxEvent;

// What the controller asks of the ad facade.
class AppLovinMaxOwner {
public:
    virtual ~AppLovinMaxOwner() = default;
    virtual void willPlayInterstitialCallback() = 0;
    virtual void willPlayRewardedAdCallback() = 0;
    virtual void finishedInterstitialCallback(const std::string& result) = 0;
    virtual void finishedRewardedAdCallback(const std::string& result) = 0;
    virtual void tapVideoAdCallback() = 0;
    [[nodiscard]] virtual bool isShownFooter() const = 0;
    [[nodiscard]] virtual bool isShownRectan() const = 0;
};

class AppLovinMax : public SystemBaseClass {
public:
    inline static const std::string VERSION = "1.7.0.0";
    static constexpr int FORCE_REWARDED_SEC = 15;

    explicit AppLovinMax(AppLovinMaxOwner& adManager, bool enableDebug = false,
                         std::shared_ptr<IFLogger> logger = nullptr);
    ~AppLovinMax() override;

    void onActivate() override;
    void setIDFA(const std::string& idfa);

    [[nodiscard]] bool isReadyInterstitial();
    void playInterstitial();
    [[nodiscard]] bool isReadyRewardedAd();
    void playRewardedAd();
    [[nodiscard]] bool isPlayingVideoAd() const { return _isPlayingVideoAd; }
    [[nodiscard]] bool isFinishedVideoAd() const { return !_isPlayingVideoAd; }

    [[nodiscard]] bool isReadyBanner() const;
    void showBanner();
    void hideBanner();
    [[nodiscard]] bool isReadyMRec() const;
    void showMRec(double width, int centerX, int centerY);
    void hideMRec();

    void setInterstitialLoadedCallback(std::function<void(bool)> cb) { _interstitialLoadedCallback = std::move(cb); }
    void setRewardedAdLoadedCallback(std::function<void(bool)> cb) { _rewardLoadedCallback = std::move(cb); }
    void showDebugger();
    void enableCreativeDebugger();
    void disableCreativeDebugger();
    [[nodiscard]] bool isMuted() const;
    void mute();
    void unmute();
    void dispose();

    // Handles the server's reply; false asks for the request again.
    bool apiSuccessHandler(const std::string& body);
    // The extension object once the SDK start has begun (the desktop's simulation hangs under it).
    [[nodiscard]] MaxExtension* extension() const { return extension_.get(); }
    [[nodiscard]] bool isInitializedSDK() const { return isInitializedSDK_; }
    [[nodiscard]] int interstitialLoadRetryAttempt() const { return interstitial_.attempt; }
    [[nodiscard]] int rewardLoadRetryAttempt() const { return rewarded_.attempt; }

private:
    // The load state of one video kind.
    struct Kind {
        bool rewarded = false;
        bool loading = false;
        bool suspended = false;  // a retry fell due while the app was suspended
        int attempt = 0;         // failed loads since the last good one
        rt::Handle retryTimer;
    };
    [[nodiscard]] const std::string& unitOf(const Kind& k) const { return k.rewarded ? adUnitIdRV_ : adUnitIdIS_; }
    [[nodiscard]] bool extensionReady(const Kind& k) const;
    void initSDK();
    void onEvent(const MaxEvent& e);
    void didInitializeSdk();
    [[nodiscard]] bool checkReady(const std::string& adUnitId) const;
    void load(Kind& k);
    void loaded(Kind& k, bool ok);
    void retryFired(Kind& k);
    void finishedVideoAd(const std::string& result);
    void checkForceGiveReward();
    void onVideoClosed(const MaxEvent& e, bool failedToDisplay);
    [[nodiscard]] std::int64_t appClock() const;

    AppLovinMaxOwner& adManager_;
    std::unique_ptr<MaxExtension> extension_;
    rt::Handle extensionListen_;
    bool _isPlayingVideoAd = false;
    bool isGiveReward_ = false;
    std::string playingVideoAdType_;
    std::optional<std::string> idfa_;
    std::string adUnitIdIS_, adUnitIdRV_, adUnitIdBN_, adUnitIdMR_;
    bool isCompletedApi_ = false;
    bool isInitializedSDK_ = false;
    Kind interstitial_, rewarded_{true};
    std::function<void(bool)> _interstitialLoadedCallback, _rewardLoadedCallback;
    rt::Handle rewardCallbackDelayTimer_;
    std::int64_t rewardStartTime_ = -1;
    bool isLoadedBanner_ = false, isLoadedMRec_ = false;
    double pctMrecWidth_ = 1;
    int mrecCenterX_ = 0, mrecCenterY_ = 0;
    rt::Handle apiHelper_;
};
