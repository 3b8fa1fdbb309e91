/*
 * Drives a scene through its life: _start() builds it and registers the frame callback,
 * play_loop() runs once a frame, and the pause and teardown calls take the callback off again.
 * Input travels from storeButton() through a short timer into buttonFlg, which the next frame
 * consumes.
 */
#include "system/BaseScene.h"

#include "Main.h"
#include "runtime/Runtime.h"
#include "runtime/Text.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"

BaseScene::BaseScene() : main(Main::getInstance()) {}

void BaseScene::_start() {
    started_ = true;
    build();
    startLoop();
}

void BaseScene::play_loop() {
    // Read and cleared in one step, so a tap acts in one frame only; of two codes stored between
    // frames, the later one wins.
    const int code = std::exchange(buttonFlg, BUTTON_NONE);
    frame(code);
    if (main != nullptr) managers::runPendingSave(*main);
}

void BaseScene::_remove() {
    stopLoop();
    // The timer's callback writes to this scene, so it must not outlive the teardown.
    pendingButton_.reset();
    if (main != nullptr) {
        managers::removeTapRecords(*main, *this);
        if (main->adManager) main->adManager->closeAllAdsAndJisha();
    }
    stopAll();
}

void BaseScene::_delete() {
    stopLoop();
    pendingButton_.reset();
    release();
}

void BaseScene::_taiki() {
    stopLoop();
    if (main != nullptr && main->adManager) main->adManager->closeAllAdsAndJisha();
}

void BaseScene::_fukki() { startLoop(); }

// Unlike _taiki(), leaves the ads as they are.
void BaseScene::_chudan() { stopLoop(); }

void BaseScene::_active() {
    stopLoop();
    startLoop();
}

void BaseScene::startLoop() {
    loop_ = rt::runtime().onFrame([this] { play_loop(); });
}

void BaseScene::stopLoop() { loop_.reset(); }

void BaseScene::storeButton(int code) {
    pendingButton_ = rt::runtime().setTimeout(1, [this, code] { buttonFlg = code; });
}

void BaseScene::addBackdrop(std::uint32_t rgb) {
    const double w = main != nullptr ? main->displayWidth : Main::stageWidth;
    const double h = main != nullptr ? main->displayHeight : Main::stageHeight;
    auto backdrop = std::make_shared<rt::Shape>();
    // Centred on the stage: with a stage 640 wide and a display of 800, x is -80 and the colour
    // covers 80 beyond each side.
    backdrop->fillRect({(Main::stageWidth - w) / 2, (Main::stageHeight - h) / 2, w, h}, rt::Color::rgb(rgb));
    backdrop->setName("backdrop");
    addChildAt(backdrop, 0);
}

void BaseScene::addLabel(const std::string& text, double y, double size, std::uint32_t rgb) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.size = size;
    f.color = rt::Color::rgb(rgb);
    f.align = rt::TextFormat::Align::Center;
    field->setDefaultFormat(f);
    field->setFieldSize(Main::stageWidth, size * 1.6);
    field->setText(text);
    field->setPosition(0, y);
    // Lets taps reach whatever lies under the full-width field.
    field->setMouseEnabled(false);
    addChild(field);
}
