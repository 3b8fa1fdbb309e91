/*
 * Works out what is on screen by walking the display tree, and saves a picture of each state once.
 * lookAround asks restingNow for the popups at rest; that builds each name from the scene, the
 * popups holding it and the popup's own look, and shoot then skips the names it already has.
 * Popups still moving get an empty name and are picked up by a later call, so lookAround has to be
 * called repeatedly while the game runs. screenNow, targetNamed and targetIn keep no state and
 * answer for the present moment.
 */
#include "ScreenCamera.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameScene.h"
#include "Main.h"
#include "mc/McParts.h"
#include "pop/AfterPop.h"
#include "pop/AlbumPop.h"
#include "pop/ConfirmPop.h"
#include "pop/HintPop.h"
#include "pop/LogPop.h"
#include "pop/MapPop.h"
#include "pop/MenuPop.h"
#include "pop/NoAdPop.h"
#include "pop/PhotoGetPop.h"
#include "pop/ResultPop.h"
#include "pop/ReviewPop.h"
#include "pop/SharePop.h"
#include "pop/TutorialPops.h"
#include "pop/WarpPop.h"
#include "runtime/Stage.h"
#include "system/SceneController.h"

namespace playtest {

namespace {

// An object counts as being under itself. A null on either side gives false.
bool under(const rt::DisplayObject* d, const rt::DisplayObject* ancestor) {
    for (; d != nullptr; d = d->parent())
        if (d == ancestor) return true;
    return false;
}

// Shown on screen: it and every parent visible, and not parked off the stage.
bool onScreen(const rt::DisplayObject& d) {
    // Each x is compared in its own parent's coordinates, so a part inside a parked popup is
    // caught when the walk reaches the popup.
    for (const rt::DisplayObject* a = &d; a != nullptr; a = a->parent())
        if (!a->visible() || a->x() >= BasePop::PARK_X) return false;
    return true;
}

bool partShown(const rt::Container& root, std::string_view name) {
    const auto p = mc::find<rt::DisplayObject>(root, name);
    return p && onScreen(*p);
}

int partFrame(const rt::Container& root, std::string_view name) {
    // A missing part gives 0, which callers can compare like any other frame number; restingName
    // looks for frame 2.
    const auto p = mc::find<rt::MovieClip>(root, name);
    return p ? p->currentFrame() : 0;
}

std::string sceneWord(Driver& d) {
    // Must come first, since the optional is dereferenced below.
    if (!d.sceneClass()) return "none";
    switch (*d.sceneClass()) {
        case SceneClass::TitleScene:
            return "title";
        case SceneClass::SelectScene:
            return "select";
        case SceneClass::AlbumScene:
            return "album";
        case SceneClass::OperateScene:
            return "field";
        case SceneClass::GameScene:
            return "story";
    }
    return "none";
}

// The name of one popup at rest, or empty while it is not (opening, closing, parked).
std::string restingName(const rt::DisplayObject& o) {
    // The order of the tests matters from here on. The result and photo popups are judged by their
    // own step, so they are handled before the general open check for a BasePop, which would
    // otherwise decide for them.
    if (const auto* r = dynamic_cast<const ResultPop*>(&o))
        return r->getPopStep() == ResultPop::STEP_TAIKI && onScreen(o) ? "result" : "";
    // The photo popup runs its own sequence from the field, outside the open state.
    if (const auto* g = dynamic_cast<const PhotoGetPop*>(&o))
        return g->getPopPartFlg() == PhotoGetPop::PART_TAIKI && onScreen(o) ? "photo-taken" : "";
    const auto* p = dynamic_cast<const BasePop*>(&o);
    if (p == nullptr || p->getIsStat() == 0 || !onScreen(o)) return {};
    // Guides are judged by their own waiting state and return before the isPlaying check, so a
    // guide whose clip is still playing can count as at rest. The two special guides are tested
    // before the plain name, which would otherwise take them too.
    if (const auto* t = dynamic_cast<const TutorialBasePop*>(p)) {
        if (t->getTutorialStat() != TutorialBasePop::TUTORIAL_TAIKI) return {};
        const std::string page = std::to_string(t->getTutorialStep());
        if (dynamic_cast<const SubTutorialPop*>(p)) return "guide-sub";
        if (dynamic_cast<const PhotoTutorialPop*>(p)) return "guide-photo-" + page;
        return "guide-" + page;
    }
    if (p->isPlaying()) return {};
    // The step counts from 0 here while picture names count from 1: step 0 becomes "guide-map-1".
    if (const auto* m = dynamic_cast<const MapTutorialPop*>(p))
        return "guide-map-" + std::to_string(m->getTutorialStep() + 1);
    if (const auto* r = dynamic_cast<const ReviewPop*>(p)) return "review-" + std::to_string(r->getReviewStat());
    if (dynamic_cast<const AfterPop*>(p)) return partFrame(*p, "_setsumeiMC") == 2 ? "after-offer-free" : "after-offer";
    if (dynamic_cast<const ConfirmPop*>(p)) return "chooser";
    if (dynamic_cast<const HintPop*>(p)) return partShown(*p, "_dogaDialogMC") ? "hint-locked" : "hint";
    if (dynamic_cast<const AlbumPop*>(p)) {
        // The offer is tested before the map picture, so it gives the name when both parts are
        // shown.
        if (partShown(*p, "_dogaDialogMC")) return "album-offer";
        if (partShown(*p, "_mapPictureMC")) return "album-map";
        return "photo";
    }
    if (const auto* m = dynamic_cast<const MapPop*>(p))
        return m->mapTutorial() && m->mapTutorial()->getIsStat() > 0 ? "" : "map";  // its guide over it
    if (dynamic_cast<const WarpPop*>(p)) return "warp";
    if (dynamic_cast<const LogPop*>(p)) return "log";
    if (dynamic_cast<const NoAdPop*>(p)) return "no-video";
    if (dynamic_cast<const SharePop*>(p)) return "share";
    if (dynamic_cast<const LineAtPop*>(p)) return "line";
    if (const auto* m = dynamic_cast<const MenuPop*>(p)) {
        // At rest once the dialog has slid in.
        const auto dialog = m->dialog();
        // Compares positions with a tolerance of one unit, so the slide need not end on exactly
        // the same fraction.
        return dialog && std::abs(dialog->x() - m->endPos().x) < 1 ? "menu" : "";
    }
    return {};
}

// The popups that hold this one, outermost first, as words: "result-", "menu-".
std::string holders(const rt::DisplayObject& o) {
    std::string words;
    for (const rt::DisplayObject* a = o.parent(); a != nullptr; a = a->parent()) {
        // The walk goes from the inside out and each word is put in front, which leaves the
        // outermost holder first. A share popup inside the result of a story gives "result-", and
        // restingNow makes "story-result-share" of it.
        if (dynamic_cast<const ResultPop*>(a))
            words = "result-" + words;
        else if (dynamic_cast<const MenuPop*>(a))
            words = "menu-" + words;
    }
    return words;
}

}  // namespace

bool Camera::shoot(Driver& d, const std::string& name) {
    // Answers true without touching the disk, so callers may ask for the same name on every look.
    if (seen_.contains(name)) return true;
    const auto file = outDir_ / fmt::format("{}-{}.png", name, shape_.name);
    // A failed write is not remembered in seen_, so the next call with this name tries again, and
    // each failure adds one fault.
    if (!d.screenshot(file)) {
        log_.fault(d.frameCount(), "could not write {}", file.string());
        ++faults_;
        return false;
    }
    seen_.insert(name);
    log_.note(d.frameCount(), "screen {} at {}", name, shape_.name);
    return true;
}

namespace {

// Every popup at rest on screen by its picture name, and the simulated video as "video".
std::vector<std::string> restingNow(Driver& d) {
    const std::string scene = sceneWord(d);
    // The simulated video lies on the stage's overlay, over the whole app.
    std::vector<const rt::DisplayObject*> todo{d.stage().overlay().get(), &d.stage()};
    std::vector<std::string> names;
    bool video = false;
    // Walks the tree with a stack of plain pointers. No frame runs during the walk, so the tree is
    // not advanced under them.
    while (!todo.empty()) {
        const rt::DisplayObject* o = todo.back();
        todo.pop_back();
        // Skipping a hidden object also skips everything inside it.
        if (o == nullptr || !o->visible()) continue;
        if (o->name() == "MaxExtension_VIDEO_AD") video = true;
        if (const std::string n = restingName(*o); !n.empty()) names.push_back(scene + "-" + holders(*o) + n);
        if (o->isContainer())
            for (const auto& c : static_cast<const rt::Container&>(*o).children()) todo.push_back(c.get());
    }
    // Added after the walk and without a scene word, so the video is named at most once and has
    // the same name on every screen.
    if (video) names.push_back("video");
    return names;
}

}  // namespace

bool Camera::lookAround(Driver& d) {
    // Between scenes nothing is pictured, and the answer is still true so that a played episode
    // goes on.
    if (d.changingScene()) return true;
    auto names = restingNow(d);
    // A guide page's finger starts its gesture as the page comes to rest: a reader sees it
    // a moment later, in the middle of its tap.
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& n) { return !has(n) && n.find("guide-") != std::string::npos; })) {
        // This moves the game's clock by 12 frames, but only when a guide page without a picture
        // is up. The names are read again afterwards because the popups may have changed in that
        // time.
        d.frames(12);
        names = restingNow(d);
    }
    // The result of shoot is not needed here: a failed write is already logged and counted in
    // faults_.
    for (const auto& n : names) shoot(d, n);
    return true;
}

std::string screenNow(Driver& d) {
    if (d.changingScene() || !d.sceneClass()) return {};
    switch (*d.sceneClass()) {
        case SceneClass::TitleScene:
            return "title";
        case SceneClass::SelectScene:
            return "select";
        case SceneClass::AlbumScene:
            return "album";
        case SceneClass::OperateScene:
            return "field";
        // A story scene has several looks, so it leaves the switch for the closer checks below.
        case SceneClass::GameScene:
            break;
    }
    auto* game = dynamic_cast<GameScene*>(d.main().sceneController->currentScene().get());
    if (game == nullptr) return {};
    // The cut-in is asked before the talk window. While it is visible and its animation has not
    // ended the answer is empty, even if the window is up as well.
    if (game->cutIn() != nullptr && game->cutIn()->clip() && game->cutIn()->clip()->onStage() &&
        game->cutIn()->clip()->visible())
        return game->cutIn()->getAnimEndFlg() != 0 ? "dial" : "";  // once the reels have settled
    if (game->talk() != nullptr && game->talk()->window() && game->talk()->window()->onStage() &&
        game->talk()->window()->visible())
        return "story";
    return {};
}

// If several targets share the name, the first in the driver's order wins.
std::optional<Target> targetNamed(Driver& d, const std::string& name) {
    for (const Target& t : d.targets())
        if (t.name == name) return t;
    return std::nullopt;
}

std::optional<Target> targetIn(Driver& d, const rt::DisplayObject* within, const std::string& name) {
    // The target holds its object weakly. If the object is gone, lock() gives null, under()
    // answers false and the target is passed over; a null `within` matches nothing either.
    for (const Target& t : d.targets())
        if (t.name == name && under(t.object.lock().get(), within)) return t;
    return std::nullopt;
}

}  // namespace playtest
