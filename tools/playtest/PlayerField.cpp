#include <cmath>
#include <numbers>
#include <optional>

#include "Player.h"
#include "Tables.h"
#include "mc/game/CharacterMC.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/EventMC.h"
#include "mc/game/FieldSteps.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/ItemSlots.h"
#include "mc/game/MapBase.h"
#include "mc/game/ObjectMC.h"
#include "mc/game/TouchControl.h"
#include "pop/MapPop.h"
#include "runtime/Stage.h"

namespace playtest {

rt::Point Player::fingerFor(Dir dir, bool jiggle) const {
    // The touch control's angle for each direction, in the middle of its sector.
    double a = 0;
    switch (dir) {
        case Dir::Right:
            a = -27;
            break;
        case Dir::Left:
            a = 107;
            break;
        case Dir::Up:
            a = 17;
            break;
        case Dir::Down:
            a = -117;
            break;
    }
    const double r = a * std::numbers::pi / 180, reach = jiggle ? 61 : 60;
    return {origin_.x - reach * std::sin(r), origin_.y - reach * std::cos(r)};
}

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
        const bool fits = wanted == GAME_BASE::EVENT_TALK
                              ? ready == GAME_BASE::EVENT_TALK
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
        if (tapEventButton(f, g, wanted, what)) {
            if (wanted == GAME_BASE::EVENT_CHECK) examined_.insert(what);
            return Outcome::Done;
        }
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
    // A piece drawn out of reach (a sheet afloat on a pond) is examined from the cells of its
    // own stage-event tag, 99 + save number + event number, wherever they lie.
    if (goals.empty())
        for (const Approach& a :
             map_->approaches(fmt::format("99{:02}{:02}", d_.main()._tables->getSaveKanriNo(o_.stageNo), event)))
            goals.push_back(a);
    if (goals.empty()) {
        fault("{} at {},{} cannot be walked up to", what, balloon->cellX, balloon->cellY);
        return Outcome::Failed;
    }
    return approach(f, g, std::move(goals), GAME_BASE::EVENT_CHECK, what);
}

std::shared_ptr<MapPop> Player::openMap(OperateScene& f) {
    if (f.header() == nullptr || !tapUnder(f.header()->mapButton().get())) {
        fault("the header offers no map button");
        return nullptr;
    }
    for (int i = 0; i < 600; ++i) {
        auto map = findShown<MapPop>(d_.stage());
        if (map && map->getIsStat() > 0 && !map->isPlaying()) {
            // The second episode's map tutorial is read through first.
            if (const auto& lesson = map->mapTutorial(); lesson && lesson->getIsStat() > 0) {
                if (!tapNamed({"_okBtn"})) d_.frames(5);
                continue;
            }
            return map;
        }
        d_.frame();
    }
    fault("the town map did not open");
    return nullptr;
}

void Player::closeMap(MapPop& map) {
    for (int i = 0; i < 10 && map.getIsStat() > 0; ++i) {
        if (!tapNamed({"_closeBtn"})) d_.frames(5);
        d_.frames(10);
    }
    if (map.getIsStat() > 0) fault("the town map cannot be closed");
}

Player::Outcome Player::warp(OperateScene& f, GAME_BASE& g, int n) {
    const auto map = openMap(f);
    if (!map) return Outcome::Failed;
    if (n == 0) {
        std::vector<int> shown;
        for (int k = 1; k <= MapPop::BUTTON_MAX; ++k)
            if (const auto b = map->warpButton(k); b && b->visible()) shown.push_back(k);
        if (!shown.empty()) n = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(rng_)];
    }
    const auto point = n > 0 ? map->warpButton(n) : nullptr;
    if (!point || !point->visible()) {
        if (n > 0) fault("the town map shows no warp {}", n);
        closeMap(*map);
        return Outcome::Failed;
    }
    log_.note(d_.frameCount(), "warp {} from the town map", n);
    d_.waitMs(200);
    d_.tapAt(middle(point->getBounds(&d_.stage())));
    // The warp popup asks; yes.
    bool asked = false;
    for (int i = 0; i < 300 && !asked; ++i) {
        asked = tapNamed({"_yesBtn"});
        if (!asked) d_.frame();
    }
    if (!asked) {
        fault("warp {} was not offered", n);
        tapNamed({"_closeBtn"});
        d_.frames(20);
        return Outcome::Failed;
    }
    // The cut-in, then the field walks again at the warp's cell.
    for (int i = 0; i < 600 && f.getStageStat() == FieldSteps::STEP_OPERATION; ++i) d_.frame();
    for (int i = 0; i < 900 && f.getStageStat() != FieldSteps::STEP_OPERATION; ++i) d_.frame();
    Tables& t = *d_.main()._tables;
    if (f.getStageStat() != FieldSteps::STEP_OPERATION) return Outcome::Interrupted;
    if (g.getPlayerMapX() != t.getWarpX(n) || g.getPlayerMapY() != t.getWarpY(n)) {
        fault("warp {} left the player at {},{}, not at {},{}", n, g.getPlayerMapX(), g.getPlayerMapY(), t.getWarpX(n),
              t.getWarpY(n));
        return Outcome::Failed;
    }
    return Outcome::Done;
}

namespace {

bool shownOnStage(const rt::DisplayObject& d) {
    for (const rt::DisplayObject* p = &d; p != nullptr; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

}  // namespace

// What stands in view, by cell, for whoever checks the area's picture: the figures, the
// balloons (one with no figure near it floats), and the pieces that show no picture.
void Player::noteSeen(const std::string& area) {
    const rt::Rect view = d_.visibleArea();
    std::vector<MapCell> figures, balloons, blank;
    std::map<std::string, bool> objectShows;
    auto hasPicture = [](const std::shared_ptr<rt::Bitmap>& b) { return b && b->data() && b->data()->width() > 0; };
    std::vector<const rt::DisplayObject*> todo{&d_.stage()};
    while (!todo.empty()) {
        const rt::DisplayObject* o = todo.back();
        todo.pop_back();
        if (!o->visible()) continue;
        if (o->isContainer())
            for (const auto& c : static_cast<const rt::Container&>(*o).children())
                if (c) todo.push_back(c.get());
        const auto* figure = dynamic_cast<const CharacterMC*>(o);
        const auto* balloon = dynamic_cast<const EventMC*>(o);
        const auto* object = dynamic_cast<const ObjectMC*>(o);
        if ((figure == nullptr && balloon == nullptr && object == nullptr) || !shownOnStage(*o)) continue;
        // By the piece's own point: a piece without a picture has no bounds.
        const rt::Point at = o->localToGlobal({0, 0});
        if (at.x < view.x - 64 || at.x > view.x + view.width + 64 || at.y < view.y || at.y > view.y + view.height + 128)
            continue;
        const rt::Rect b = o->getBounds(&d_.stage());
        const bool drawn = b.width > 0 && b.height > 0;
        if (figure != nullptr) (drawn ? figures : blank).push_back({figure->cellX, figure->cellY});
        if (balloon != nullptr && drawn) balloons.push_back({balloon->cellX, balloon->cellY});
        // A cell's object is two pieces, standing and ground: blank only if neither shows anything.
        if (object != nullptr && object->getIsDraw() && object->getObjectNo() > 0) {
            const bool shows = hasPicture(object->getObjBmp()) || hasPicture(object->getAddBmp());
            objectShows[fmt::format("{} at {},{}", object->getObjectNo(), object->cellX, object->cellY)] |= shows;
        }
    }
    auto cells = [](const std::vector<MapCell>& v) {
        std::string s;
        for (const MapCell& c : v) s += fmt::format(" {},{}", c.x, c.y);
        return s.empty() ? std::string(" none") : s;
    };
    log_.note(d_.frameCount(), "in view at {}: figures{}; balloons{}", area, cells(figures), cells(balloons));
    for (const MapCell& b : balloons)
        if (std::none_of(figures.begin(), figures.end(),
                         [&](const MapCell& f) { return std::abs(f.x - b.x) <= 3 && std::abs(f.y - b.y) <= 3; }))
            log_.note(d_.frameCount(), "in view at {}: a balloon at {},{} with no figure by it", area, b.x, b.y);
    for (const MapCell& c : blank)
        log_.note(d_.frameCount(), "in view at {}: a figure at {},{} without its picture", area, c.x, c.y);
    for (const auto& [o, shows] : objectShows)
        if (!shows) log_.note(d_.frameCount(), "in view at {}: object {} without its picture", area, o);
}

void Player::tourAct(OperateScene& f, GAME_BASE& g) {
    if (tourNext_ > MapPop::BUTTON_MAX) {
        done_ = true;
        return;
    }
    const std::string tag = d_.main()._tables->getWarpTag(tourNext_);
    const Outcome o = warp(f, g, tourNext_);
    // A talk on arrival plays out first; then the same warp is taken again.
    if (o == Outcome::Interrupted && ++tourTries_ <= 3) return;
    if (o == Outcome::Done) {
        d_.frames(45);  // the camera and the figures settle
        const auto file = o_.areaShots / fmt::format("area-{}.png", tag);
        if (d_.screenshot(file)) {
            areasShot_.insert(tag);
            noteSeen(tag);
            log_.note(d_.frameCount(), "the area {} pictured at {},{} in {}", tag, g.getPlayerMapX(), g.getPlayerMapY(),
                      file.string());
        } else {
            fault("cannot write {}", file.string());
        }
    } else {
        fault("the area {} was not reached by its warp", tag);
    }
    ++tourNext_;
    tourTries_ = 0;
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

void Player::answerChooser(DialoguePlayer& talk) {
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

}  // namespace playtest
