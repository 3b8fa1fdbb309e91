#pragma once
// The one ad interface of the game: scenes, popups and the scene switcher talk only to
// this. It keeps the interstitial conditions (changes counted, time of the last
// interstitial, video and reward), the idle and resume switches and the static
// interstitial clip. Video and rectangle ads come from the mediation controller; until
// one is attached (and on the desktop without its simulation) none is ever ready, so
// every request answers at once and the game goes on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Display.h"
#include "system/SystemBaseClass.h"

class BaseInterAdMC;

class AdManager : public SystemBaseClass {
public:
    using InterAdCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
    using VideoFinishedCallback = std::function<void(const std::string& result)>;

    AdManager();
    ~AdManager() override;

    void enableVideoAdSkipMode(bool enable) { videoAdSkipMode_ = enable; }
    [[nodiscard]] bool isVideoAdSkipMode() const { return videoAdSkipMode_; }
    void useJishaZengamen(double haikeiAlpha = 0.6);
    void useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title);
    void useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback);

    void setHouchiOn(bool on) { houchiOn_ = on; }
    [[nodiscard]] bool getHouchiOn() const { return houchiOn_; }
    void setChudanFukkiOn(bool on) { chudanFukkiOn_ = on; }
    [[nodiscard]] virtual bool getChudanFukkiOn() const { return chudanFukkiOn_; }

    [[nodiscard]] int getLastInterChangeCnt() const { return sceneChangeCnt_; }
    virtual void addSceneChangeCnt() { ++sceneChangeCnt_; }
    [[nodiscard]] virtual int getLastInterVideoSec() const;
    [[nodiscard]] virtual int getLastRewardVideoSec() const;

    virtual void closeAllAdsAndJisha();
    virtual void hideAllAds();
    virtual void unHideAllAds();

    [[nodiscard]] virtual bool isSinsaMode() const { return sinsaMode_; }
    [[nodiscard]] virtual bool isNoAdMode() const;

    [[nodiscard]] virtual bool _is_disp_interAdMC() const;
    virtual void interAdKeepTop();
    [[nodiscard]] virtual bool isReadyInterstitial() const { return false; }
    [[nodiscard]] virtual bool isReadyInterAdRectan() const { return false; }
    [[nodiscard]] virtual bool isPlayingInterstitial() const { return playingVideo_; }

    virtual void playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                                  const std::string& interAdType = "Any");
    virtual bool _start_interAdMC(const std::string& interAdType = "Any");
    virtual void callInterAdEndCallback();
    virtual void resetInterAdCondition();

    void onActivate() override;
    virtual void reset();
    [[nodiscard]] virtual bool _is_disp_jishaZengamen() const { return false; }
    void setIDFA(const std::string& idfa);

    [[nodiscard]] int jishaZengamenDispCnt() const { return jishaZengamenDispCnt_; }
    [[nodiscard]] const std::shared_ptr<BaseInterAdMC>& interAdMC() const { return interAdMC_; }

protected:
    // Called when the static clip's close button has been pressed.
    void onInterAdMCClosed();

    bool playingVideo_ = false;

private:
    [[nodiscard]] std::int64_t nowMs() const;

    bool videoAdSkipMode_ = false;
    bool sinsaMode_ = false;
    bool houchiOn_ = false;
    bool chudanFukkiOn_ = false;
    bool jishaZengamenOn_ = false;
    double jishaZengamenAlpha_ = 0.6;
    bool jishaWallOn_ = false;
    rt::BitmapDataPtr wallHaikei_, wallCloseButton_, wallTitle_;

    int sceneChangeCnt_ = 0;
    int houchiCnt_ = 0;
    int jishaZengamenDispCnt_ = 0;
    std::int64_t lastInterMs_ = 0;
    std::int64_t lastInterVideoMs_ = 0;
    std::int64_t lastRewardMs_ = 0;
    std::string idfa_;

    std::shared_ptr<BaseInterAdMC> interAdMC_;
    InterAdCallback interAdStartCallback_, interAdEndCallback_;
    bool lastStartWasVideo_ = false;
    std::string lastStartKind_;
};
