/*
 * Builds the story scene's five popups, places them in the scene and passes the scene's calls on
 * to them, with the ad calls going to the application's ad manager. attach() comes first; before
 * it the popup calls do nothing and the take functions answer false. The scene then drives the
 * popups through the separate loop functions, and reads the player's choices by taking flags that
 * the popups hold. _remove() ends the use by removing the popups and forgetting the scene.
 */
#include "StoryPopupsMain.h"

#include "Main.h"
#include "PopupLayers.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "pop/AfterPop.h"
#include "pop/LogPop.h"
#include "pop/MenuPop.h"
#include "pop/NoAdPop.h"
#include "pop/ResultPop.h"
#include "system/AdManager.h"

namespace {
// Looked up anew for each call and never stored, so a missing Main or ad manager turns the call
// into a no-op or a "not ready" answer.
AdManager* ads() {
    Main* m = Main::getInstance();
    return m != nullptr ? m->adManager.get() : nullptr;
}
}  // namespace

StoryPopupsMain::StoryPopupsMain() = default;
StoryPopupsMain::~StoryPopupsMain() = default;

// Keeps a plain pointer to the scene without owning it, so the scene must stay alive until
// _remove() clears the pointer.
void StoryPopupsMain::attach(rt::Container& scene, std::function<void()> logClosed) {
    scene_ = &scene;
    menuPop = std::make_shared<MenuPop>();
    menuPop->setName("_menuPop");
    afterPop = std::make_shared<AfterPop>();
    afterPop->setName("_afterPop");
    resultPop = std::make_shared<ResultPop>();
    noAdPop = std::make_shared<NoAdPop>();
    noAdPop->setName("_noAdPop");
    logPop = std::make_shared<LogPop>();
    logPop->setName("_logPop");
    logPop->setCallBackFunction(std::move(logClosed));
    // Each placement goes directly under the bands and so above the popups placed before it, which
    // makes the order of this list the stacking order, with the log on top.
    for (const rt::DisplayPtr& p : {rt::DisplayPtr(menuPop), rt::DisplayPtr(afterPop), rt::DisplayPtr(resultPop),
                                    rt::DisplayPtr(noAdPop), rt::DisplayPtr(logPop)})
        popup_layers::placeUnderBands(scene, p);
}

// The log is stepped here and in logLoop(), so a frame that calls both steps it twice.
void StoryPopupsMain::play_loop() {
    if (menuPop) menuPop->play_loop();
    if (logPop) logPop->play_loop();
}

void StoryPopupsMain::hideMenu() {
    if (!menuPop) return;
    menuPop->setVisible(false);
    // Hiding does not stop play_loop() from stepping the menu, so its input is switched off as
    // well.
    Tutility::toEnabled(*menuPop, false);
}

void StoryPopupsMain::initLogTxt(int stageNo, int section) {
    if (logPop) logPop->initLogTxt(stageNo, section);
}

void StoryPopupsMain::pushLogTxt(const std::string& name, const std::string& text, bool plain) {
    if (logPop) logPop->pushLogTxt(name, text, plain);
}

void StoryPopupsMain::openLog() {
    if (!logPop || scene_ == nullptr) return;
    // Over the result too: the backdrop just under the log, both under the bands.
    if (auto back = mc::findDeep(*scene_, "_popHaikeiMC")) popup_layers::placeUnderBands(*scene_, back);
    popup_layers::placeUnderBands(*scene_, logPop);
    logPop->popOpen();
}

void StoryPopupsMain::closeLog() {
    if (logPop) logPop->popFooterClose();
}

void StoryPopupsMain::logLoop() {
    if (logPop) logPop->play_loop();
}

void StoryPopupsMain::openAfter() {
    if (afterPop) afterPop->popOpen();
}

void StoryPopupsMain::afterLoop() {
    if (afterPop) afterPop->play_loop();
    if (noAdPop) noAdPop->play_loop();
}

// Reading clears the flag, so one press is reported once: a flag of 1 answers true and becomes 0,
// and the next call answers false.
bool StoryPopupsMain::takeKininaru() { return afterPop && std::exchange(afterPop->kininaruFlg, 0) != 0; }

bool StoryPopupsMain::takeKininaranai() { return afterPop && std::exchange(afterPop->kininaranaiFlg, 0) != 0; }

void StoryPopupsMain::changeAdBtnEnabled(bool on) {
    if (afterPop) afterPop->changeAdBtnEnabled(on);
}

void StoryPopupsMain::closeAfter() {
    if (afterPop) afterPop->closeCommon();
}

void StoryPopupsMain::openNoAd() {
    if (noAdPop) noAdPop->_open();
}

void StoryPopupsMain::setStartAnim(int stageNo, int section) {
    if (!resultPop) return;
    // Opens the gate in resultLoop(): the result is not stepped before its start animation has
    // been set up.
    resultStarted_ = true;
    resultPop->setStartAnim(stageNo, section);
}

void StoryPopupsMain::resultLoop() {
    if (resultPop && resultStarted_) resultPop->play_loop();
}

bool StoryPopupsMain::takeResultLog() { return resultPop && std::exchange(resultPop->logDispFlg, 0) != 0; }

void StoryPopupsMain::startAdRectan() {
    if (resultPop) resultPop->startAdRectan();
}

void StoryPopupsMain::closeRectan() {
    if (auto* a = ads()) a->closeRectan();
}

void StoryPopupsMain::showBanner() {
    if (auto* a = ads()) a->showFooter();
}

void StoryPopupsMain::closeBanner() {
    if (auto* a = ads()) a->closeFooter();
}

bool StoryPopupsMain::isReadyRewardedAd() {
    auto* a = ads();
    return a != nullptr && a->isReadyRewardedAd();
}

void StoryPopupsMain::playRewardedAd(const std::string& placement, std::function<void(const std::string&)> done) {
    if (auto* a = ads()) {
        a->playRewardedAd(placement, std::move(done));
    } else if (done) {
        // With no ad manager the callback runs at once, before this function returns, so the
        // caller must have its own state ready before calling.
        done("failed");
    }
}

void StoryPopupsMain::_remove() {
    if (menuPop) menuPop->_remove();
    if (resultPop) resultPop->_remove();
    if (afterPop) afterPop->_remove();
    if (noAdPop) noAdPop->_remove();
    if (logPop) logPop->_remove();
    // The popups stay held until this object goes, but openLog() now returns early instead of
    // reaching into a scene that may be gone.
    scene_ = nullptr;
}
