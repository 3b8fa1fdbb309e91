#pragma once
// The static interstitial: a full-screen clip framing the rectangle ad with a close
// button. One instance lives for the whole run at the bottom of the application
// object's children, hidden until the ad manager shows it above everything.

#include <functional>
#include <memory>
#include <string>

#include "runtime/Handle.h"
#include "runtime/MovieClip.h"

class BaseInterAdMC : public rt::MovieClip {
public:
    BaseInterAdMC();

    // Puts the clip, hidden, at the bottom of `root`'s children.
    void install(rt::Container& root);
    void show(const std::string& interAdType);
    void hide();
    [[nodiscard]] bool isShowing() const { return showing_ && parent() != nullptr; }
    [[nodiscard]] const std::string& kind() const { return kind_; }
    void keepTop();

    // What the close button does.
    void setOnClose(std::function<void()> fn) { onClose_ = std::move(fn); }
    // The close button, as a finger would press it.
    void pressClose();

protected:
    virtual void changeDispType(const std::string& /*interAdType*/) {}

private:
    bool showing_ = false;
    std::string kind_;
    std::function<void()> onClose_;
    std::shared_ptr<rt::Shape> closeButton_;
    rt::Handle closeTap_;
};
