#pragma once
// The town's fixed geometry as the field engine knows it: which area a cell belongs to,
// where the ground is raised, where the stairs are and which town section opens an area.
// The layout is drawn to agree with these; the bake checks it cell by cell.

namespace bake::town {

constexpr int kAreaCount = 12;

// Area names in area-number order (1 = JINJA ... 12 = STATION).
extern const char* const kAreaNames[kAreaCount + 1];

int areaOf(int x, int y);
bool raised(int x, int y);
// True when a player standing on (x, y) is on a flight of stairs.
bool onStairs(int x, int y);
// Town section (1..4) of an area: the number an episode's restricted area must reach.
int sectionOf(int area);

}  // namespace bake::town
