#pragma once
// The town: content/town/town.yaml (ground, roads, walls, scenery, people's spots, tagged
// cells), warps.yaml and mobs.yaml become the map, warp and passer-by tables of textfile/
// and the top-down town picture. The data step reads the three tables from there.
//
// Besides its own formats the step checks what the field engine takes on trust: the area
// rectangles agree with the engine's area table, the ground never steps up or down except on
// the stairs, every warp arrives on free ground in its stated area and at the right height,
// and every tagged cell can be walked against from the start with only the gates of its own
// town section open.

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "Bake.h"
#include "SvgRaster.h"
#include "TownGeometry.h"

namespace bake::townbake {

namespace fs = bake::fs;
namespace town = bake::town;

constexpr int kPicturePixelsPerCell = 3;
constexpr int kPictureMargin = 12;  // cells of the map's edge that the town picture leaves out
constexpr int kMobRows = 50;
constexpr const char* kPictureName = "TOWN_MAP_BMP";

struct Rect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    [[nodiscard]] bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct Kind {
    int no = 0;
    std::string colour = "#888888";
    bool round = false;
};

struct Cell {
    int walk = 0;
    int chip = 0;
    int obj = 0;
    int tag = 0;
    int objLine = 0;  // source line that put the object / the tag here
    int tagLine = 0;
};

// A tagged place that must be reachable: its cells and where it was written.
struct Target {
    std::string what;
    std::vector<std::pair<int, int>> cells;
    int section = 1;
    int line = 0;
};

// One picture shape, in cells.
struct Shape {
    Rect r;
    std::string colour;
    bool round = false;
};

class TownBake {
public:
    TownBake(const bake::Context& ctx, bake::Result& result) : ctx_(ctx), result_(result) {}
    void run();

private:
    void error(const fs::path& file, int line, const std::string& message) {
        result_.errors.push_back(fmt::format("{}:{}: {}", file.string(), line, message));
    }
    void fault(int line, const std::string& message) { error(townFile_, line, message); }
    static int lineOf(const YAML::Node& n) { return n.Mark().line + 1; }

    std::optional<YAML::Node> load(const fs::path& file);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Cell& at(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    const Cell& at(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }

    std::optional<std::pair<int, int>> point(const YAML::Node& n, const char* what);
    std::optional<Rect> rect(const YAML::Node& n, const char* what);
    std::optional<int> chipOf(const YAML::Node& n);
    const Kind* kindOf(const YAML::Node& n);

    void readKinds(const YAML::Node& y);
    void readAreas(const YAML::Node& y);
    void readGround(const YAML::Node& y);
    void readSolid(const YAML::Node& y);
    void placeObject(int x, int y, int no, int line);
    void blockFoot(int x, int y, int w, int h, int line);
    void readScenery(const YAML::Node& y);
    void readRuns(const YAML::Node& y);
    void tagCells(const Rect& r, int tag, int walk, int line);
    void readSpots(const YAML::Node& y);
    void readEvents(const YAML::Node& y);

    bool passable(int x, int y, int openSection) const;
    bool standable(int x, int y, int openSection) const;
    std::vector<char> reachable(int openSection) const;
    void checkStart();
    void checkSteps();
    void checkTargets();
    void readWarps();
    void readMobs();

    std::string mapTable() const;
    std::string picture() const;
    void writeText(const fs::path& out, const std::string& text);

    const bake::Context& ctx_;
    bake::Result& result_;
    fs::path townFile_, warpFile_, mobFile_;
    int width_ = 0, height_ = 0;
    std::pair<int, int> start_{0, 0};
    std::map<std::string, Kind> chips_, objects_;
    std::map<int, std::string> chipColour_;
    std::vector<Cell> cells_;
    std::vector<Shape> shapes_;
    std::vector<Target> targets_;
    std::map<int, std::pair<int, int>> spots_;  // spot code -> cell
    std::vector<std::vector<std::string>> warpRows_, mobRows_;
};

}  // namespace bake::townbake
