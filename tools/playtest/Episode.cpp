/*
 * Plays an episode as a polling loop: run looks at the scene in play and hands it to onSelect,
 * onStory or onField, which makes one small move through the Driver and returns, so that the next
 * pass decides from fresh state. On the field, random acts are spent first, and then the route is
 * followed by next_, which grows only when a step is done or turns out to be passed already. The
 * flags entered_, cleared_ and done_ carry the progress between passes. At the end checkSave
 * compares the save with what a full play leaves. The quest steps, mission steps and field states
 * gathered on the way are returned in the form that a later run takes as its options.
 */
#include "Episode.h"

#include <cctype>

#include "GameScene.h"
#include "Player.h"
#include "SelectScene.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldSteps.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/MapBase.h"
#include "mc/select/SelectPageMC.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"

namespace playtest {

// The match is on a field's whole text, not a part of it. A hidden container answers false before
// its children are looked at, so visible text inside a hidden parent does not count.
bool showsText(const rt::DisplayObject& d, std::string_view text) {
    if (!d.visible()) return false;
    if (d.kind() == rt::DisplayKind::Text) return static_cast<const rt::TextField&>(d).text() == text;
    if (d.isContainer())
        for (const auto& c : static_cast<const rt::Container&>(d).children())
            if (c && showsText(*c, text)) return true;
    return false;
}

// Does nothing without a shots directory. The frame number is padded to six digits so that an
// episode's pictures sort in the order of play, and each character of `what` that is no letter or
// digit becomes a dash: "step 3 x" ends as "step-3-x". An error in making the directory is not
// reported by itself.
void Player::shoot(const std::string& what) {
    if (o_.shots.empty()) return;
    std::string name = fmt::format("{}-{:06}-", o_.route.episode, d_.frameCount());
    // isalnum is undefined for negative values, which a plain char can have for bytes outside
    // ASCII; hence the cast.
    for (const char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    std::error_code ec;
    std::filesystem::create_directories(o_.shots, ec);
    if (!d_.screenshot(o_.shots / (name + ".png"))) log_.note(d_.frameCount(), "no screenshot of {}", what);
}

// Picks the tap for a screen that needs no special handling: the video's text first, then the
// known buttons in their order, then the biggest target. False means that nothing was offered and
// no time has passed, so the caller has to move the clock itself.
bool Player::tapLargest() {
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
    // The list is not empty here, so the iterator can be dereferenced. Size is the area: 80 x 80
    // (6400) wins over 100 x 50 (5000).
    d_.tap(*std::max_element(offered.begin(), offered.end(), [](const Target& a, const Target& b) {
        return a.bounds.width * a.bounds.height < b.bounds.width * b.bounds.height;
    }));
    return true;
}

// The order of `names` is the order of preference: a later name is tried only when no target
// carries an earlier one, wherever they stand in the list of targets.
bool Player::tapNamed(std::initializer_list<std::string_view> names) {
    const auto offered = d_.targets();
    for (const std::string_view name : names)
        for (const Target& t : offered)
            if (t.name == name) {
                d_.tap(t);
                return true;
            }
    return false;
}

bool Player::tapUnder(const rt::DisplayObject* object) {
    if (object == nullptr) return false;
    for (const Target& t : d_.targets())
        if (under(t.object.lock().get(), object)) {
            d_.tap(t);
            return true;
        }
    return false;
}

// Tells the FieldMap whether a gate cell with this tag lets the player through. With a restrict
// area number of 3, the gates 2 and 3 are open and gate 4 is closed; an unknown tag gives gate 0
// and stays closed. The game is asked at each call, so a gate that opens during play opens for the
// next route too.
bool Player::opens(const std::string& tag) {
    Main& m = d_.main();
    if (tag == "999999") return m.pro->getTutorialFlg();
    const int gate = tag == "999992" ? 2 : tag == "999993" ? 3 : tag == "999994" ? 4 : 0;
    return gate > 0 && m._tables->getStageRestrictAreaNo(o_.stageNo) >= gate;
}

void Player::onSelect(SelectScene& s) {
    // The same screen stands at both ends of the play: once the shop or the field has been seen,
    // coming back here means that the episode is over.
    if (entered_) {
        reached("the episode select");
        done_ = true;
        return;
    }
    reached("the episode select before the episode");
    // Passes spent waiting here return before cardTries_ is counted, so a slow page turn does not
    // use up the tries.
    if (s.getSceneStat() != SelectScene::STEP_TAIKI || s.isTurning()) {
        d_.frames(5);
        return;
    }
    if (const int step = d_.main().pro->getStageStep(o_.stageNo); step >= Tables::STEP_NAZOTOKI) {
        fault("episode {} was entered before (step {}): its card opens the replay chooser", o_.stageNo, step);
        done_ = true;
        return;
    }
    // Pages and slots both count from 1, hence the -1 and +1. If a page had 4 slots, episode 6
    // would be on page 2, slot 2.
    const int page = (o_.stageNo - 1) / mcselect::PageMC::SLOTS + 1;
    const rt::Rect v = d_.visibleArea();
    if (s.getPageNo() != page) {
        // A quick horizontal swipe turns the page.
        const double y = v.y + v.height * 0.5, dx = s.getPageNo() < page ? -1 : 1;
        // For a later page dx is -1, so the finger starts 120 right of the middle and ends 120
        // left of it; for an earlier page it goes the other way.
        d_.swipe({v.x + v.width / 2 - dx * 120, y}, {v.x + v.width / 2 + dx * 120, y}, 150);
        d_.frames(10);
        // The counter is shared with the taps on the card below: page turns and taps together may
        // take 40 tries.
        if (++cardTries_ > 40) {
            fault("the select screen did not turn to page {} (at page {})", page, s.getPageNo());
            done_ = true;
        }
        return;
    }
    auto shown = s.page(page);
    const auto& card = shown ? shown->waku((o_.stageNo - 1) % mcselect::PageMC::SLOTS + 1) : nullptr;
    if (!card) {
        fault("the select screen offers no card for episode {}", o_.stageNo);
        done_ = true;
        return;
    }
    if (++cardTries_ > 40) {
        fault("taps on the card of episode {} do not start it", o_.stageNo);
        done_ = true;
        return;
    }
    const rt::Point at = middle(card->getBounds(&d_.stage()));
    // The hit test asks what a press at the card's middle would land on. If that does not belong
    // to the page, a tap there would go to whatever lies on top.
    if (const auto hit = d_.stage().hitTest(at); !under(hit.get(), shown.get())) {
        // A popup over the cards (the review request): declined or closed first.
        log_.note(d_.frameCount(), "a popup lies over the cards: {}", shownText(d_, 60));
        // Each choice is made only if the one before found nothing: decline, close, the general
        // tap, and at last just waiting.
        if (!tapNamed({"_noBtn", "_closeBtn"}) && !tapLargest()) d_.frames(10);
        d_.frames(10);
        return;
    }
    log_.note(d_.frameCount(), "tap the card of episode {}", o_.stageNo);
    // tapAt gets a bare point and not a Target, so the wait for the button guard that tap makes
    // does not come with it; a pause is made here instead.
    d_.waitMs(200);
    // Whether the tap worked is not tested here. If the select screen is still there on the next
    // pass, the card is tapped again until the tries run out.
    d_.tapAt(at);
    d_.frames(10);
}

// Handles the scene both before and after the field. Only cleared_, set in onField, tells the shop
// from the ending.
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

void Player::watchQuest(OperateScene& f, GAME_BASE& g) {
    // Called on each pass over the field. Keeps the highest header step seen at each mission step
    // and checks the header in two ways: by the number of talks that moved it, and against the
    // limits of a plain play. After the clear nothing is recorded or checked.
    if (f.header() == nullptr || g.getIsClear()) return;
    const int step = g.getMissionStep(), quest = f.header()->getQuestStep();
    int& seen = questByStep_[step];
    seen = std::max(seen, quest);
    // The header moves on once a talk asks; asked again on its last line, it stays there, so
    // a line was spent before its errand came. A talk played again (an errand done over)
    // counts once. The plain road shows this too.
    if (quest > questMoves_) {
        // questMoves_ is the highest step so far, so a header that falls back and rises again to
        // the same step adds nothing. Moves made while no dialogue exists are all kept under one
        // empty tag.
        const DialoguePlayer* talk = f.dialogue();
        questMovers_.insert(talk != nullptr ? talk->getPlayScenarioTag() : std::string());
        questMoves_ = quest;
    }
    Tables& t = *d_.main()._tables;
    // The first line needs no talk to bring it up: with 4 lines, three different talks may move
    // the header, and the fourth is a fault.
    if (const int lines = t.getQuestStepNum(t.getQuestNoByStageNo(o_.stageNo));
        static_cast<int>(questMovers_.size()) >= lines && !questPastReported_) {
        std::string by;
        for (const std::string& m : questMovers_) by += (by.empty() ? "" : ", ") + m;
        fault(
            "the talks {} moved the quest header on past the last of its {} lines before the clear: a line showed "
            "before its errand",
            by, lines);
        // The condition stays true on later passes, so the flag keeps it to one report for each
        // run.
        questPastReported_ = true;
    }
    if (o_.questLimit.empty() || questAheadReported_) return;
    // The limit of the latest mission step the plain play went through.
    auto limit = o_.questLimit.upper_bound(step);
    // upper_bound finds the first entry after `step`, and the entry before it applies. With limits
    // at mission steps 1 and 4, mission step 3 finds 4 and goes back to 1; mission step 0 finds
    // the first entry, has none before it and is not checked.
    if (limit == o_.questLimit.begin()) return;
    --limit;
    if (quest > limit->second) {
        fault("the quest header shows step {} at mission step {}, where the route showed at most {}", quest, step,
              limit->second);
        questAheadReported_ = true;
    }
}

// Makes one random act. The outcomes of warp, talkTo and examine are ignored, so an act that comes
// to nothing merely uses up one of the wander acts.
void Player::wanderAct(OperateScene& f, GAME_BASE& g) {
    // A passer-by or a cast member near enough, or a stage event: whatever the dice say.
    std::vector<std::pair<rt::ClipPtr, std::string>> people;
    const MapCell at{g.getPlayerMapX(), g.getPlayerMapY()};
    auto consider = [&](const rt::ClipPtr& who, const std::string& name) {
        auto* piece = dynamic_cast<MapBase*>(who.get());
        if (piece == nullptr || !who->visible()) return;
        // The distance is counted in columns plus rows, so someone 25 columns and 15 rows away is
        // already too far. The test stands before the scan of the map and the route search, which
        // cost far more.
        if (std::abs(piece->cellX - at.x) + std::abs(piece->cellY - at.y) >= 40) return;
        const auto goals = map_->approaches(map_->tagAt({piece->cellX, piece->cellY}));
        if (!goals.empty() && map_->route(at, goals)) people.emplace_back(who, name);
    };
    for (int m = 1; m <= g.getMobNum(); ++m) consider(g.getMobMC(m), "passer-by " + std::to_string(m));
    for (int k = 1; k <= g.getCharNum(); ++k) consider(g.getCastMC(k), "cast " + std::to_string(k));
    std::vector<int> events;
    for (int i = 1; g.getStageEventBalloon(i); ++i) events.push_back(i);
    // 5 is a warp, 0 to 2 a person, 3 and 4 a stage event. If the list chosen is empty the other
    // one is used, and if both are empty the act passes with nothing done.
    const int dice = std::uniform_int_distribution<int>(0, 5)(rng_);
    // A quiet event or a person with nothing to say is not a fault of the field.
    quiet_ = true;
    if (dice == 5) {
        log_.note(d_.frameCount(), "wander: a warp");
        warp(f, g, 0);
    } else if ((dice < 3 || events.empty()) && !people.empty()) {
        const auto& [who, name] = people[std::uniform_int_distribution<std::size_t>(0, people.size() - 1)(rng_)];
        log_.note(d_.frameCount(), "wander: talk to {}", name);
        talkTo(f, g, who, name);
    } else if (!events.empty()) {
        const int e = events[std::uniform_int_distribution<std::size_t>(0, events.size() - 1)(rng_)];
        log_.note(d_.frameCount(), "wander: examine stage event {}", e);
        examine(f, g, e, "stage event " + std::to_string(e));
    }
    // There is no early return above, so this is reached whichever act was made. A new branch must
    // keep it so, or the route steps that follow would run with quiet_ still set.
    quiet_ = false;
}

// Carries out one route step. Interrupted is not a failure: onField calls again with the same step
// on a later pass, so each kind must be able to start over from wherever the player stands by
// then.
Player::Outcome Player::routeStep(OperateScene& f, GAME_BASE& g, const RouteStep& s) {
    // Only the first try loads the answers and selects the item. A retry goes on with answers_ as
    // the interrupted try left it, so an answer already used up does not come back.
    if (interruptions_ == 0) {
        answers_.assign(s.choose.begin(), s.choose.end());
        if (s.item > 0 && !selectItem(f, s.item)) return Outcome::Failed;
    }
    switch (s.kind) {
        case RouteStep::Kind::Talk:
            return talkTo(f, g, g.getCastMC(s.number), "cast " + std::to_string(s.number));
        case RouteStep::Kind::Mob:
            return talkTo(f, g, g.getMobMC(s.number), "passer-by " + std::to_string(s.number));
        case RouteStep::Kind::Event: {
            // A photo already in the album leaves its spot quiet: nothing to take again.
            const bool photo = g.getStageEventBalloon(s.number + 1) == nullptr;
            // The last stage event counts as the photo: with balloons 1 to 4, number 4 is the one
            // with none after it. The album decides whether it has been taken, not the event's own
            // state.
            if (photo && d_.main().pro->getPhotoStat(o_.stageNo) > 0) {
                log_.note(d_.frameCount(), "the photo is taken already");
                return Outcome::Done;
            }
            // One examined already in random play, and quiet since, is done.
            const std::string what = "stage event " + std::to_string(s.number);
            // The label must be spelled as in wanderAct, for instance "stage event 2"; if only one
            // of them were reworded, the event would no longer be recognised here.
            if (examined_.contains(what) && g.getStageEventStat(s.number) != 0) {
                log_.note(d_.frameCount(), "{} was examined already", what);
                return Outcome::Done;
            }
            return examine(f, g, s.number, what);
        }
        case RouteStep::Kind::Bump: {
            // The tag names blocked cells, so the goals are the places beside them together with
            // the direction to push in.
            const auto goals = map_->approaches(s.tag);
            if (goals.empty()) {
                fault("no cell tagged {} can be stepped against", s.tag);
                return Outcome::Failed;
            }
            return walkTo(f, g, goals, "the cells tagged " + s.tag);
        }
        case RouteStep::Kind::Walk:
            return walkTo(f, g, {{s.cell, Dir::Down}}, fmt::format("{},{}", s.cell.x, s.cell.y));
        case RouteStep::Kind::Warp:
            return warp(f, g, s.number);
    }
    return Outcome::Failed;
}

// Makes one move on the field. The bookkeeping comes first on every pass; then the stage's state
// decides between walking (wander or route), going through a talk, and the general tap.
void Player::onField(OperateScene& f, GAME_BASE& g) {
    entered_ = true;
    // Built once, on the first pass that finds the tables loaded. The callback keeps `this`, which
    // holds because the Player owns the map.
    if (!map_ && d_.main()._tables)
        map_ = std::make_unique<FieldMap>(*d_.main()._tables, [this](const std::string& tag) { return opens(tag); });
    reached("the field");
    watchQuest(f, g);
    if (g.getIsClear() && !cleared_) {
        cleared_ = true;
        // Random play can finish the day before its photo was taken: the photo is then lost
        // to this play, as it is to a player who does the same, and only the plain road must
        // bring it home.
        photoForgone_ = o_.wander && d_.main().pro->getPhotoStat(o_.stageNo) == 0;
        reached("the clear");
    }
    const int st = f.getStageStat();
    if (st == FieldSteps::STEP_SCENARIO_2) reached("the field's closing scene");
    if (st == FieldSteps::STEP_PHOTO_GET) reached("the photo");
    if (st == FieldSteps::STEP_OPERATION && g.getClearEfectDentatuFlg() == 0) {
        if (!o_.areaShots.empty()) {
            tourAct(f, g);
            return;
        }
        // Counted down before the act, so an act that fails or is cut short is spent as well and
        // the wandering is sure to end.
        if (wanderLeft_ > 0) {
            --wanderLeft_;
            wanderAct(f, g);
            return;
        }
        // With the steps used up, a cleared day only has to wait for the game to go on, while an
        // uncleared one can no longer end.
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
        // Recorded at the first arrival at a step, before it may be passed over, and not again on
        // a retry. As next_ grows by one at a time, entry i always belongs to route step i.
        if (roadSteps_.size() <= next_) {
            roadSteps_.push_back(g.getMissionStep());
            roadStates_.push_back(fieldState(g));
        }
        const bool errand =
            s.kind == RouteStep::Kind::Talk || s.kind == RouteStep::Kind::Mob || s.kind == RouteStep::Kind::Event;
        // The photo is no part of the story: a day cleared early still has it to take.
        const bool photoDue = s.kind == RouteStep::Kind::Event && g.getStageEventBalloon(s.number + 1) == nullptr &&
                              d_.main().pro->getPhotoStat(o_.stageNo) == 0;
        // A step already interrupted once is never passed over: it may have brought about part of
        // its effect itself, so it is carried to its end. Walks, bumps and warps are not errands
        // and are made even on a cleared day.
        if (errand && interruptions_ == 0 && !photoDue && (cleared_ || passedByTheStory(g))) {
            // Random play got there first; a cleared day leaves only the way to the closing scene.
            log_.note(d_.frameCount(), "route step {} ({}) is passed: the story is at mission step {}{}", next_ + 1,
                      describe(s), g.getMissionStep(), cleared_ ? ", the day cleared" : "");
            ++next_;
            return;
        }
        std::string effect;
        if (errand && interruptions_ == 0 && effectInState(g, effect)) {
            log_.note(d_.frameCount(), "route step {} ({}) is done already: {}", next_ + 1, describe(s), effect);
            ++next_;
            return;
        }
        const Outcome o = routeStep(f, g, s);
        // The counter goes up only on an interruption. Twelve are forgiven; the thirteenth falls
        // through to the fault below, since its outcome is not Done.
        if (o == Outcome::Interrupted && ++interruptions_ <= 12) return;  // taken again after the field's turn
        if (o != Outcome::Done) {
            fault("route step {} ({}: {}) failed", next_ + 1, describe(s), s.note);
            done_ = true;
            return;
        }
        log_.note(d_.frameCount(), "route step {} done ({}): {}", next_ + 1, describe(s), s.note);
        shoot(fmt::format("step {} {}", next_ + 1, describe(s)));
        ++next_;
        // Zero again, so that routeStep loads the answers and the item of the next step.
        interruptions_ = 0;
        return;
    }
    if (st == FieldSteps::STEP_TALK || st == FieldSteps::STEP_SCENARIO_2) {
        DialoguePlayer* talk = f.dialogue();
        // An open chooser takes an answer from the route; a tap on the talk window is made only
        // without one. If the window offers no target yet, the pass just waits.
        if (talk != nullptr && talk->selectFlg >= 2) {
            answerChooser(*talk);
        } else if (talk == nullptr || !tapUnder(talk->hitArea().get())) {
            d_.frames(4);
        }
        d_.frames(4);
        return;
    }
    if (!tapLargest()) d_.frames(10);
    d_.frames(6);
}

// Needs a plain road on which this step moved the story on. With mission steps 3, 3, 5 at the
// starts of three steps, the first cannot be judged (3 to 3), the second is passed once the story
// is at 5, and the last has no successor to compare with and answers false.
bool Player::passedByTheStory(const GAME_BASE& g) const {
    const auto& road = o_.roadSteps;
    if (next_ + 1 >= road.size()) return false;
    return road[next_ + 1] > road[next_] && g.getMissionStep() >= road[next_ + 1];
}

// Takes a snapshot under names that effectInState compares between two runs. It looks for the
// prefix "item " among them, so the key's form must change in both places.
FieldState Player::fieldState(const GAME_BASE& g) {
    FieldState state;
    // Items are numbered from 1; no episode has more than a few.
    for (int n = 1; n <= 32; ++n) state["item " + std::to_string(n)] = g.getHaveItem(n) ? 1 : 0;
    for (int k = 1; k <= g.getCharNum(); ++k) state["talk " + std::to_string(k)] = g.getTalkStat(k);
    for (int i = 1; g.getStageEventBalloon(i); ++i) state["event " + std::to_string(i)] = g.getStageEventStat(i);
    return state;
}

// Finds what the step changed on the plain road, from the states at its start and at the start of
// the next, and asks whether the field shows that now. `effect` lists the matching entries; it may
// be partly filled when the answer is false.
bool Player::effectInState(const GAME_BASE& g, std::string& effect) const {
    const auto& road = o_.roadStates;
    if (next_ + 1 >= road.size()) return false;
    const FieldState& before = road[next_];
    const FieldState& after = road[next_ + 1];
    const FieldState now = fieldState(g);
    const auto at = [](const FieldState& s, const std::string& k) {
        const auto it = s.find(k);
        // A key missing from a snapshot reads as 0, the same as an item not held.
        return it == s.end() ? 0 : it->second;
    };
    bool itemsHeld = false, allAsLeft = true, changed = false;
    effect.clear();
    for (const auto& [key, value] : after) {
        if (at(before, key) == value) continue;
        changed = true;
        const bool gained = key.rfind("item ", 0) == 0 && value == 1;
        if (at(now, key) == value) {
            effect += (effect.empty() ? "" : ", ") + key + " " + std::to_string(value);
            if (gained) itemsHeld = true;
        } else {
            allAsLeft = false;
            if (gained) return false;  // an item the step brings is not held yet
        }
    }
    // An item held is enough, even if a counter differs. Say the step took "item 2" from 0 to 1
    // and "talk 4" from 1 to 2: with the item held and the talk at 3, it counts as done. Without
    // an item, every changed entry must have exactly the value the step left. A step that changed
    // nothing is never taken as done.
    return changed && (itemsHeld || allAsLeft);
}

// The checks do not depend on each other, so one run reports everything that is missing.
void Player::checkSave() {
    const Pro& pro = *d_.main().pro;
    if (pro.getStageStep(o_.stageNo) != Tables::STEP_CLEAR)
        fault("episode {} ends without its clear in the save (step {})", o_.stageNo, pro.getStageStep(o_.stageNo));
    if (pro.getAfterStat(o_.stageNo) == 0) fault("episode {} ends with its after story unseen", o_.stageNo);
    if (pro.getPhotoStat(o_.stageNo) == 0 && !photoForgone_)
        fault("episode {} ends without its photo in the album", o_.stageNo);
    // These names must match the texts given to reached() letter for letter.
    for (const char* want : {"the shop", "the field", "the clear", "the story's ending", "the result"})
        if (!reached_.contains(want)) fault("the episode never came to {}", want);
}

EpisodeResult Player::run() {
    ProgressWatch progress;
    wanderLeft_ = o_.wander ? o_.wanderActs : 0;
    std::uint64_t lastPrint = 0;
    std::int64_t unchangedSince = d_.nowMs();
    // The budget counts from here, so frames that the driver ran earlier are not charged to the
    // episode.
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
        // The screen, and in the field where the player stands: a walk is a change too.
        std::uint64_t print = screenPrint(d_);
        // The position is packed into one number, (12, 34) as 12034, which stays unique while rows
        // are below 1000. Without it a long walk under an unchanged picture could pass for a
        // standstill.
        if (OperateScene* f = scene<OperateScene>(); f && base(*f))
            print ^= std::hash<int>{}(base(*f)->getPlayerMapX() * 1000 + base(*f)->getPlayerMapY()) * 31;
        if (print != lastPrint) {
            lastPrint = print;
            // The time is the driver's virtual clock, so the limit of 60 s does not depend on how
            // fast the machine runs.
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
        // After the clear the title is an end of its own, beside the return to the select screen.
        // It is tested before the plain title, which would be tapped through and start the game
        // again.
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
            // The scene can be there before its field is; until then only time passes.
            GAME_BASE* g = f ? base(*f) : nullptr;
            if (g == nullptr)
                d_.frames(5);
            else
                onField(*f, *g);
            continue;
        }
        // Scenes without a handler of their own, such as the title and the album, are gone through
        // by the general tap.
        if (!tapLargest()) d_.frames(10);
        d_.frames(6);
    }
    // Also runs after a fault has ended the loop, so the report says what was never reached. Only
    // a run ended by `look` or made for area pictures leaves it out, as neither has to finish the
    // episode.
    if (!lookedEnough && o_.areaShots.empty()) checkSave();
    log_.note(d_.frameCount(), "route: {} of {} steps; reached: {}", next_, o_.route.steps.size(), [&] {
        std::string s;
        for (const auto& r : order_) s += (s.empty() ? "" : ", ") + r;
        return s;
    }());
    fmt::print("mirel-playtest: {}: {} route steps of {} done\n", o_.route.episode, next_, o_.route.steps.size());
    for (const auto& r : order_) fmt::print("mirel-playtest: reached {}\n", r);
    // The values follow the order of EpisodeResult's fields. From a plain run, the second to
    // fourth serve as questLimit, roadSteps and roadStates of a wandering one.
    return {faults_, questByStep_, roadSteps_, roadStates_, areasShot_};
}

EpisodeResult playEpisode(Driver& d, const EpisodeOptions& o, Transcript& log) { return Player(d, o, log).run(); }

}  // namespace playtest
