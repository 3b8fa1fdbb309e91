#include "TitleScene.h"

#include "Main.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"

void TitleScene::build() {
    if (main != nullptr) managers::loadStageData(*main);
    buildScreen();
    if (main != nullptr) managers::playFadeBGM(*main, "BGM_MAIN");
}

void TitleScene::buildScreen() {
    if (auto clip = rt::runtime().library().createClip(SCREEN_CLIP)) {
        clip->setName("screen");
        addChild(clip);
    } else {
        addBackdrop(0x262040);
        addLabel(Main::appName, 380, 88, 0xfff8ec);
        addLabel(Main::appSubName, 520, 30, 0xc9a45c);
        addLabel("タップしてはじめる", 860, 28, 0xfff8ec);
    }
    // The whole display answers a tap; the scene takes it on its next frame.
    auto hit = std::make_shared<rt::Shape>();
    hit->fillRect({-200, -200, 1040, 1520}, rt::Color::rgb(0x000000, 0));
    hit->setName("tapArea");
    addChild(hit);
    tap_ = hit->on(rt::PointerEventType::Up, [this](rt::PointerEvent&) { storeButton(BUTTON_START); });
}

void TitleScene::frame(int buttonCode) {
    if (buttonCode == BUTTON_START) ++startRequests_;
}

void TitleScene::release() {
    tap_.reset();
    removeAllChildren();
}
