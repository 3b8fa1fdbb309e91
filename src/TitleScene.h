#pragma once
// The title screen: the first scene and the target of a reboot. It shows the library
// clip "TitleScreen" (a plain night-indigo backdrop with the title when the package
// has none), reads the episode file and fades the main theme in. A tap anywhere is
// the start request: to the episode select, or into the first episode while the
// tutorial is unfinished.

#include "system/BaseScene.h"

class TitleScene : public BaseScene {
public:
    static constexpr int BUTTON_START = 1;
    static constexpr const char* SCREEN_CLIP = "TitleScreen";

    [[nodiscard]] int startRequests() const { return startRequests_; }

protected:
    void build() override;
    void frame(int buttonCode) override;
    void release() override;

private:
    void buildScreen();

    rt::Handle tap_;
    int startRequests_ = 0;
    bool leaving_ = false;
};
