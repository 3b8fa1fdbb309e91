/*
 * Paints the town's cell grid as one flat picture per stage, and separately runs the game to
 * photograph the landing place of each area warp. Both entry points load the text tables before
 * reading anything from them. drawTowns works from those tables alone, while shootAreas uses them
 * to choose a stage and then hands a Driver to playEpisode. A picture that fails is logged and
 * counted and the work goes on; only the lack of a suitable stage ends shootAreas early. Both rely
 * on warpTown to tie a warp row to the area number a stage must have reached.
 */
#include "Town.h"

#include <fmt/core.h>

#include <set>

#include "Driver.h"
#include "Episode.h"
#include "OperateScene.h"
#include "Progress.h"
#include "Tables.h"
#include "game/EpisodeSpec.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "pop/MapPop.h"
#include "runtime/BitmapData.h"
#include "system/TextManager.h"

namespace playtest {

namespace {

constexpr int kCell = 4;

const rt::Color kGround = rt::Color::rgb(0xd8cfb8), kSolid = rt::Color::rgb(0x5a5048),
                kOpenable = rt::Color::rgb(0x8a8aa0), kCast = rt::Color::rgb(0xd03030), kMob = rt::Color::rgb(0x30a0c0),
                kEvent = rt::Color::rgb(0xe08020), kPhoto = rt::Color::rgb(0xc040c0),
                kClosing = rt::Color::rgb(0x30a040), kGateOpen = rt::Color::rgb(0xb0c8e0),
                kGateShut = rt::Color::rgb(0x203060), kStart = rt::Color::rgb(0xffffff),
                kWarp = rt::Color::rgb(0xf0d020), kOutline = rt::Color::rgb(0x000000);

// Takes x, y and cells in grid units and tests every pixel against the picture, so a square that
// hangs over an edge is cut off there instead of being written outside the bitmap.
void fillCell(rt::BitmapData& b, int x, int y, rt::Color c, int cells = 1) {
    for (int py = y * kCell; py < (y + cells) * kCell; ++py)
        for (int px = x * kCell; px < (x + cells) * kCell; ++px)
            if (px >= 0 && py >= 0 && px < b.width() && py < b.height()) b.setPixel(px, py, c);
}

// A 2 x 2 mark (the player's size) with a dark rim.
void mark(rt::BitmapData& b, int x, int y, rt::Color c) {
    fillCell(b, x, y, kOutline, 2);
    // Stays one pixel inside the black square just filled: of its 8 x 8 pixels the inner 6 x 6
    // take the colour.
    for (int py = y * kCell + 1; py < (y + 2) * kCell - 1; ++py)
        for (int px = x * kCell + 1; px < (x + 2) * kCell - 1; ++px)
            if (px >= 0 && py >= 0 && px < b.width() && py < b.height()) b.setPixel(px, py, c);
}

// The town map's warp rows by the area each lies in, as the map offers them.
int warpTown(int row) { return row <= 2 ? 1 : row <= 6 ? 2 : row <= 9 ? 3 : 4; }

}  // namespace

int drawTowns(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log) {
    TextManager texts(appDir / "textfile");
    texts.addAll();
    Tables t(texts);
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const int w = t.getMapLength_X(), h = t.getMapLength_Y();
    std::set<std::string> mobs;
    // Numbers are kept as text because the map's cell tags are compared as text; entries without a
    // positive number are left out.
    for (int m = 1; m < t.getMobDataLength(); ++m)
        if (const int n = t.getMobEventNo(m); n > 0) mobs.insert(std::to_string(n));
    int faults = 0;
    for (int stageNo = 1; stageNo <= t.getStageNum(); ++stageNo) {
        const std::string tag = t.getStageTag(stageNo);
        const int save = t.getSaveKanriNo(stageNo), area = t.getStageRestrictAreaNo(stageNo);
        std::set<std::string> cast;
        // A stage without a spec keeps an empty cast, so no cell turns red.
        if (const EpisodeSpec* spec = GAME_BASE::episodeSpec(tag))
            for (const CastSpec& c : spec->cast) cast.insert(std::to_string(c.eventTag));
        // With save number 5 the event prefix is "9905" and the photo tag "500501"; a section
        // number of 12 makes the closing tag "400012".
        const std::string events = fmt::format("99{:02}", save), photo = std::to_string(500000 + save * 100 + 1),
                          closing = std::to_string(400000 + t.getStageSection2No(stageNo));
        rt::BitmapData pic(w * kCell, h * kCell, kGround);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int walk = t.getMapData(x, y);
                const std::string cellTag = t.getMapEvent(x, y);
                // The walk code sets the base colour, then the first matching tag replaces it, so
                // cast wins over passers-by. A closing tag of "400000" comes from section number 0
                // and is not coloured. A gate's last digit is the area that opens it: "999993" is
                // open from area 3 on.
                rt::Color c = walk == 0 ? kGround : walk == 9 ? kOpenable : kSolid;
                if (cast.contains(cellTag))
                    c = kCast;
                else if (mobs.contains(cellTag))
                    c = kMob;
                else if (cellTag.size() == 6 && cellTag.starts_with(events))
                    c = kEvent;
                else if (cellTag == photo)
                    c = kPhoto;
                else if (cellTag == closing && closing != "400000")
                    c = kClosing;
                else if (walk == 9 && (cellTag == "999992" || cellTag == "999993" || cellTag == "999994"))
                    c = area >= cellTag.back() - '0' ? kGateOpen : kGateShut;
                if (c != kGround) fillCell(pic, x, y, c);
            }
        // Marks go on after all cells so that none is painted over. A stage with area 2 gets rows
        // 1 to 6.
        for (int row = 1; row <= 12; ++row)
            if (area >= warpTown(row)) mark(pic, t.getWarpX(row), t.getWarpY(row), kWarp);
        // Drawn last, so the start stays visible where a warp overlaps it.
        mark(pic, OperateScene::INI_PLAYER_X, OperateScene::INI_PLAYER_Y, kStart);
        const auto file = outDir / fmt::format("{:02}-{}.png", stageNo, tag);
        if (pic.savePng(file.string())) {
            log.note(0, "the town of {} drawn in {}", tag, file.string());
        } else {
            log.fault(0, "cannot write {}", file.string());
            ++faults;
        }
    }
    return faults;
}

int shootAreas(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log) {
    TextManager texts(appDir / "textfile");
    texts.addAll();
    Tables t(texts);
    // Stops at the first stage whose area reaches that of the last warp row; running past the last
    // stage means none does.
    int stageNo = 1;
    while (stageNo <= t.getStageNum() && t.getStageRestrictAreaNo(stageNo) < warpTown(MapPop::BUTTON_MAX)) ++stageNo;
    if (stageNo > t.getStageNum()) {
        log.fault(0, "no episode's town map offers all {} area warps", MapPop::BUTTON_MAX);
        return 1;
    }
    const std::string tag = t.getStageTag(stageNo);
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    log.note(0, "the twelve areas, by the town map of {}", tag);
    EpisodeResult r;
    {
        // The block ends the Driver's life before the results are checked; only r outlives it.
        Driver d({.appDir = appDir, .draw = true, .prepare = [&](const std::filesystem::path& data) {
                      clearEpisodesBefore(appDir, data, tag);
                  }});
        // The route has no steps, since the run is wanted for its area pictures.
        r = playEpisode(d, {.route = {.episode = tag, .steps = {}}, .stageNo = stageNo, .areaShots = outDir}, log);
    }
    int faults = r.faults;
    for (int row = 1; row <= MapPop::BUTTON_MAX; ++row)
        if (const std::string area = t.getWarpTag(row); !r.areasShot.contains(area)) {
            log.fault(0, "no picture of the area {}", area);
            ++faults;
        }
    const auto town = appDir / "pictures" / "TOWN_MAP_BMP.png";
    // Given ec, a failed copy returns false and leaves its reason there instead of throwing, so it
    // counts as one more fault.
    if (!std::filesystem::copy_file(town, outDir / "town.png", std::filesystem::copy_options::overwrite_existing, ec)) {
        log.fault(0, "cannot copy the town picture {}: {}", town.string(), ec.message());
        ++faults;
    }
    return faults;
}

}  // namespace playtest
