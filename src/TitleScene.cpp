#include "TitleScene.h"

#include "Main.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "lib/Pro.h"
#include "system/ManagerCalls.h"
#include "system/SceneController.h"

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
    if (buttonCode != BUTTON_START || leaving_) return;
    ++startRequests_;
    if (main == nullptr || !main->sceneController || !main->pro) return;
    leaving_ = true;
    // Start leads to the episode select, or, while the tutorial is unfinished, straight into
    // section 1 of the first episode.
    if (main->pro->getTutorialFlg()) {
        main->sceneController->toScene(SceneClass::SelectScene);
    } else {
        main->pro->setStageSelectNo(1);
        main->pro->setStatSelectNo(1);
        main->sceneController->toScene(SceneClass::GameScene);
    }
}

void TitleScene::release() {
    tap_.reset();
    removeAllChildren();
}
