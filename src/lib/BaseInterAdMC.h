#pragma once
// The static interstitial: a full-screen clip that frames the medium rectangle ad with a
// close button. The rectangle itself is the mediated ad; the clip only frames a
// placeholder, over which the ad facade places it. While the clip is up the game's
// sound is muted and the banner hidden. It opens at a scene change, on the return from
// the background, and by itself once the player has touched nothing for the idle limit:
// the clip counts idle frames. One instance lives for the whole run, invisible at the
// bottom of the application object's children while it is not shown.

#include <memory>
#include <string>

#include "runtime/Handle.h"
#include "runtime/MovieClip.h"

class Main;
class AdManager;

class BaseInterAdMC : public rt::MovieClip {
public:
    BaseInterAdMC(Main& main, AdManager& adManager);
    ~BaseInterAdMC() override;

    // Puts the clip, hidden, at the bottom of the application object's children.
    void install();
    [[nodiscard]] bool isShown() const { return _isShown; }
    void show(const std::string& interAdType);
    void close();
    void setHouchi(bool on, int sec = -1);
    [[nodiscard]] bool isEnabledHouchi() const { return _isEnabledHouchi; }
    void setChudanFukki(bool on) { _isEnabledChudanFukki = on; }
    [[nodiscard]] bool isEnabledChudanFukki() const { return _isEnabledChudanFukki; }
    void resetHouchiTime() { houchiFrameCount = 0; }
    void keepTop();
    [[nodiscard]] bool isReadyAd() const;

    // The close button, as the player's release on it.
    void pressClose() { close(); }
    [[nodiscard]] int houchiCount() const { return houchiFrameCount; }
    [[nodiscard]] int houchiLimit() const { return houchiFrameLimit; }

protected:
    // Binds the placeholder and the close button and sets the idle limit.
    void setup(std::shared_ptr<rt::DisplayObject> adDummy, std::shared_ptr<rt::DisplayObject> closeButton,
               int defaultHouchiSec = 60);
    virtual void changeDispType(const std::string& /*interAdType*/) {}

    Main& main;
    AdManager& adManager;

private:
    void houchiCheck();

    std::shared_ptr<rt::DisplayObject> adDummy;
    std::shared_ptr<rt::DisplayObject> closeButton;
    bool _isShown = false;
    bool _isEnabledHouchi = false;
    bool _isEnabledChudanFukki = false;
    int houchiFrameCount = 0;
    int houchiFrameLimit = 0;
    rt::Handle closeTap_, clickListen_, moveListen_, frameCheck_;
};
