#include "Episode.h"

#include <cmath>
#include <deque>
#include <optional>
#include <numbers>
#include <random>
#include <set>

#include "FieldMap.h"
#include "GameScene.h"
#include "Main.h"
#include "OperateScene.h"
#include "SelectScene.h"
#include "Tables.h"
#include "Watch.h"
#include "game/FieldScript.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/EventMC.h"
#include "mc/game/FieldSteps.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/ItemSlots.h"
#include "mc/game/MapBase.h"
#include "mc/game/TouchControl.h"
#include "mc/select/SelectPageMC.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"
#include "system/SceneController.h"

namespace playtest {

namespace {

bool under(const rt::DisplayObject* d, const rt::DisplayObject* ancestor) {
    for (; d != nullptr; d = d->parent())
        if (d == ancestor) return true;
    return false;
}

rt::Point middle(const rt::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The simulated video's answer for a video seen through.
constexpr std::string_view kWatchedToTheEnd = "最後まで視聴した";

bool showsText(const rt::DisplayObject& d, std::string_view text) {
    if (!d.visible()) return false;
    if (d.kind() == rt::DisplayKind::Text) return static_cast<const rt::TextField&>(d).text() == text;
    if (d.isContainer())
        for (const auto& c : static_cast<const rt::Container&>(d).children())
            if (c && showsText(*c, text)) return true;
    return false;
}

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
        if (reached_.insert(what).second)
            order_.push_back(what), log_.note(d_.frameCount(), "reached {}: {}", what, shownText(d_, 80));
    }
    template <typename... A>
    void fault(fmt::format_string<A...> f, A&&... a) {
        if (quiet_) {
            log_.note(d_.frameCount(), "wander: {}", fmt::format(f, std::forward<A>(a)...));
            return;
        }
        log_.fault(d_.frameCount(), f, std::forward<A>(a)...);
        ++faults_;
    }
    bool tapLargest() {
        const auto offered = d_.targets();
        if (offered.empty()) return false;
        // A video the flow asks for is watched to its end.
        for (const Target& t : offered)
            if (const auto o = t.object.lock(); o && showsText(*o, kWatchedToTheEnd)) {
                log_.note(d_.frameCount(), "the video is watched to its end");
                d_.tap(t);
                return true;
            }
        // A reader goes on by the talk window, answers a guide page by its button, and leaves a
        // popup that opened by its close button.
        for (const char* preferred : {"_hitAreaMC", "_okBtn", "_kininaruBtn", "_selectBtn", "_closeBtn"})
            for (const Target& t : offered)
                if (t.name == preferred) {
                    d_.tap(t);
                    return true;
                }
        d_.tap(*std::max_element(offered.begin(), offered.end(), [](const Target& a, const Target& b) {
            return a.bounds.width * a.bounds.height < b.bounds.width * b.bounds.height;
        }));
        return true;
    }
    bool tapNamed(std::initializer_list<std::string_view> names) {
        const auto offered = d_.targets();
        for (const std::string_view name : names)
            for (const Target& t : offered)
                if (t.name == name) {
                    d_.tap(t);
                    return true;
                }
        return false;
    }
    bool tapUnder(const rt::DisplayObject* object) {
        if (object == nullptr) return false;
        for (const Target& t : d_.targets())
            if (under(t.object.lock().get(), object)) {
                d_.tap(t);
                return true;
            }
        return false;
    }
    rt::Point fingerFor(Dir dir, bool jiggle) const {
        // The touch control's angle for each direction, in the middle of its sector.
        double a = 0;
        switch (dir) {
            case Dir::Right: a = -27; break;
            case Dir::Left: a = 107; break;
            case Dir::Up: a = 17; break;
            case Dir::Down: a = -117; break;
        }
        const double r = a * std::numbers::pi / 180, reach = jiggle ? 61 : 60;
        return {origin_.x - reach * std::sin(r), origin_.y - reach * std::cos(r)};
    }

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
    bool selectItem(OperateScene& f, int item);
    void answerChooser(OperateScene& f, DialoguePlayer& talk);
    void watchQuest(OperateScene& f, GAME_BASE& g);
    void wanderAct(OperateScene& f, GAME_BASE& g);
    // Whether cells of walk code 9 with this tag let the player through now: the town's
    // gates, by the tutorial's clear and the episode's open areas. Anything else (people,
    // stage events, the places of the clear and the photo) stands in the way.
    bool opens(const std::string& tag) {
        Main& m = d_.main();
        if (tag == "999999") return m.pro->getTutorialFlg();
        const int gate = tag == "999992" ? 2 : tag == "999993" ? 3 : tag == "999994" ? 4 : 0;
        return gate > 0 && m._tables->getStageRestrictAreaNo(o_.stageNo) >= gate;
    }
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
    std::map<int, int> questByStep_;
    std::size_t next_ = 0;         // the route step to take
    std::deque<int> answers_;      // the current step's answers to its choosers
    int wanderLeft_ = 0;
    bool entered_ = false;         // the episode's shop was reached
    bool cleared_ = false;
    bool done_ = false;
    int cardTries_ = 0;
    int interruptions_ = 0;  // of the current route step
    bool quiet_ = false;     // wandering: a thing that offers nothing is no fault
};

// --- outside the field

void Player::onSelect(SelectScene& s) {
    if (entered_) {
        reached("the episode select");
        done_ = true;
        return;
    }
    reached("the episode select before the episode");
    if (s.getSceneStat() != SelectScene::STEP_TAIKI || s.isTurning()) {
        d_.frames(5);
        return;
    }
    if (const int step = d_.main().pro->getStageStep(o_.stageNo); step >= Tables::STEP_NAZOTOKI) {
        fault("episode {} was entered before (step {}): its card opens the replay chooser", o_.stageNo, step);
        done_ = true;
        return;
    }
    const int page = (o_.stageNo - 1) / mcselect::PageMC::SLOTS + 1;
    const rt::Rect v = d_.visibleArea();
    if (s.getPageNo() != page) {
        // A quick horizontal swipe turns the page.
        const double y = v.y + v.height * 0.5, dx = s.getPageNo() < page ? -1 : 1;
        d_.swipe({v.x + v.width / 2 - dx * 120, y}, {v.x + v.width / 2 + dx * 120, y}, 150);
        d_.frames(10);
        if (++cardTries_ > 40) {
            fault("the select screen did not turn to page {} (at page {})", page, s.getPageNo());
            done_ = true;
        }
        return;
    }
    auto shown = s.page(page);
    const auto& card = shown ? shown->waku((o_.stageNo - 1) % mcselect::PageMC::SLOTS + 1) : nullptr;
    if (!card || ++cardTries_ > 40) {
        fault("the select screen offers no card for episode {}", o_.stageNo);
        done_ = true;
        return;
    }
    const rt::Point at = middle(card->getBounds(&d_.stage()));
    if (const auto hit = d_.stage().hitTest(at); !under(hit.get(), shown.get())) {
        // A popup over the cards (the review request): declined or closed first.
        log_.note(d_.frameCount(), "a popup lies over the cards: {}", shownText(d_, 60));
        if (!tapNamed({"_noBtn", "_closeBtn"}) && !tapLargest()) d_.frames(10);
        d_.frames(10);
        return;
    }
    log_.note(d_.frameCount(), "tap the card of episode {}", o_.stageNo);
    d_.waitMs(200);
    d_.tapAt(at);
    d_.frames(10);
}

void Player::onStory(GameScene& g) {
    const int st = g.getStageStat();
    if (!entered_) entered_ = true;
    if (cleared_) {
        reached("the story's ending");
        if (st == GameScene::STEP_AFTER_POP) reached("the after story's offer");
        if (st == GameScene::STEP_SCENARIO_4) reached("the after story");
        if (st == GameScene::STEP_RESULT) reached("the result");
    } else {
        reached("the shop");
        if (st == GameScene::STEP_WARP_CUTIN) reached("the date dial");
    }
    if (!tapLargest()) d_.frames(10);
    d_.frames(6);
}

// --- the field

// The field takes the finger's direction a frame late: the step after the one under way
// starts in the direction the finger held while that one ran. So the finger always points
// the way on from where the player is going, not from where it stands.
Player::Outcome Player::walkTo(OperateScene& f, GAME_BASE& g, const std::vector<Approach>& goals,
                               const std::string& what) {
    const rt::Rect v = d_.visibleArea();
    origin_ = {v.x + v.width / 2, v.y + v.height * 0.62};
    d_.press(origin_);
    d_.frame();
    std::optional<Dir> held;  // where the finger pointed during the last frame
    MapCell last{g.getPlayerMapX(), g.getPlayerMapY()};
    rt::Point lastPos{g.getPlayerMC()->x(), g.getPlayerMC()->y()};
    int still = 0;
    bool jiggle = false;
    auto lift = [&] { d_.lift(fingerFor(held.value_or(Dir::Down), jiggle)); };
    for (int i = 0; i < 60 * 120; ++i) {
        if (f.getStageStat() != FieldSteps::STEP_OPERATION) {
            lift();
            log_.note(d_.frameCount(), "on the way to {}, the field left walking (state {})", what, f.getStageStat());
            return Outcome::Interrupted;
        }
        const MapCell cur{g.getPlayerMapX(), g.getPlayerMapY()};
        const rt::Point pos{g.getPlayerMC()->x(), g.getPlayerMC()->y()};
        MapCell from = cur;
        if (!g.getIsPlayerStop()) {
            // On the way to the next cell: which one, by the way the figure moves on screen.
            const double dx = pos.x - lastPos.x, dy = pos.y - lastPos.y;
            if (dx != 0 || dy != 0) {
                const Dir moving = dx > 0 ? (dy < 0 ? Dir::Right : Dir::Down) : (dy < 0 ? Dir::Up : Dir::Left);
                from = stepOf(cur, moving);
            } else if (held) {
                from = stepOf(cur, *held);
            }
        }
        lastPos = pos;
        const auto next = map_->route(from, goals);
        if (!next) {
            if (g.getIsPlayerStop()) {
                lift();
                fault("no way from {},{} to {}", cur.x, cur.y, what);
                return Outcome::Failed;
            }
            d_.frame();  // heading off the way: wait to stand, then look again
            continue;
        }
        if (next->arrived && g.getIsPlayerStop() && from == cur) {
            // Standing at the place: one push the right way, then the finger comes up.
            const bool pointed = held == next->dir;
            jiggle = !jiggle;
            d_.moveFinger(fingerFor(next->dir, jiggle));
            held = next->dir;
            d_.frame();
            if (!pointed) d_.frame();
            lift();
            d_.frames(2);
            return Outcome::Done;
        }
        jiggle = !jiggle;
        d_.moveFinger(fingerFor(next->dir, jiggle));
        held = next->dir;
        d_.frame();
        if (cur == last && g.getIsPlayerStop()) {
            // A step refused (something in the way the map did not show): a fresh swipe.
            if (++still == 45) {
                log_.note(d_.frameCount(), "stuck at {},{} on the way to {}; swiping again", cur.x, cur.y, what);
                lift();
                d_.frames(3);
                d_.press(origin_);
                d_.frame();
                held.reset();
            } else if (still > 400) {
                lift();
                fault("the player stays at {},{} on the way to {}", cur.x, cur.y, what);
                return Outcome::Failed;
            }
        } else if (cur != last) {
            still = 0;
            last = cur;
        }
    }
    lift();
    fault("walking to {} took too long", what);
    return Outcome::Failed;
}

bool Player::tapEventButton(OperateScene& f, GAME_BASE& g, int wanted, const std::string& what) {
    // The event button appears with a short animation; a tap only counts once it stands.
    for (int i = 0; i < 90; ++i) {
        if (f.getStageStat() != FieldSteps::STEP_OPERATION) return true;  // an automatic event took over
        const auto& btn = f.touch()->eventButton();
        const int ready = g.getEventReadyFlg();
        const bool fits = wanted == GAME_BASE::EVENT_TALK ? ready == GAME_BASE::EVENT_TALK
                                                          : ready == GAME_BASE::EVENT_CHECK || ready == GAME_BASE::EVENT_PHOTO;
        if (btn && btn->visible() && !btn->isPlaying() && fits) {
            log_.note(d_.frameCount(), "{} {} at {},{}", wanted == GAME_BASE::EVENT_TALK ? "talk to" : "examine", what,
                      g.getPlayerMapX(), g.getPlayerMapY());
            tapUnder(btn.get());
            d_.frames(3);
            // A check without a talk leaves the field walking, with the button gone.
            if (f.getStageStat() != FieldSteps::STEP_OPERATION || !btn->visible()) return true;
        }
        d_.frame();
    }
    return false;
}

Player::Outcome Player::approach(OperateScene& f, GAME_BASE& g, std::vector<Approach> goals, int wanted,
                                 const std::string& what) {
    // A place the map suggests may still offer nothing (the game's own search is finer);
    // then the next nearest place is tried.
    for (int attempt = 0; attempt < 4 && !goals.empty(); ++attempt) {
        if (attempt > 0) {
            const MapCell at{g.getPlayerMapX(), g.getPlayerMapY()};
            log_.note(d_.frameCount(), "facing {} at {},{} offered nothing; trying another side", what, at.x, at.y);
            std::erase_if(goals, [&](const Approach& a) { return a.stand == at; });
        }
        if (const Outcome o = walkTo(f, g, goals, what); o != Outcome::Done) return o;
        if (tapEventButton(f, g, wanted, what)) return Outcome::Done;
    }
    fault("facing {} at {},{} offered no {}", what, g.getPlayerMapX(), g.getPlayerMapY(),
          wanted == GAME_BASE::EVENT_TALK ? "talk" : "check");
    return Outcome::Failed;
}

Player::Outcome Player::talkTo(OperateScene& f, GAME_BASE& g, const rt::ClipPtr& figure, const std::string& who) {
    auto* piece = dynamic_cast<MapBase*>(figure.get());
    if (piece == nullptr) {
        fault("{} is not on the map", who);
        return Outcome::Failed;
    }
    const std::string tag = map_->tagAt({piece->cellX, piece->cellY});
    auto goals = map_->approaches(tag);
    if (goals.empty()) {
        fault("{} at {},{} cannot be walked up to (tag {})", who, piece->cellX, piece->cellY, tag);
        return Outcome::Failed;
    }
    return approach(f, g, std::move(goals), GAME_BASE::EVENT_TALK, who);
}

Player::Outcome Player::examine(OperateScene& f, GAME_BASE& g, int event, const std::string& what) {
    const auto balloon = g.getStageEventBalloon(event);
    if (!balloon) {
        fault("the field has no stage event {}", event);
        return Outcome::Failed;
    }
    // The event's tag: on its own cell, or else on the cells around it.
    std::vector<Approach> goals;
    for (int r = 0; r <= 1 && goals.empty(); ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const std::string tag = map_->tagAt({balloon->cellX + dx, balloon->cellY + dy});
                if (tag.empty() || tag == "0") continue;
                for (const Approach& a : map_->approaches(tag)) goals.push_back(a);
            }
    if (goals.empty()) {
        fault("{} at {},{} cannot be walked up to", what, balloon->cellX, balloon->cellY);
        return Outcome::Failed;
    }
    return approach(f, g, std::move(goals), GAME_BASE::EVENT_CHECK, what);
}

bool Player::selectItem(OperateScene& f, int item) {
    ItemSlots* slots = f.items();
    for (int i = 1; slots != nullptr && i <= ItemSlots::ITEM_MAX; ++i) {
        ItemWakuMC* slot = slots->slot(i);
        if (slot == nullptr || slot->getItemNo() != item || !slot->clip()) continue;
        log_.note(d_.frameCount(), "select item {} in slot {}", item, i);
        if (!tapUnder(slot->clip().get())) d_.tapAt(middle(slot->clip()->getBounds(&d_.stage())));
        d_.frames(20);
        return true;
    }
    fault("item {} is not in the item bar", item);
    return false;
}

void Player::answerChooser(OperateScene& /*f*/, DialoguePlayer& talk) {
    int answer = 1;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    } else if (wanderLeft_ > 0 || (o_.wander && next_ == 0)) {
        answer = std::uniform_int_distribution<int>(1, 2)(rng_);
    }
    const auto& button = talk.selectButton(answer);
    if (!button) {
        fault("the chooser has no answer {}", answer);
        answer = 1;
    }
    for (int i = 0; i < 120 && button && button->isPlaying(); ++i) d_.frame();
    log_.note(d_.frameCount(), "answer {} to the chooser", answer);
    d_.waitMs(200);
    if (button) d_.tapAt(middle(button->getBounds(&d_.stage())));
    d_.frames(4);
}

void Player::watchQuest(OperateScene& f, GAME_BASE& g) {
    if (f.header() == nullptr || g.getIsClear()) return;
    const int step = g.getMissionStep(), quest = f.header()->getQuestStep();
    int& seen = questByStep_[step];
    seen = std::max(seen, quest);
    if (o_.questLimit.empty() || questAheadReported_) return;
    // The limit of the latest mission step the plain play went through.
    auto limit = o_.questLimit.upper_bound(step);
    if (limit == o_.questLimit.begin()) return;
    --limit;
    if (quest > limit->second) {
        fault("the quest header shows step {} at mission step {}, where the route showed at most {}", quest, step,
              limit->second);
        questAheadReported_ = true;
    }
}

void Player::wanderAct(OperateScene& f, GAME_BASE& g) {
    // A passer-by or a cast member near enough, or a stage event: whatever the dice say.
    std::vector<std::pair<rt::ClipPtr, std::string>> people;
    const MapCell at{g.getPlayerMapX(), g.getPlayerMapY()};
    auto consider = [&](const rt::ClipPtr& who, const std::string& name) {
        auto* piece = dynamic_cast<MapBase*>(who.get());
        if (piece == nullptr || !who->visible()) return;
        if (std::abs(piece->cellX - at.x) + std::abs(piece->cellY - at.y) >= 40) return;
        const auto goals = map_->approaches(map_->tagAt({piece->cellX, piece->cellY}));
        if (!goals.empty() && map_->route(at, goals)) people.emplace_back(who, name);
    };
    for (int m = 1; m <= g.getMobNum(); ++m) consider(g.getMobMC(m), "passer-by " + std::to_string(m));
    for (int k = 1; k <= g.getCharNum(); ++k) consider(g.getCastMC(k), "cast " + std::to_string(k));
    std::vector<int> events;
    for (int i = 1; g.getStageEventBalloon(i); ++i) events.push_back(i);
    const bool talk = events.empty() || std::uniform_int_distribution<int>(0, 2)(rng_) > 0;
    // A quiet event or a person with nothing to say is not a fault of the field.
    quiet_ = true;
    if (talk && !people.empty()) {
        const auto& [who, name] = people[std::uniform_int_distribution<std::size_t>(0, people.size() - 1)(rng_)];
        log_.note(d_.frameCount(), "wander: talk to {}", name);
        talkTo(f, g, who, name);
    } else if (!events.empty()) {
        const int e = events[std::uniform_int_distribution<std::size_t>(0, events.size() - 1)(rng_)];
        log_.note(d_.frameCount(), "wander: examine stage event {}", e);
        examine(f, g, e, "stage event " + std::to_string(e));
    }
    quiet_ = false;
}

Player::Outcome Player::routeStep(OperateScene& f, GAME_BASE& g, const RouteStep& s) {
    if (interruptions_ == 0) {
        answers_.assign(s.choose.begin(), s.choose.end());
        if (s.item > 0 && !selectItem(f, s.item)) return Outcome::Failed;
    }
    switch (s.kind) {
        case RouteStep::Kind::Talk: return talkTo(f, g, g.getCastMC(s.number), "cast " + std::to_string(s.number));
        case RouteStep::Kind::Mob: return talkTo(f, g, g.getMobMC(s.number), "passer-by " + std::to_string(s.number));
        case RouteStep::Kind::Event: {
            // A photo already in the album leaves its spot quiet: nothing to take again.
            const bool photo = g.getStageEventBalloon(s.number + 1) == nullptr;
            if (photo && d_.main().pro->getPhotoStat(o_.stageNo) > 0) {
                log_.note(d_.frameCount(), "the photo is taken already");
                return Outcome::Done;
            }
            return examine(f, g, s.number, "stage event " + std::to_string(s.number));
        }
        case RouteStep::Kind::Bump: {
            const auto goals = map_->approaches(s.tag);
            if (goals.empty()) {
                fault("no cell tagged {} can be stepped against", s.tag);
                return Outcome::Failed;
            }
            return walkTo(f, g, goals, "the cells tagged " + s.tag);
        }
        case RouteStep::Kind::Walk:
            return walkTo(f, g, {{s.cell, Dir::Down}}, fmt::format("{},{}", s.cell.x, s.cell.y));
        case RouteStep::Kind::Warp: fault("warps from the map popup are not played yet"); return Outcome::Failed;
    }
    return Outcome::Failed;
}

void Player::onField(OperateScene& f, GAME_BASE& g) {
    entered_ = true;
    if (!map_ && d_.main()._tables)
        map_ = std::make_unique<FieldMap>(*d_.main()._tables, [this](const std::string& tag) { return opens(tag); });
    reached("the field");
    watchQuest(f, g);
    if (g.getIsClear() && !cleared_) {
        cleared_ = true;
        reached("the clear");
    }
    const int st = f.getStageStat();
    if (st == FieldSteps::STEP_SCENARIO_2) reached("the field's closing scene");
    if (st == FieldSteps::STEP_PHOTO_GET) reached("the photo");
    if (st == FieldSteps::STEP_OPERATION && g.getClearEfectDentatuFlg() == 0) {
        if (wanderLeft_ > 0) {
            --wanderLeft_;
            wanderAct(f, g);
            return;
        }
        if (next_ >= o_.route.steps.size()) {
            if (cleared_) {
                d_.frames(5);
                return;
            }
            fault("the route ran out at quest step {} without a clear", g.getMissionStep());
            done_ = true;
            return;
        }
        const RouteStep& s = o_.route.steps[next_];
        const Outcome o = routeStep(f, g, s);
        if (o == Outcome::Interrupted && ++interruptions_ <= 12) return;  // taken again after the field's turn
        if (o != Outcome::Done) {
            fault("route step {} ({}: {}) failed", next_ + 1, describe(s), s.note);
            done_ = true;
            return;
        }
        log_.note(d_.frameCount(), "route step {} done ({}): {}", next_ + 1, describe(s), s.note);
        ++next_;
        interruptions_ = 0;
        return;
    }
    if (st == FieldSteps::STEP_TALK || st == FieldSteps::STEP_SCENARIO_2) {
        DialoguePlayer* talk = f.dialogue();
        if (talk != nullptr && talk->selectFlg >= 2) {
            answerChooser(f, *talk);
        } else if (talk == nullptr || !tapUnder(talk->hitArea().get())) {
            d_.frames(4);
        }
        d_.frames(4);
        return;
    }
    if (!tapLargest()) d_.frames(10);
    d_.frames(6);
}

void Player::checkSave() {
    const Pro& pro = *d_.main().pro;
    if (pro.getStageStep(o_.stageNo) != Tables::STEP_CLEAR)
        fault("episode {} ends without its clear in the save (step {})", o_.stageNo, pro.getStageStep(o_.stageNo));
    if (pro.getAfterStat(o_.stageNo) == 0) fault("episode {} ends with its after story unseen", o_.stageNo);
    if (pro.getPhotoStat(o_.stageNo) == 0) fault("episode {} ends without its photo in the album", o_.stageNo);
    for (const char* want : {"the shop", "the field", "the clear", "the story's ending", "the result"})
        if (!reached_.contains(want)) fault("the episode never came to {}", want);
}

EpisodeResult Player::run() {
    ProgressWatch progress;
    wanderLeft_ = o_.wander ? o_.wanderActs : 0;
    std::uint64_t lastPrint = 0;
    std::int64_t unchangedSince = d_.nowMs();
    const std::uint64_t end = d_.frameCount() + o_.frameBudget;
    d_.frames(30);
    bool lookedEnough = false;
    while (!done_) {
        if (o_.look && !o_.look()) {
            lookedEnough = true;
            break;
        }
        if (d_.frameCount() >= end) {
            fault("the episode did not end within {} frames", o_.frameBudget);
            break;
        }
        faults_ += progress.check(d_, log_);
        const std::uint64_t print = screenPrint(d_);
        if (print != lastPrint) {
            lastPrint = print;
            unchangedSince = d_.nowMs();
        } else if (d_.nowMs() - unchangedSince > 60'000) {
            fault("the screen did not change for 60 s ({}): {}",
                  d_.sceneClass() ? sceneClassName(*d_.sceneClass()) : "no scene", shownText(d_));
            break;
        }
        if (d_.changingScene() || !d_.sceneClass()) {
            d_.frames(5);
            continue;
        }
        const SceneClass sc = *d_.sceneClass();
        if (sc == SceneClass::TitleScene && cleared_) {
            reached("the title again");
            break;
        }
        if (sc == SceneClass::TitleScene) reached("the title");
        if (sc == SceneClass::AlbumScene) reached("the album");
        if (auto* s = sc == SceneClass::SelectScene ? scene<SelectScene>() : nullptr) {
            onSelect(*s);
            continue;
        }
        if (auto* g = sc == SceneClass::GameScene ? scene<GameScene>() : nullptr) {
            onStory(*g);
            continue;
        }
        if (sc == SceneClass::OperateScene) {
            OperateScene* f = scene<OperateScene>();
            GAME_BASE* g = f ? base(*f) : nullptr;
            if (g == nullptr) d_.frames(5);
            else onField(*f, *g);
            continue;
        }
        if (!tapLargest()) d_.frames(10);
        d_.frames(6);
    }
    if (!lookedEnough) checkSave();
    log_.note(d_.frameCount(), "route: {} of {} steps; reached: {}", next_, o_.route.steps.size(), [&] {
        std::string s;
        for (const auto& r : order_) s += (s.empty() ? "" : ", ") + r;
        return s;
    }());
    fmt::print("mirel-playtest: {}: {} route steps of {} done\n", o_.route.episode, next_, o_.route.steps.size());
    for (const auto& r : order_) fmt::print("mirel-playtest: reached {}\n", r);
    return {faults_, questByStep_};
}

}  // namespace

EpisodeResult playEpisode(Driver& d, const EpisodeOptions& o, Transcript& log) { return Player(d, o, log).run(); }

}  // namespace playtest
