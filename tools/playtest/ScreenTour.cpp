// The later passes of the screen pictures. One starts from a save past the first four
// episodes and goes where such a player can go: the select's opening, its review request
// and the unlock of the fifth card, the replay chooser and its no-video notice, the album
// and its photo, an ending replayed into the after-story offer, the after story and the
// result with its dialogs, and the fifth episode's field with every footer popup. The
// other plays the first two episodes by their routes and pictures the guide pages, the
// photo taken and the first after-story offer as they come.
#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "AlbumScene.h"
#include "Episode.h"
#include "GameScene.h"
#include "Main.h"
#include "OperateScene.h"
#include "Progress.h"
#include "Route.h"
#include "ScreenCamera.h"
#include "SelectScene.h"
#include "Watch.h"
#include "mc/McParts.h"
#include "mc/album/AlbumPageMC.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldSteps.h"
#include "mc/select/SelectPageMC.h"
#include "mc/select/SelectWakuBaseMC.h"
#include "pop/ConfirmPop.h"
#include "pop/MapPop.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"
#include "system/SceneController.h"

namespace playtest {

namespace {

rt::Point middle(const rt::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool showsText(const rt::DisplayObject& d, std::string_view text) {
    if (!d.visible()) return false;
    if (d.kind() == rt::DisplayKind::Text) return static_cast<const rt::TextField&>(d).text() == text;
    if (d.isContainer())
        for (const auto& c : static_cast<const rt::Container&>(d).children())
            if (c && showsText(*c, text)) return true;
    return false;
}

class Tour {
public:
    Tour(Driver& d, Camera& cam, Transcript& log) : d_(d), cam_(cam), log_(log) {}

    int faults() const { return faults_; }

    template <typename... A>
    void fault(fmt::format_string<A...> f, A&&... a) {
        log_.fault(d_.frameCount(), "{} at {}", fmt::format(f, std::forward<A>(a)...), cam_.shape().name);
        ++faults_;
    }

    template <typename S>
    S* scene() {
        if (d_.changingScene()) return nullptr;
        return dynamic_cast<S*>(d_.main().sceneController->currentScene().get());
    }

    // Moves the clock until `done`, looking around every few frames; false when it never came.
    bool until(int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames; i += 3) {
            if (done()) return true;
            cam_.lookAround(d_);
            d_.frames(3);
        }
        return done();
    }
    bool settle(int frames) {
        until(frames, [] { return false; });
        return true;
    }
    bool tap(const std::string& name) {
        const auto t = targetNamed(d_, name);
        if (t) d_.tap(*t);
        return t.has_value();
    }
    // Taps the named thing as soon as it is offered.
    bool tapWhenOffered(const std::string& name, int frames = 150) {
        if (!until(frames, [&] { return targetNamed(d_, name).has_value(); })) {
            fault("{} was never offered on the {} screen", name, screenNow(d_));
            return false;
        }
        return tap(name);
    }
    bool tapText(std::string_view text) {
        for (const Target& t : d_.targets())
            if (const auto o = t.object.lock(); o && showsText(*o, text)) {
                d_.tap(t);
                return true;
            }
        return false;
    }
    // The simulated video, answered by the button with this text.
    bool videoUp() {
        const auto view = mc::find<rt::DisplayObject>(*d_.stage().overlay(), "MaxExtension_VIDEO_AD");
        return view && view->visible();
    }
    bool answerVideo(std::string_view answer) {
        if (!until(120, [&] { return videoUp(); })) {
            fault("no video played");
            return false;
        }
        d_.frames(10);
        cam_.shoot(d_, "video");
        for (int i = 0; i < 40; ++i) {
            if (tapText(answer)) {
                d_.frames(60);  // the result comes a second after the video closes
                return true;
            }
            d_.frames(3);
        }
        fault("the video offers no \"{}\"", answer);
        return false;
    }
    bool atScene(SceneClass c) { return !d_.changingScene() && d_.sceneClass() == c; }
    // An interstitial between scenes lies over everything until it is closed.
    void closeInterstitial() {
        for (int i = 0; i < 5; ++i) {
            if (!videoUp()) return;
            log_.note(d_.frameCount(), "an interstitial is closed");
            if (!tapText("閉じる") && !tapText("×")) d_.frames(10);
            d_.frames(30);
        }
    }

    // From the title to the episode select by its start button (whatever lies over the
    // title first, the shop's own advertisement, is left by its largest button).
    bool titleToSelect() {
        for (int i = 0; i < 300; ++i) {
            if (d_.sceneClass() == SceneClass::SelectScene) return true;
            if (screenNow(d_) == "title") {
                if (!tap("_startBtn")) {
                    const auto offered = d_.targets();
                    if (!offered.empty())
                        d_.tap(*std::max_element(offered.begin(), offered.end(), [](const Target& a, const Target& b) {
                            return a.bounds.width * a.bounds.height < b.bounds.width * b.bounds.height;
                        }));
                }
            }
            d_.frames(10);
        }
        fault("the title never led to the episode select");
        return false;
    }

    void selectScreen();
    void chooserAndNotice();
    void shopOf(int stageNo, const std::string& tag);
    // The review request that a save with episodes cleared may bring: no, then its close.
    void declineReview() {
        settle(90);
        for (int i = 0; i < 6; ++i) {
            if (!tap("_noBtn") && !tap("_closeBtn")) break;
            settle(60);
        }
    }
    void album();
    void endingToResult();
    void fieldOfFifth();

private:
    bool tapCard(int stageNo);
    bool toSelectAgain();
    void leavePopup(const char* opener);

    Driver& d_;
    Camera& cam_;
    Transcript& log_;
    int faults_ = 0;
};

bool Tour::tapCard(int stageNo) {
    closeInterstitial();
    auto* s = scene<SelectScene>();
    if (s == nullptr) return false;
    const int page = (stageNo - 1) / mcselect::PageMC::SLOTS + 1;
    if (s->confirm() && s->confirm()->getIsStat() > 0) {
        log_.note(d_.frameCount(), "the replay chooser is open over the cards; closed first");
        tapWhenOffered("_closeBtn");
        settle(30);
    }
    // The footer's arrows turn the pages.
    for (int i = 0; i < 20 && s->getPageNo() != page; ++i) {
        const auto arrow = s->arrow(s->getPageNo() < page);
        if (!arrow || !arrow->visible()) break;
        d_.waitMs(200);
        d_.tapAt(middle(arrow->getBounds(&d_.stage())));
        until(90, [&] { return s->getSceneStat() == SelectScene::STEP_TAIKI && !s->isTurning(); });
    }
    if (s->getPageNo() != page) {
        fault("the select did not turn to page {}", page);
        cam_.shoot(d_, "fault-select-page");
        return false;
    }
    const auto shown = s->page(page);
    const auto& card = shown ? shown->waku((stageNo - 1) % mcselect::PageMC::SLOTS + 1) : nullptr;
    if (!card) {
        fault("no card for episode {}", stageNo);
        return false;
    }
    log_.note(d_.frameCount(), "tap the card of episode {} on page {}", stageNo, s->getPageNo());
    d_.waitMs(200);
    d_.tapAt(middle(card->getBounds(&d_.stage())));
    return true;
}

bool Tour::toSelectAgain() {
    if (!until(600, [&] { return atScene(SceneClass::SelectScene); })) {
        fault("the episode select did not come back");
        return false;
    }
    auto* s = scene<SelectScene>();
    return until(300, [&] { return s->getSceneStat() == SelectScene::STEP_TAIKI && !s->isTurning(); });
}

// Leaves an open popup the way a player would: its close button, else its OK button,
// else the button that opened it.
void Tour::leavePopup(const char* opener) {
    for (int tries = 0; tries < 3; ++tries) {
        bool tapped = false;
        for (const char* closer : {"_closeBtn", "_okBtn", opener})
            if (!tapped && closer != nullptr) tapped = tap(closer);
        if (!tapped) {
            // A footer's popup has no button of its own: a tap on the dimmed edge closes it.
            if (opener == nullptr || screenNow(d_) != "field") break;
            const rt::Rect v = d_.visibleArea();
            d_.waitMs(200);
            d_.tapAt({v.x + v.width / 2, v.y + v.height - 30});
        }
        settle(30);
        if (opener != nullptr && targetNamed(d_, opener)) break;
    }
}

void Tour::selectScreen() {
    // The opening: the cards fold open one after another.
    int opening = 0;
    for (int i = 0; i < 300; ++i) {
        auto* s = d_.sceneClass() == SceneClass::SelectScene
                      ? dynamic_cast<SelectScene*>(d_.main().sceneController->currentScene().get())
                      : nullptr;
        // Midway through the opening, which starts as the scene switcher's cover clears.
        if (s != nullptr && !d_.changingScene() && s->getSceneStat() == SelectScene::STEP_START && ++opening == 5) {
            cam_.shoot(d_, "select-opening");
            break;
        }
        if (s != nullptr && s->getSceneStat() == SelectScene::STEP_TAIKI) break;
        d_.frame();
    }
    if (!cam_.has("select-opening")) fault("the select's opening was never seen");
    // Four episodes cleared: the review request opens; yes, then no, then its closing words.
    if (until(120, [&] { return cam_.has("select-review-1"); })) {
        tapWhenOffered("_yesBtn");
        until(60, [&] { return cam_.has("select-review-2"); });
        tapWhenOffered("_noBtn");
        until(60, [&] { return cam_.has("select-review-3"); });
        tapWhenOffered("_closeBtn");
        settle(30);
    }
    auto* s = scene<SelectScene>();
    if (s == nullptr) return;
    cam_.shoot(d_, "select");
    // The fifth card, newly opened, waits on the second page for its performance.
    const rt::Rect v = d_.visibleArea();
    const double y = v.y + v.height * 0.5;
    d_.swipe({v.x + v.width / 2 + 120, y}, {v.x + v.width / 2 - 120, y}, 150);
    if (!until(120, [&] { return s->getSceneStat() == SelectScene::STEP_KAIHO; })) {
        fault("the fifth card did not perform its unlock");
        return;
    }
    d_.frames(6);
    cam_.shoot(d_, "select-unlock");
    until(120, [&] { return s->getSceneStat() == SelectScene::STEP_TAIKI; });
    settle(15);
    cam_.shoot(d_, "select-page2");
}

void Tour::chooserAndNotice() {
    // A cleared episode's card opens the replay chooser; its after story asks for a video,
    // and a failed one brings the no-video notice.
    if (!tapCard(1) || !until(90, [&] { return cam_.has("select-chooser"); })) {
        fault("the replay chooser did not open");
        return;
    }
    tapWhenOffered("_startAfterBtn");
    if (answerVideo("再生失敗した") && until(90, [&] { return cam_.has("select-no-video"); })) {
        tapWhenOffered("_closeBtn");
        settle(20);
    } else {
        fault("a failed video brought no notice");
    }
    tapWhenOffered("_closeBtn");
    settle(30);
}

void Tour::album() {
    if (!tapWhenOffered("_albumBtn") || !until(300, [&] { return atScene(SceneClass::AlbumScene); })) {
        fault("the album did not open");
        return;
    }
    settle(30);
    cam_.shoot(d_, "album");
    auto* a = scene<AlbumScene>();
    const auto& frame = a && a->page() ? a->page()->waku(1) : nullptr;
    if (!frame) {
        fault("the album has no first frame");
        return;
    }
    d_.waitMs(200);
    d_.tapAt(middle(frame->getBounds(&d_.stage())));
    if (!until(60, [&] { return cam_.has("album-photo"); })) fault("the first photo did not open");
    if (const auto close = a->backdropCloseButton(); close && close->visible()) {
        d_.waitMs(200);
        d_.tapAt(middle(close->getBounds(&d_.stage())));
    }
    settle(20);
    if (const auto close = a->closeButton()) {
        d_.waitMs(200);
        d_.tapAt(middle(close->getBounds(&d_.stage())));
    }
    toSelectAgain();
}

void Tour::endingToResult() {
    if (!tapCard(1) || !until(90, [&] { return cam_.has("select-chooser"); })) return;
    tapWhenOffered("_startSection3Btn");
    if (!until(600, [&] { return screenNow(d_) == "story"; })) {
        fault("the replayed ending did not start");
        return;
    }
    settle(30);
    cam_.shoot(d_, "story-ending");
    // The side menu and its two dialogs.
    if (tapWhenOffered("_menuBtn") && until(60, [&] { return cam_.has("story-menu"); })) {
        for (const char* entry : {"_shareBtn", "_lineBtn"}) {
            tapWhenOffered(entry);
            settle(40);
            tapWhenOffered("_closeBtn");
            settle(30);
        }
        tapWhenOffered("_menuBtn");
        settle(30);
    } else {
        fault("the story's menu did not open");
    }
    // Read on to the offer, take the after story by a video, read it to the result.
    auto* g = scene<GameScene>();
    bool offered = false, watched = false;
    for (int i = 0; i < 900 && g != nullptr; ++i) {
        cam_.lookAround(d_);
        if (g->getStageStat() == GameScene::STEP_SCENARIO_4 && screenNow(d_) == "story") {
            settle(20);
            cam_.shoot(d_, "story-after");
        }
        if (cam_.has("story-result")) break;
        if (!offered && cam_.has("story-after-offer")) {
            offered = tap("_kininaruBtn");
            if (offered) watched = answerVideo("最後まで視聴した");
            continue;
        }
        if (!tap("_hitAreaMC")) d_.frames(6);
        d_.frames(6);
    }
    if (!watched) fault("the after story was not taken from its offer");
    if (!cam_.has("story-result")) {
        fault("the result never came");
        return;
    }
    for (const char* button : {"_shareBtn", "_lineBtn", "_logBtn"}) {
        tapWhenOffered(button);
        settle(40);
        leavePopup(nullptr);
    }
    tapWhenOffered("_selectBtn");
    toSelectAgain();
}

void Tour::fieldOfFifth() {
    if (!tapCard(5)) return;
    // The shop's talk, the dial, then the field until the player walks.
    bool walking = false;
    for (int i = 0; i < 900 && !walking; ++i) {
        if (i % 100 == 0)
            log_.note(d_.frameCount(), "on the way to the field: {}: {}",
                      d_.sceneClass() ? sceneClassName(*d_.sceneClass()) : "no scene", shownText(d_, 60));
        if (auto* f = d_.sceneClass() == SceneClass::OperateScene ? scene<OperateScene>() : nullptr) {
            if (f->getStageStat() == FieldSteps::STEP_OPERATION) {
                walking = true;
                break;
            }
            DialoguePlayer* talk = f->dialogue();
            if (talk != nullptr && talk->selectFlg >= 2 && talk->selectButton(1)) {
                d_.waitMs(200);
                d_.tapAt(middle(talk->selectButton(1)->getBounds(&d_.stage())));
            } else if (!tap("_hitAreaMC") && !tap("_okBtn")) {
                d_.frames(6);
            }
        } else if (screenNow(d_) == "story" || screenNow(d_) == "dial") {
            tap("_hitAreaMC");
        }
        d_.frames(8);
    }
    if (!walking) {
        fault("the fifth episode's field never came to walking");
        return;
    }
    settle(60);
    // The hint: locked, then opened by a video.
    if (tapWhenOffered("_hintBtn") && until(60, [&] { return cam_.has("field-hint-locked"); })) {
        tapWhenOffered("_adBtn");
        if (answerVideo("最後まで視聴した") && !until(60, [&] { return cam_.has("field-hint"); }))
            fault("a watched video did not open the hint");
        leavePopup("_hintBtn");
    }
    // The town map and a warp's confirmation.
    if (tapWhenOffered("_mapBtn") && until(60, [&] { return cam_.has("field-map"); })) {
        // The map takes the taps on its lamps itself: a tap on the first lamp shown.
        const MapPop* map = nullptr;
        std::vector<const rt::DisplayObject*> todo{&d_.stage()};
        while (!todo.empty() && map == nullptr) {
            const rt::DisplayObject* o = todo.back();
            todo.pop_back();
            map = dynamic_cast<const MapPop*>(o);
            if (o->isContainer())
                for (const auto& c : static_cast<const rt::Container&>(*o).children()) todo.push_back(c.get());
        }
        for (int k = 1; map != nullptr && k <= MapPop::BUTTON_MAX && !cam_.has("field-warp"); ++k)
            if (const auto lamp = map->warpButton(k); lamp && lamp->visible()) {
                d_.waitMs(200);
                d_.tapAt(middle(lamp->getBounds(&d_.stage())));
                until(60, [&] { return cam_.has("field-warp"); });
            }
        if (cam_.has("field-warp")) {
            tapWhenOffered("_closeBtn");
            settle(30);
        }
        leavePopup("_mapBtn");
    }
    // The photo spot: offered for a video, then shown on the map.
    if (tapWhenOffered("_albumBtn") && until(60, [&] { return cam_.has("field-album-offer"); })) {
        tapWhenOffered("_adBtn");
        if (answerVideo("最後まで視聴した") && !until(60, [&] { return cam_.has("field-album-map"); }))
            fault("a watched video did not show the photo spot");
        leavePopup("_albumBtn");
    }
    if (tapWhenOffered("_menuBtn") && until(60, [&] { return cam_.has("field-menu"); })) {
        tap("_menuBtn");
        settle(30);
    }
}

// One episode's shop as its card's replay chooser opens it: section 1 once the keeper has
// come in and the first line shows, section 3 once the client is back, and the after-story
// set; each time back to the cards by the story's menu.
void Tour::shopOf(int stageNo, const std::string& tag) {
    const std::pair<const char*, std::string> starts[] = {
        {"_startSection1Btn", "shop-" + tag + "-1"},
        {"_startSection3Btn", "shop-" + tag + "-3"},
        {"_startAfterBtn", "after-" + tag},
    };
    for (const auto& [button, picture] : starts) {
        // What the cards brought up over themselves first (a request, an unlock) is let go.
        if (!toSelectAgain() || (!tapCard(stageNo) && (declineReview(), !tapCard(stageNo))) ||
            !tapWhenOffered(button)) {
            fault("episode {} could not be started by {}", tag, button);
            return;
        }
        if (std::string_view(button) == "_startAfterBtn" && until(60, [&] { return videoUp(); }))
            answerVideo("最後まで視聴した");
        if (!until(900, [&] { return atScene(SceneClass::GameScene) && screenNow(d_) == "story"; })) {
            fault("the shop of {} never showed its first line for {}", tag, picture);
            return;
        }
        settle(30);
        cam_.shoot(d_, picture);
        if (!tapWhenOffered("_menuBtn") || !tapWhenOffered("_stageSelectBtn")) {
            fault("the story of {} did not lead back to the cards", tag);
            return;
        }
    }
}

}  // namespace

int shootShops(const std::filesystem::path& appDir, Camera& cam, Transcript& log) {
    const auto tags = episodeTags(appDir);
    Driver d({.appDir = appDir,
              .drawable = cam.shape().size,
              .draw = true,
              .phone = true,
              .prepare = [&](const std::filesystem::path& dir) {
                  writeProgress(appDir, dir, static_cast<int>(tags.size()));
              }});
    Tour t(d, cam, log);
    if (!t.titleToSelect()) return t.faults();
    t.declineReview();
    for (std::size_t i = 0; i < tags.size(); ++i) t.shopOf(static_cast<int>(i) + 1, tags[i]);
    return t.faults();
}

int shootLaterScreens(const std::filesystem::path& appDir, Camera& cam, Transcript& log) {
    const auto tags = episodeTags(appDir);
    if (tags.size() < 5) {
        log.fault(0, "the package has fewer than five episodes");
        return 1;
    }
    Driver d({.appDir = appDir,
              .drawable = cam.shape().size,
              .draw = true,
              .phone = true,
              .prepare = [&](const std::filesystem::path& dir) { clearEpisodesBefore(appDir, dir, tags[4]); }});
    Tour t(d, cam, log);
    if (!t.titleToSelect()) return t.faults();
    t.selectScreen();
    t.chooserAndNotice();
    t.album();
    t.endingToResult();
    t.fieldOfFifth();
    return t.faults();
}

int shootFirstEpisodes(const std::filesystem::path& appDir, const std::filesystem::path& routesDir, Camera& cam,
                       Transcript& log) {
    const auto tags = episodeTags(appDir);
    int faults = 0;
    // The first episode on a fresh save: its guide, its photo and the free after story.
    {
        Driver d({.appDir = appDir, .drawable = cam.shape().size, .draw = true, .phone = true});
        faults += playEpisode(d,
                              {.route = loadRoute(routesDir / (tags[0] + ".yaml")),
                               .stageNo = 1,
                               .look = [&] { return cam.lookAround(d); }},
                              log)
                      .faults;
    }
    // The second: the header's guide, the footer's guide pages and the map's own guide.
    if (tags.size() >= 2) {
        Driver d({.appDir = appDir,
                  .drawable = cam.shape().size,
                  .draw = true,
                  .phone = true,
                  .prepare = [&](const std::filesystem::path& dir) { clearEpisodesBefore(appDir, dir, tags[1]); }});
        playEpisode(d,
                    {.route = loadRoute(routesDir / (tags[1] + ".yaml")),
                     .stageNo = 2,
                     .look =
                         [&] {
                             cam.lookAround(d);
                             return !cam.has("field-guide-3");
                         }},
                    log);
        Tour t(d, cam, log);
        if (t.tapWhenOffered("_mapBtn")) {
            for (int i = 0; i < 6; ++i) {
                t.settle(40);
                if (!t.tap("_okBtn")) break;
            }
        }
        faults += t.faults();
    }
    return faults;
}

}  // namespace playtest
