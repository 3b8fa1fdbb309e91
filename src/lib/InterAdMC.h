#pragma once
// The static interstitial's artwork: a dimmed page, a paper frame around the rectangle's
// placeholder and a brass close button. Frame 1 serves a scene change, a resume and the
// default kind; frame 2, with its own caption, the idle kind.

#include "lib/BaseInterAdMC.h"
#include "runtime/Text.h"

class InterAdMC : public BaseInterAdMC {
public:
    InterAdMC(Main& main, AdManager& adManager);
    // The artwork frame in view: 1 or 2.
    [[nodiscard]] int artFrame() const { return artFrame_; }

protected:
    void changeDispType(const std::string& interAdType) override;

private:
    std::shared_ptr<rt::Container> houchiAd;
    std::shared_ptr<rt::TextField> caption_;
    int artFrame_ = 1;
};
