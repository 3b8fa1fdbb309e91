#include "Episode.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>

#include "FieldMap.h"
#include "Main.h"
#include "OperateScene.h"
#include "Watch.h"
#include "game/GAME_BASE.h"
#include "game/FieldScript.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldSteps.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/MapBase.h"
#include "mc/game/TouchControl.h"
#include "system/SceneController.h"

namespace playtest {

Route loadRoute(const std::filesystem::path& file) {
    const YAML::Node root = YAML::LoadFile(file.string());
    Route r;
    r.episode = root["episode"].as<std::string>();
    for (const auto& s : root["steps"]) {
        RouteStep step;
        if (s["talk"]) {
            step.kind = RouteStep::Kind::Talk;
            step.cast = s["talk"].as<int>();
        } else if (s["walk"]) {
            step.kind = RouteStep::Kind::Walk;
            step.cell = {s["walk"][0].as<int>(), s["walk"][1].as<int>()};
        } else if (s["bump"]) {
            step.kind = RouteStep::Kind::Bump;
            step.tag = s["bump"].as<std::string>();
        } else {
            throw std::runtime_error(file.string() + ": a step is neither a talk, a walk nor a bump");
        }
        if (s["note"]) step.note = s["note"].as<std::string>();
        r.steps.push_back(step);
    }
    return r;
}

namespace {

bool under(const rt::DisplayObject* d, const rt::DisplayObject* ancestor) {
    for (; d != nullptr; d = d->parent())
        if (d == ancestor) return true;
    return false;
}

class Player {
public:
    Player(Driver& d, const EpisodeOptions& o, Transcript& log) : d_(d), o_(o), log_(log), rng_(o.seed) {}

    int run();

private:
    OperateScene* field() {
        if (d_.changingScene() || d_.sceneClass() != SceneClass::OperateScene) return nullptr;
        return dynamic_cast<OperateScene*>(d_.main().sceneController->currentScene().get());
    }
    static GAME_BASE* base(OperateScene& f) {
        return f.script() ? dynamic_cast<GAME_BASE*>(f.script()->display().get()) : nullptr;
    }
    void reached(const std::string& what) {
        if (reached_.insert(what).second) order_.push_back(what), log_.note(d_.frameCount(), "reached {}: {}", what, shownText(d_, 80));
    }
    bool tapLargest() {
        const auto offered = d_.targets();
        if (offered.empty()) return false;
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
    bool talkTo(OperateScene& f, GAME_BASE& g, const rt::ClipPtr& figure, const std::string& who);
    bool waitAndTapTalk(OperateScene& f, GAME_BASE& g, const std::string& who);
    bool walkTo(OperateScene& f, GAME_BASE& g, const std::vector<Approach>& goals, const std::string& what);
    void watchQuest(OperateScene& f, GAME_BASE& g);
    bool wanderTalk(OperateScene& f, GAME_BASE& g);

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
};

bool Player::walkTo(OperateScene& f, GAME_BASE& g, const std::vector<Approach>& goals, const std::string& what) {
    const rt::Rect v = d_.visibleArea();
    origin_ = {v.x + v.width / 2, v.y + v.height * 0.62};
    d_.press(origin_);
    d_.frame();
    Dir dir = Dir::Down;
    MapCell last{g.getPlayerMapX(), g.getPlayerMapY()};
    int still = 0;
    bool jiggle = false;
    for (int i = 0; i < 60 * 120; ++i) {
        if (f.getStageStat() != FieldSteps::STEP_OPERATION) {
            d_.lift(fingerFor(dir, jiggle));
            log_.note(d_.frameCount(), "on the way to {}, the field left walking (state {})", what, f.getStageStat());
            return false;
        }
        const MapCell cur{g.getPlayerMapX(), g.getPlayerMapY()};
        if (g.getIsPlayerStop()) {
            const auto next = map_->route(cur, goals);
            if (!next) {
                d_.lift(fingerFor(dir, jiggle));
                log_.fault(d_.frameCount(), "no way from {},{} to {}", cur.x, cur.y, what);
                ++faults_;
                return false;
            }
            dir = next->dir;
            if (next->arrived) {
                d_.moveFinger(fingerFor(dir, !jiggle));
                d_.frame();
                d_.lift(fingerFor(dir, !jiggle));
                d_.frames(2);
                return true;
            }
        }
        jiggle = !jiggle;
        d_.moveFinger(fingerFor(dir, jiggle));
        d_.frame();
        if (cur == last) {
            // A step refused (something in the way the map did not show): a fresh swipe.
            if (++still == 45) {
                log_.note(d_.frameCount(), "stuck at {},{} on the way to {}; swiping again", cur.x, cur.y, what);
                d_.lift(fingerFor(dir, jiggle));
                d_.frames(3);
                d_.press(origin_);
                d_.frame();
            } else if (still > 400) {
                d_.lift(fingerFor(dir, jiggle));
                log_.fault(d_.frameCount(), "the player stays at {},{} on the way to {}", cur.x, cur.y, what);
                ++faults_;
                return false;
            }
        } else {
            still = 0;
            last = cur;
        }
    }
    d_.lift(fingerFor(dir, jiggle));
    log_.fault(d_.frameCount(), "walking to {} took too long", what);
    ++faults_;
    return false;
}

bool Player::talkTo(OperateScene& f, GAME_BASE& g, const rt::ClipPtr& figure, const std::string& who) {
    auto* piece = dynamic_cast<MapBase*>(figure.get());
    if (piece == nullptr) {
        log_.fault(d_.frameCount(), "{} is not on the map", who);
        ++faults_;
        return false;
    }
    const std::string tag = map_->tagAt({piece->cellX, piece->cellY});
    auto goals = map_->approaches(tag);
    if (goals.empty()) {
        log_.fault(d_.frameCount(), "{} at {},{} cannot be walked up to (tag {})", who, piece->cellX, piece->cellY, tag);
        ++faults_;
        return false;
    }
    // A place the map suggests may still offer nothing (the game's own search is finer);
    // then the next nearest place is tried.
    for (int attempt = 0; attempt < 4 && !goals.empty(); ++attempt) {
        if (attempt > 0) {
            const MapCell at{g.getPlayerMapX(), g.getPlayerMapY()};
            log_.note(d_.frameCount(), "facing {} at {},{} offered no talk; trying another side", who, at.x, at.y);
            std::erase_if(goals, [&](const Approach& a) { return a.stand == at; });
        }
        if (!walkTo(f, g, goals, who)) return false;
        if (waitAndTapTalk(f, g, who)) return true;
    }
    log_.fault(d_.frameCount(), "facing {} at {},{} offered no talk", who, g.getPlayerMapX(), g.getPlayerMapY());
    ++faults_;
    return false;
}

bool Player::waitAndTapTalk(OperateScene& f, GAME_BASE& g, const std::string& who) {
    // The event button appears with a short animation; a tap only counts once it stands.
    for (int i = 0; i < 90; ++i) {
        const auto& btn = f.touch()->eventButton();
        if (f.getStageStat() != FieldSteps::STEP_OPERATION) return true;
        if (btn && btn->visible() && !btn->isPlaying() && g.getEventReadyFlg() == GAME_BASE::EVENT_TALK) {
            log_.note(d_.frameCount(), "talk to {} at {},{}", who, g.getPlayerMapX(), g.getPlayerMapY());
            tapUnder(btn.get());
            d_.frames(3);
            if (f.getStageStat() == FieldSteps::STEP_TALK) return true;
        }
        d_.frame();
    }
    return false;
}

void Player::watchQuest(OperateScene& f, GAME_BASE& g) {
    if (f.header() == nullptr || questAheadReported_) return;
    if (f.header()->getQuestStep() > g.getMissionStep()) {
        log_.fault(d_.frameCount(), "the quest header shows step {} while the story is at step {}",
                   f.header()->getQuestStep(), g.getMissionStep());
        ++faults_;
        questAheadReported_ = true;
    }
}

bool Player::wanderTalk(OperateScene& f, GAME_BASE& g) {
    std::vector<rt::ClipPtr> near;
    for (int m = 0; m <= g.getMobNum(); ++m)
        if (auto mob = g.getMobMC(m)) {
            auto* piece = dynamic_cast<MapBase*>(mob.get());
            if (piece == nullptr) continue;
            const int far = std::abs(piece->cellX - g.getPlayerMapX()) + std::abs(piece->cellY - g.getPlayerMapY());
            if (far >= 40) continue;
            const auto goals = map_->approaches(map_->tagAt({piece->cellX, piece->cellY}));
            if (!goals.empty() && map_->route({g.getPlayerMapX(), g.getPlayerMapY()}, goals)) near.push_back(mob);
        }
    if (near.empty()) return false;
    const auto& mob = near[std::uniform_int_distribution<std::size_t>(0, near.size() - 1)(rng_)];
    return talkTo(f, g, mob, mob->name().empty() ? "a passer-by" : "passer-by " + mob->name());
}

int Player::run() {
    ProgressWatch progress;
    std::size_t next = 0;
    int wanderLeft = o_.wander ? o_.wanderTalks : 0;
    bool cleared = false, lostScene = false;
    std::uint64_t lastPrint = 0;
    std::int64_t unchangedSince = d_.nowMs();
    const std::uint64_t end = d_.frameCount() + o_.frameBudget;
    d_.frames(30);
    while (d_.frameCount() < end) {
        faults_ += progress.check(d_, log_);
        const std::uint64_t print = screenPrint(d_);
        if (print != lastPrint) {
            lastPrint = print;
            unchangedSince = d_.nowMs();
        } else if (d_.nowMs() - unchangedSince > 60'000) {
            log_.fault(d_.frameCount(), "the screen did not change for 60 s ({}): {}",
                       d_.sceneClass() ? sceneClassName(*d_.sceneClass()) : "no scene", shownText(d_));
            ++faults_;
            break;
        }
        if (d_.changingScene() || !d_.sceneClass()) {
            d_.frames(5);
            continue;
        }
        const SceneClass sc = *d_.sceneClass();
        if (sc == SceneClass::SelectScene) {
            reached("the episode select");
            break;
        }
        if (sc == SceneClass::TitleScene && cleared) {
            reached("the title again");
            break;
        }
        if (sc == SceneClass::TitleScene) reached("the title");
        if (sc == SceneClass::GameScene) reached(cleared ? "the story's ending" : "the shop");
        if (sc == SceneClass::AlbumScene) reached("the album");
        if (sc != SceneClass::OperateScene) {
            if (!tapLargest()) d_.frames(10);
            d_.frames(6);
            continue;
        }
        OperateScene* f = field();
        GAME_BASE* g = f ? base(*f) : nullptr;
        if (g == nullptr) {
            d_.frames(5);
            continue;
        }
        if (!map_ && d_.main()._tables) map_ = std::make_unique<FieldMap>(*d_.main()._tables);
        reached("the field");
        watchQuest(*f, *g);
        if (g->getIsClear() && !cleared) {
            cleared = true;
            reached("the clear");
        }
        const int st = f->getStageStat();
        if (st == FieldSteps::STEP_SCENARIO_2) reached("the field's closing scene");
        if (st == FieldSteps::STEP_OPERATION && g->getClearEfectDentatuFlg() == 0) {
            if (wanderLeft > 0) {
                --wanderLeft;
                wanderTalk(*f, *g);
                continue;
            }
            if (next >= o_.route.steps.size()) {
                if (cleared) {
                    d_.frames(5);
                    continue;
                }
                if (!lostScene) {
                    log_.fault(d_.frameCount(), "the route ran out at quest step {} without a clear", g->getMissionStep());
                    ++faults_;
                    lostScene = true;
                }
                break;
            }
            const RouteStep& s = o_.route.steps[next];
            bool ok = false;
            if (s.kind == RouteStep::Kind::Talk) {
                ok = talkTo(*f, *g, g->getCastMC(s.cast), "cast " + std::to_string(s.cast));
            } else if (s.kind == RouteStep::Kind::Bump) {
                const auto goals = map_->approaches(s.tag);
                ok = !goals.empty() && walkTo(*f, *g, goals, "the cells tagged " + s.tag);
            } else {
                ok = walkTo(*f, *g, {{s.cell, Dir::Down}}, fmt::format("{},{}", s.cell.x, s.cell.y));
            }
            if (!ok) {
                log_.fault(d_.frameCount(), "route step {} ({}) failed", next + 1, s.note);
                ++faults_;
                break;
            }
            log_.note(d_.frameCount(), "route step {} done: {}", next + 1, s.note);
            ++next;
            continue;
        }
        if (st == FieldSteps::STEP_TALK || st == FieldSteps::STEP_SCENARIO_2) {
            DialoguePlayer* talk = f->dialogue();
            if (talk != nullptr && talk->selectFlg >= 2) {
                tapLargest();
            } else if (talk == nullptr || !tapUnder(talk->hitArea().get())) {
                d_.frames(4);
            }
            d_.frames(4);
            continue;
        }
        if (!tapLargest()) d_.frames(10);
        d_.frames(6);
    }
    log_.note(d_.frameCount(), "route: {} of {} steps; reached: {}", next, o_.route.steps.size(), [&] {
        std::string s;
        for (const auto& r : order_) s += (s.empty() ? "" : ", ") + r;
        return s;
    }());
    fmt::print("mirel-playtest: {} route steps of {} done\n", next, o_.route.steps.size());
    for (const auto& r : order_) fmt::print("mirel-playtest: reached {}\n", r);
    return faults_;
}

}  // namespace

int playEpisode(Driver& d, const EpisodeOptions& o, Transcript& log) { return Player(d, o, log).run(); }

}  // namespace playtest
