/*
 * Picks a street from the map tables, builds a stage's field and walks a player up and down that
 * street. densestStreet supplies the two ends that Dash steers between, and buildField supplies
 * the game it steers. Dash::frame is meant to be called once a frame: it runs the game's own loop
 * first and gives a new direction only when the player has come to a stop.
 */
#include "Field.h"

#include <algorithm>
#include <vector>

#include "Main.h"
#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"

namespace bench {

namespace {

constexpr int kMinRun = 16;
constexpr int kBand = 6;

// A code made up only of zeros, such as "000", counts as empty ground, just as an empty string
// does; "010" counts as an object.
bool hasObject(const std::string& code) { return !code.empty() && code.find_first_not_of('0') != std::string::npos; }

}  // namespace

Street densestStreet(Tables& tables) {
    const int width = tables.getMapLength_X(), height = tables.getMapLength_Y();
    std::vector<int> objects(static_cast<std::size_t>(width * height));
    std::vector<bool> free(objects.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            objects[y * width + x] = hasObject(tables.getMapObject(x, y)) ? 1 : 0;
            free[y * width + x] = tables.getMapData(x, y) == 0;
        }
    // Cells off the map count as empty, so the band around a street may hang over the edge.
    auto objectsAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : objects[y * width + x];
    };

    Street best;
    // Starting below zero lets a run without a single object still win over no run at all. If no
    // run is long enough, the default Street is returned.
    double bestDensity = -1;
    // Takes its own copy, in which the pieces add up. A run of 20 cells scans 13 lines of 20; 40
    // objects there give a density of 2. The comparison is strict, so the first of equal runs
    // stays.
    auto consider = [&](Street s) {
        if (s.length() < kMinRun) return;
        for (int i = 0; i < s.length(); ++i)
            for (int d = -kBand; d <= kBand; ++d)
                s.pieces += s.alongX ? objectsAt(s.from.x + i, s.from.y + d) : objectsAt(s.from.x + d, s.from.y + i);
        const double density = double(s.pieces) / s.length();
        if (density > bestDensity) bestDensity = density, best = s;
    };
    // The walker is two cells wide: a street runs where both its lines are free.
    auto open = [&](int x, int y, bool alongX) {
        // The second line is the row below for a street along x and the column to the right for
        // one along y, so the last row or column can't start one.
        const int x2 = alongX ? x : x + 1, y2 = alongX ? y + 1 : y;
        return x2 < width && y2 < height && free[y * width + x] && free[y2 * width + x2];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (!open(x, y, true)) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < width && open(end + 1, y, true)) ++end;
            consider({{x, y}, {end, y}, true});
            // Resuming past the end offers each unbroken run once, at its full length.
            x = end + 1;
        }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height;) {
            if (!open(x, y, false)) {
                ++y;
                continue;
            }
            int end = y;
            while (end + 1 < height && open(x, end + 1, false)) ++end;
            consider({{x, y}, {x, end}, false});
            y = end + 1;
        }
    return best;
}

namespace {
// The static object lives until the program ends, so the reference stays valid for games built on
// it.
const EpisodeSpec& emptySpec() {
    static const EpisodeSpec s{};
    return s;
}
}  // namespace

std::shared_ptr<GAME_BASE> buildField(int stageNo, bool* scripted) {
    Main* m = Main::getInstance();
    // The stage is selected before the context is taken from Main, so the context is read with
    // this stage in place.
    m->pro->setStageSelectNo(stageNo);
    const std::string tag = m->_tables->getStageTag(stageNo);
    const FieldContext ctx = FieldContext::fromMain();
    if (scripted) *scripted = GAME_BASE::hasEpisode(tag);
    if (GAME_BASE::hasEpisode(tag)) return GAME_BASE::create(tag, ctx);
    auto game = std::make_shared<GAME_BASE>(ctx, emptySpec());
    game->build();
    return game;
}

Dash::Dash(std::shared_ptr<GAME_BASE> game, Pro& pro, Street street) : game_(std::move(game)), street_(street) {
    pro.CHIP_SPLIT = Pro::CHIP_SPLIT_DASH;
    game_->setIni(street_.from.x, street_.from.y);
    if (game_->checkChangeDashTimming()) game_->changeDashMode();
    last_ = street_.from;
}

void Dash::frame() {
    game_->play_loop();
    // Between stops play_loop() alone carries the step on; steering waits until it has ended.
    if (!game_->getIsPlayerStop()) return;
    const MapCell at{game_->getPlayerMapX(), game_->getPlayerMapY()};
    if (at != last_)
        ++cells_, stuck_ = 0;
    else
        ++stuck_;
    last_ = at;
    const MapCell goal = forward_ ? street_.to : street_.from;
    // A blocked player stops on the same cell again and again. The third such stop in a row turns
    // the walk round, so an obstacle short of the goal can't hold it for ever.
    if (at == goal || stuck_ > 2) {
        forward_ = !forward_;
        stuck_ = 0;
        ++turns_;
    }
    // Worked out again after a possible turn, so the new direction takes effect in this same
    // frame.
    const MapCell target = forward_ ? street_.to : street_.from;
    if (street_.alongX) {
        if (target.x > at.x)
            game_->moveRight(false);
        else
            game_->moveLeft(false);
    } else {
        if (target.y > at.y)
            game_->moveDown(false);
        else
            game_->moveUp(false);
    }
}

}  // namespace bench
