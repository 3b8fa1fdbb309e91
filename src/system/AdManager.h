#pragma once
// The one ad interface of the game: scenes, popups, the scene switcher and the
// lifecycle reach every ad through this and nothing else. It keeps what callers asked
// for (the banner wanted, the rectangle wanted and where) apart from what is on screen,
// so that whatever covers the game (a static interstitial, an own-company screen, a
// video, a suspension, a scene change) can hide the ads and later re-show exactly what
// is still wanted. Review mode and no-ad mode switch ads off as a whole; rewarded
// videos and the own-company ads stay.
//
// Mediated ads come from the mediation controller; around every video the facade
// suspends the app as its own suspension and resumes it before the caller hears the
// one result.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Display.h"
#include "runtime/Geometry.h"
#include "runtime/Handle.h"
#include "system/Ad/AppLovinMax.h"
#include "system/SystemBaseClass.h"

class BaseInterAdMC;
class Appjisha;
class Zengamen;

class AdManager : public SystemBaseClass, public AppLovinMaxOwner {
public:
    using InterAdCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
    using VideoFinishedCallback = std::function<void(const std::string& result)>;

    explicit AdManager(bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr);
    ~AdManager() override;

    // --- set-up at start-up
    void useJishaZengamen(double haikeiAlpha = 0.6);
    void useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title);
    void useInterAdMC(InterAdCallback interAdStartCallback = nullptr, InterAdCallback interAdEndCallback = nullptr);

    // --- modes
    [[nodiscard]] virtual bool isSinsaMode() const { return _isSinsaMode; }
    [[nodiscard]] bool sinsaCheck() const { return !_isSinsaMode; }
    [[nodiscard]] virtual bool isNoAdMode() const;
    void enableNoAdsMode();
    void disableNoAdsMode();
    void enableAdFailureMode(bool enable = true) { _isAdFailureMode = enable; }
    [[nodiscard]] bool isAdFailureMode() const { return _isAdFailureMode; }
    void enableVideoAdSkipMode(bool enable = true) { _isVideoAdSkipMode = enable; }
    [[nodiscard]] bool isVideoAdSkipMode() const { return _isVideoAdSkipMode; }
    void enableDebugMode(bool enable = true);
    void showVideoAdDebugger();
    // Handles the review-mode reply (the request goes out from the constructor on iOS).
    void sinsaApiSuccessHandler(const std::string& body);

    // --- banner and rectangle
    void showFooter();
    void closeFooter();
    [[nodiscard]] bool isShownFooter() const override { return _isShownFooter; }
    [[nodiscard]] bool isReadyFooter() const;
    void showRectan(const rt::DisplayObject* targetObj = nullptr);
    void closeRectan();
    [[nodiscard]] bool isShownRectan() const override { return _isShownMRec; }
    [[nodiscard]] bool isReadyRectan() const;
    [[nodiscard]] virtual bool isReadyInterAdRectan() const { return isReadyRectan(); }
    void showInterAdRectan(const rt::DisplayObject* targetObj = nullptr);
    void closeInterAdRectan();
    virtual void hideAllAds();
    virtual void unHideAllAds();
    virtual void closeAllAdsAndJisha();

    // --- own-company screens
    void _start_jishaZengamen();
    void _stop_jishaZengamen();
    [[nodiscard]] virtual bool _is_disp_jishaZengamen() const;
    void _start_jishaWall();
    void _stop_jishaWall();
    [[nodiscard]] bool _is_disp_jishaWall() const;
    int zengamenCnt = 0;  // full-screen starts since launch or the last reset
    [[nodiscard]] int jishaZengamenDispCnt() const { return zengamenCnt; }

    // --- the static interstitial
    virtual bool _start_interAdMC(const std::string& interAdType = "Any");
    void _stop_interAdMC();
    [[nodiscard]] virtual bool _is_disp_interAdMC() const;
    virtual void interAdKeepTop();
    void interAdClosedCallback() {}
    void enableInterAdMC() { isEnableInterAd = true; }
    void disableInterAdMC() { isEnableInterAd = false; }
    virtual void callInterAdStartCallback(bool isVideoAd, const std::string& interAdType);
    virtual void callInterAdEndCallback();
    void setHouchiOn(bool on, int sec = -1);
    [[nodiscard]] bool getHouchiOn() const;
    void setChudanFukkiOn(bool on);
    [[nodiscard]] virtual bool getChudanFukkiOn() const;
    [[nodiscard]] const std::shared_ptr<BaseInterAdMC>& interAdMC() const { return interAdMC_; }

    // --- videos
    [[nodiscard]] virtual bool isReadyInterstitial() const;
    virtual void playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                                  const std::string& interAdType = "Any");
    [[nodiscard]] virtual bool isReadyRewardedAd() const;
    virtual void playRewardedAd(const std::string& eventName, VideoFinishedCallback videoFinishedCallback);
    [[nodiscard]] virtual bool isPlayingInterstitial() const { return isPlayingVideoAd(); }
    [[nodiscard]] bool isPlayingRewardedAd() const { return isPlayingVideoAd(); }
    [[nodiscard]] bool isPlayingVideoAd() const;
    void setInterstitialLoadCallback(std::function<void(bool)> cb);
    void setRewardedAdLoadCallback(std::function<void(bool)> cb);

    // The mediation controller's calls.
    void willPlayInterstitialCallback() override;
    void willPlayRewardedAdCallback() override;
    void finishedInterstitialCallback(const std::string& result) override;
    void finishedRewardedAdCallback(const std::string& result) override;
    void tapVideoAdCallback() override;

    // --- counters
    virtual void addSceneChangeCnt() { ++sceneChangeCount; }
    [[nodiscard]] int getLastInterChangeCnt() const { return sceneChangeCount; }
    [[nodiscard]] virtual int getLastInterVideoSec() const;
    [[nodiscard]] virtual int getLastRewardVideoSec() const;
    [[nodiscard]] int getLastInterSec() const;
    virtual void resetInterAdCondition();

    // --- lifecycle and identity
    void onActivate() override;
    void onDeactivate() override;
    virtual void reset();
    void setIDFA(const std::string& idfa);
    [[nodiscard]] const std::string& IDFA() const { return idfa; }
    [[nodiscard]] const std::string& ad_id() const { return idfa; }

    [[nodiscard]] AppLovinMax& mediation() { return *maxAd; }

    // Superseded forwarders.
    [[deprecated("2021/11/11: closeAllAdsAndJisha")]] void _adStopAll();
    [[deprecated("2021/11/11: unHideAllAds")]] void _adActiveAll();
    [[deprecated("2021/11/11: hideAllAds")]] void _adChudanAll();
    [[deprecated("2021/11/11: nothing to reload")]] void _adReloadAll();
    [[deprecated("2021/11/11: setHouchiOn")]] void setHouchiDispSec(int sec);

private:
    [[nodiscard]] std::int64_t nowMs() const;
    bool refuseWhilePlaying(VideoFinishedCallback& cb);
    [[nodiscard]] bool gated() const { return _isSinsaMode || isNoAdMode() || _isAdFailureMode; }
    void checkSinsaMode();
    void preVideo();
    void postVideo();
    void sendEvent(const std::string& name);
    // A place from a target object: its bounds' centre on the stage and its width.
    static void placeFrom(const rt::DisplayObject* target, rt::Point& center, double& width);
    void createZengamen();

    bool _isSinsaMode = false;
    bool _isVideoAdSkipMode = false;
    bool _isAdFailureMode = false;
    rt::Handle sinsaApi;
    std::string eventName;
    bool hasEventName = false;
    std::string idfa;
    bool hasIdfa = false;
    std::shared_ptr<Zengamen> jishaZengamen;
    bool isUseJishaZengamen = false;
    double jishaZengamenHaikeiAlpha = 0;
    std::shared_ptr<Appjisha> jishaWall;
    bool isUseJishaWall = false;
    rt::BitmapDataPtr jishaWallHaikei, jishaWallCloseButton, jishaWallTitle;
    int sceneChangeCount = 0;
    std::shared_ptr<BaseInterAdMC> interAdMC_;
    bool isShownInterAdMRec = false;
    bool isEnableInterAd = true;
    std::string interAdType;
    bool interAdIsVideo = false;
    InterAdCallback interAdStartCallback, interAdEndCallback;
    rt::Point interAdMRecCenterPoint{0, 0};
    double interAdMRecWidth = 0;
    bool _isShownFooter = false;
    bool _isShownMRec = false;
    rt::Point mrecCenterPoint{0, 0};
    double mrecWidth = 0;
    std::unique_ptr<AppLovinMax> maxAd;
    std::int64_t lastInterVideoAdTime = 0, lastRewardedVideoAdTime = 0, lastInterTime = 0;
    VideoFinishedCallback videoFinishedCallback;
};
