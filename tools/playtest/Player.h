#pragma once
// The player of one episode (Episode.h): reads the screen and the game's state, acts by the
// finger alone. Episode.cpp holds the flow from card to result and the route; PlayerField.cpp
// the moves in the field: walking, talking, examining, the town map's warps, items and choices.

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Driver.h"
#include "Episode.h"
#include "FieldMap.h"
#include "Main.h"
#include "OperateScene.h"
#include "Watch.h"
#include "game/FieldScript.h"
#include "game/GAME_BASE.h"
#include "system/SceneController.h"

class DialoguePlayer;
class GameScene;
class MapPop;
class SelectScene;

namespace playtest {

inline bool under(const rt::DisplayObject* d, const rt::DisplayObject* ancestor) {
    for (; d != nullptr; d = d->parent())
        if (d == ancestor) return true;
    return false;
}

inline rt::Point middle(const rt::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The first shown popup of type T in the tree, depth first.
template <typename T>
std::shared_ptr<T> findShown(const rt::DisplayObject& d) {
    if (!d.visible()) return nullptr;
    if (dynamic_cast<const T*>(&d) != nullptr)
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(d.shared_from_this()));
    if (d.isContainer())
        for (const auto& c : static_cast<const rt::Container&>(d).children())
            if (auto found = c ? findShown<T>(*c) : nullptr) return found;
    return nullptr;
}

// The simulated video's answer for a video seen through.
inline constexpr std::string_view kWatchedToTheEnd = "最後まで視聴した";

// Whether a shown text under `d` reads `text`.
bool showsText(const rt::DisplayObject& d, std::string_view text);

class Player {
public:
    Player(Driver& d, const EpisodeOptions& o, Transcript& log) : d_(d), o_(o), log_(log), rng_(o.seed) {}

    EpisodeResult run();

private:
    template <typename S>
    S* scene() {
        if (d_.changingScene()) return nullptr;
        return dynamic_cast<S*>(d_.main().sceneController->currentScene().get());
    }
    static GAME_BASE* base(OperateScene& f) {
        return f.script() ? dynamic_cast<GAME_BASE*>(f.script()->display().get()) : nullptr;
    }
    void reached(const std::string& what) {
        if (!reached_.insert(what).second) return;
        order_.push_back(what);
        log_.note(d_.frameCount(), "reached {}: {}", what, shownText(d_, 80));
        shoot(what);
    }
    // A screenshot into the shots directory, when one is given.
    void shoot(const std::string& what);
    template <typename... A>
    void fault(fmt::format_string<A...> f, A&&... a) {
        if (quiet_) {
            log_.note(d_.frameCount(), "wander: {}", fmt::format(f, std::forward<A>(a)...));
            return;
        }
        log_.fault(d_.frameCount(), f, std::forward<A>(a)...);
        ++faults_;
    }
    // Taps what leads on: a video watched through, the talk window, a guide page's button, a
    // popup's close button, or else the largest thing offered. False when nothing is.
    bool tapLargest();
    bool tapNamed(std::initializer_list<std::string_view> names);
    bool tapUnder(const rt::DisplayObject* object);
    // Where the steering finger goes for a direction, around the press point.
    rt::Point fingerFor(Dir dir, bool jiggle) const;

    // --- outside the field
    void onSelect(SelectScene& s);
    void onStory(GameScene& g);
    // --- the field
    void onField(OperateScene& f, GAME_BASE& g);
    // A step or a walk either gets there, is cut short by the field (an automatic talk, a
    // stop on the way: the step is taken again once the field is back to walking), or fails.
    enum class Outcome { Done, Interrupted, Failed };
    Outcome routeStep(OperateScene& f, GAME_BASE& g, const RouteStep& s);
    Outcome talkTo(OperateScene& f, GAME_BASE& g, const rt::ClipPtr& figure, const std::string& who);
    Outcome examine(OperateScene& f, GAME_BASE& g, int event, const std::string& what);
    Outcome approach(OperateScene& f, GAME_BASE& g, std::vector<Approach> goals, int wanted, const std::string& what);
    bool tapEventButton(OperateScene& f, GAME_BASE& g, int wanted, const std::string& what);
    Outcome walkTo(OperateScene& f, GAME_BASE& g, const std::vector<Approach>& goals, const std::string& what);
    // Opens the town map from the header; null when it never opens.
    std::shared_ptr<MapPop> openMap(OperateScene& f);
    // Warps by the map's point `n` (a row of the warp table); 0: a random point the map shows.
    Outcome warp(OperateScene& f, GAME_BASE& g, int n);
    void closeMap(MapPop& map);
    bool selectItem(OperateScene& f, int item);
    void answerChooser(DialoguePlayer& talk);
    void watchQuest(OperateScene& f, GAME_BASE& g);
    void wanderAct(OperateScene& f, GAME_BASE& g);
    // With areaShots: the next of the twelve area warps, and the picture of where it lands.
    void tourAct(OperateScene& f, GAME_BASE& g);
    void noteSeen(const std::string& area);
    // Whether cells of walk code 9 with this tag let the player through now: the town's
    // gates, by the tutorial's clear and the episode's open areas. Anything else (people,
    // stage events, the places of the clear and the photo) stands in the way.
    bool opens(const std::string& tag);
    // Whether random play has done route step `next_`'s part already: on the plain road it
    // raised the mission step, and the story stands at least that far now.
    [[nodiscard]] bool passedByTheStory(const GAME_BASE& g) const;
    static FieldState fieldState(const GAME_BASE& g);
    // Whether route step `next_`'s effect on the plain road is in the field's state now:
    // every item it brought is held, or everything it changed stands as it left it. The
    // changes are named in `effect`.
    [[nodiscard]] bool effectInState(const GAME_BASE& g, std::string& effect) const;
    // The end: what a played episode leaves in the save.
    void checkSave();

    Driver& d_;
    const EpisodeOptions& o_;
    Transcript& log_;
    std::mt19937_64 rng_;
    std::set<std::string> reached_;
    std::vector<std::string> order_;  // in the order reached
    std::unique_ptr<FieldMap> map_;
    rt::Point origin_;
    int faults_ = 0;
    bool questAheadReported_ = false;
    bool questPastReported_ = false;
    int questMoves_ = 0;                 // the header's moves seen so far
    std::set<std::string> questMovers_;  // the talks that moved it
    std::map<int, int> questByStep_;
    int tourNext_ = 1;  // the area warp to photograph next
    int tourTries_ = 0;
    std::set<std::string> areasShot_;
    std::set<std::string> examined_;      // the stage events examined so far
    std::vector<int> roadSteps_;          // the mission step at the start of each route step
    std::vector<FieldState> roadStates_;  // the field's state there
    std::size_t next_ = 0;                // the route step to take
    std::deque<int> answers_;             // the current step's answers to its choosers
    int wanderLeft_ = 0;
    bool entered_ = false;  // the episode's shop was reached
    bool cleared_ = false;
    bool photoForgone_ = false;  // random play cleared the day before its photo
    bool done_ = false;
    int cardTries_ = 0;
    int interruptions_ = 0;  // of the current route step
    bool quiet_ = false;     // wandering: a thing that offers nothing is no fault
};

// --- outside the field

}  // namespace playtest
