#pragma once
// The script side of the mediation extension. Each call goes to the native function of
// the same name; on the desktop it goes to the simulation instead, and on a platform
// that the extension does not serve every call is ignored. Status reports from either
// side come out as MaxEvents to the listeners.

#include <functional>
#include <memory>
#include <string>

#include "extensions/MaxAdViewPosition.h"
#include "extensions/MaxEvent.h"
#include "extensions/MaxNativeContext.h"
#include "runtime/Handle.h"

namespace rt {
class Stage;
}
class MaxStub;

class MaxExtension {
public:
    inline static const std::string EXTENSION_ID = "jp.brevane.Max";
    inline static const std::string CLASS_NAME = "MaxExtension";

    // True when the platform's manufacturer text names iOS, Android or Windows.
    [[nodiscard]] static bool isSupported();
    // The installed extension package's version; "ERROR" when its descriptor cannot be read.
    [[nodiscard]] static std::string extensionVersion();

    // Throws when the native extension cannot be opened on a phone.
    explicit MaxExtension(rt::Stage& stage, double stubAdScale = 2);
    ~MaxExtension();
    MaxExtension(const MaxExtension&) = delete;
    MaxExtension& operator=(const MaxExtension&) = delete;

    [[nodiscard]] rt::Handle addEventListener(std::function<void(const MaxEvent&)> listener);
    void dispose();

    void initialize(bool enableVerboseLogging = false);
    [[nodiscard]] bool isInitializedSdk();
    bool setHasUserConsent(bool hasUserConsent);
    bool setIsAgeRestrictedUser(bool isAgeRestrictedUser);
    bool setDoNotSell(bool doNotSell);
    [[nodiscard]] bool isMuted();
    void mute();
    void unmute();
    void showMediationDebugger();
    void enableCreativeDebugger();
    void disableCreativeDebugger();

    void initInterstitialAd(const std::string& adUnitID);
    [[nodiscard]] bool isReadyInterstitialAd();
    void loadInterstitialAd();
    bool showInterstitialAd();
    void initRewardedAd(const std::string& adUnitID);
    [[nodiscard]] bool isReadyRewardedAd();
    void loadRewardedAd();
    bool showRewardedAd();

    void createBanner(const std::string& adUnitId, const MaxAdViewPosition& bannerPosition);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);
    void createMRec(const std::string& adUnitId);
    void updateMRecPosition(const std::string& adUnitId, double pctWidth, int centerX, int centerY);
    void showMRec(const std::string& adUnitId);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);

    // The simulation behind the desktop build, or null.
    [[nodiscard]] MaxStub* stub() const { return stub_.get(); }

private:
    void onStatus(const std::string& code, const std::string& level);
    bool native(const std::string& function, const std::vector<MaxArg>& args = {});

    std::unique_ptr<MaxNativeContext> context_;
    std::shared_ptr<MaxStub> stub_;
    bool isUseStub_ = false;
    rt::Handle statusListen_;
    rt::CallbackList<const MaxEvent&> listeners_;
};
