// GAME_BASE, the map view: building the town from the map file, the window culling
// around the player and the player's depth among the nearby standing pieces.

#include <algorithm>

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "mc/game/AnimFunsuiMC.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/CharacterMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapChipMC.h"
#include "mc/game/ObjectMC.h"

namespace {

// The lists keep a placeholder at index 0, so the search starts at 1 and 0 can mean "not found".
int indexOf(const std::vector<int>& list, int value) {
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i] == value) return static_cast<int>(i);
    return 0;
}

// Piece and ground object of one cell both take this name, which makes it the key into SHADOW_ARR.
std::string pieceName(int x, int y) { return "obj" + std::to_string(x) + "_" + std::to_string(y); }

}  // namespace

// Must run before setMap, which looks codes up in MOB_POS_ARR and writes into the MOB_ARR slots
// sized here. The three lists grow together, so one index reads the same mob in each.
void GAME_BASE::initMob() {
    MOB_POS_ARR.assign(1, 0);
    MOB_BMP_NO_ARR.assign(1, 0);
    MOB_EVENT_NO_ARR.assign(1, 0);
    mobNum = 0;
    const int rows = ctx.tables->getMobDataLength();
    for (int r = 1; r < rows; ++r) {
        const int bmp = ctx.tables->getMobBmpNo(r);
        // A mob whose picture already belongs to a cast member of this stage is left out, so the
        // same person does not stand in town twice.
        if (bmp <= 0 || std::find(CHAR_BMP_NO_ARR.begin() + 1, CHAR_BMP_NO_ARR.end(), bmp) != CHAR_BMP_NO_ARR.end())
            continue;
        MOB_POS_ARR.push_back(ctx.tables->getMobPosNo(r));
        MOB_BMP_NO_ARR.push_back(bmp);
        MOB_EVENT_NO_ARR.push_back(ctx.tables->getMobEventNo(r));
        ++mobNum;
    }
    MOB_ARR.assign(mobNum + 1, nullptr);
    EVENT_ARR[TALK_MOB_EVENT_NO].assign(mobNum + 1, nullptr);
}

// Must run before setMap, which reports the hint cells while it walks the map. Without a hint
// number just the placeholder remains and nothing is reported.
void GAME_BASE::setHint() {
    const int n = hintNo > 0 ? ctx.tables->getHintIconNum(hintNo) : 0;
    HINT_POS_ARR.assign(1, 0);
    for (int k = 1; k <= n; ++k) HINT_POS_ARR.push_back(ctx.tables->getHintIconPos(hintNo, k));
}

// Reads the map cell by cell and lets the range of the code choose the piece: 500 to 699 events,
// 700 to 799 section-2 figures, 800 and up people, the rest objects. The cast, mob, event and hint
// lists must be filled beforehand.
void GAME_BASE::setMap() {
    Tables& t = *ctx.tables;
    const int cols = t.getMapLength_X(), rows = t.getMapLength_Y();
    const PieceContext pc{ctx.bitmaps, stageTag, stageRestrictAreaNo};

    // Ground chips: a greater row in front, and within a row a smaller column.
    const int chipRows = rows / Tables::CHIP_SPACE, chipCols = cols / Tables::CHIP_SPACE;
    MAP_CHIP_ARR.assign(chipRows, std::vector<std::shared_ptr<MapChipMC>>(chipCols));
    for (int a = chipRows - 1; a >= 0; --a)
        for (int b = 0; b < chipCols; ++b) {
            // The anchor is the cell with remainder 1 on both axes; changeVisibleMap uses the same
            // remainder to find the chip again.
            const MapCell anchor{Tables::CHIP_SPACE * b + 1, Tables::CHIP_SPACE * a + 1};
            auto chip = std::make_shared<MapChipMC>(ctx.bitmaps, anchor.x, anchor.y);
            chip->changeMapChipProcess(t.getMapChip(anchor.x, anchor.y));
            const auto v = mapgeo::toView(anchor);
            chip->setPosition(v.x, v.y);
            chip->setVisible(false);
            (b <= 2 && a <= 34 ? topAreaMC : bottomAreaMC)->addChildAt(chip, 0);
            MAP_CHIP_ARR[a][b] = chip;
        }

    VISIBLE_CHECK_ARR.assign(rows, std::vector<std::shared_ptr<MapBase>>(cols));
    EVENT_FUKIDASHI_SHADOW_ARR.assign(stageEventNum + 1, nullptr);
    LAYER_CHECK_ARR.clear();
    SHADOW_ARR.clear();
    const int photoObj = Tables::toInt(PHOTO_OBJ_TAG);

    auto ground = [&](int x, int y, const std::string& code) {
        auto g = std::make_shared<ObjectMC>(pc, x, y);
        g->setName(pieceName(x, y));
        g->changeObj(code, false);
        const auto v = mapgeo::toView({x, y});
        g->setPosition(v.x, v.y);
        bottomAreaMC->addChild(g);
        return g;
    };
    // The name and position set here are read later by finish, pushCharacterMC and pushMobMC, so
    // this has to run before them.
    auto stand = [&](const std::shared_ptr<MapBase>& p, int x, int y) {
        p->setName(pieceName(x, y));
        const auto v = mapgeo::toView({x, y});
        p->setPosition(v.x, v.y);
        addChild(p);
    };
    // Piece and ground start hidden and are entered for culling; setIni then reveals the window
    // around the player. Depth checks are entered just for pieces that ask for them.
    auto finish = [&](const std::shared_ptr<MapBase>& p, const std::shared_ptr<ObjectMC>& g) {
        p->setVisible(false);
        if (p->getIsLayerCheck()) pushLayerCheckMC(p);
        pushVisibleCheckMC(p->cellX, p->cellY, p);
        g->setVisible(false);
        pushShadowMC(g);
    };

    // addChild puts later pieces in front, so this order draws small x over large x and, within a
    // column, large y over small y.
    for (int x = cols - 1; x >= 0; --x)
        for (int y = 0; y < rows; ++y) {
            const std::string codeText = t.getMapObject(x, y);
            const int code = Tables::toInt(codeText);
            if (codeText.empty() || code == 0) continue;
            // Hints are reported before the code is sorted into a kind, so a cell is reported even
            // if no piece is built for it below.
            for (std::size_t k = 1; k < HINT_POS_ARR.size(); ++k)
                if (HINT_POS_ARR[k] == code && hintCallback_) hintCallback_(static_cast<int>(k), x, y);
            if (code == photoObj && photoHintCallback_) photoHintCallback_(x, y);

            if (code >= 500 && code <= 699) {
                const int i = indexOf(STAGE_EVENT_NUM_ARR, code);
                // An event code that is not in the list of this stage leaves its cell empty.
                if (i == 0) continue;
                if (objecttable::isStandingEvent(code)) {
                    auto p = std::make_shared<ObjectMC>(pc, x, y);
                    stand(p, x, y);
                    p->changeObj(codeText, true);
                    auto g = ground(x, y, codeText);
                    pushEventMC(code, *g, {x, y}, i);
                    finish(p, g);
                } else {
                    // Such an event has no upright piece, just a mark on the ground. It enters
                    // neither VISIBLE_CHECK_ARR nor SHADOW_ARR, so culling leaves it alone and its
                    // visibility follows the event.
                    auto mark = std::make_shared<ObjectMC>(pc, x, y);
                    mark->setName(codeText);
                    mark->setIsFukidashiShadow(true);
                    mark->changeObj(codeText, false);
                    const auto v = mapgeo::toView({x, y});
                    mark->setPosition(v.x, v.y);
                    bottomAreaMC->addChild(mark);
                    if (code < 600)
                        pushEventMC(code, *mark, {x, y}, i, mark);
                    else
                        pushPhotoEventMC(code, y, x, i, mark);
                }
            } else if (code >= 700 && code <= 799) {
                const int k = indexOf(SECTION2_CHAR_POS_ARR, code);
                // charSection2MC has figures 1 to 4; other matches are skipped.
                if (k == 0 || k > 4 || !charSection2MC[k]) continue;
                const auto v = mapgeo::toView({x, y});
                charSection2MC[k]->setPosition(v.x, v.y);
                charSection2MC[k]->setVisible(false);
                addChild(charSection2MC[k]);
                // The cell of figure 1 is kept because clearEffectProcess later makes it the
                // character cell.
                if (k == 1) charSection2CellX = x, charSection2CellY = y;
            } else if (code >= 800) {
                const int k = indexOf(CHARACTER_POS_ARR, code);
                // The cast is searched first, and the mob list just when that fails, so a code in
                // both lists becomes a cast member.
                const int m = k == 0 ? indexOf(MOB_POS_ARR, code) : 0;
                if (k == 0 && m == 0) continue;
                auto fig = std::make_shared<CharacterMC>(pc, x, y);
                fig->changeChar(codeText, k ? CHAR_BMP_NO_ARR[k] : MOB_BMP_NO_ARR[m]);
                stand(fig, x, y);
                if (k) {
                    pushCharacterMC(code, fig, k);
                    if (k == 1) charCellIniX = charCellX = x, charCellIniY = charCellY = y;
                } else {
                    pushMobMC(code, fig, m);
                }
                finish(fig, ground(x, y, codeText));
            } else {
                std::shared_ptr<MapBase> p;
                if (code == 491)
                    p = funsuiAnimMC = std::make_shared<AnimFunsuiMC>(pc, x, y);
                else if (code == 492)
                    p = tellBoxAnimMC = std::make_shared<AnimTellBoxMC>(pc, x, y);
                else
                    p = std::make_shared<ObjectMC>(pc, x, y);
                p->changeObj(codeText, true);
                stand(p, x, y);
                auto g = ground(x, y, codeText);
                // An ordinary object can carry a stage event too; its bubble then sits at the
                // piece and no ground mark is passed.
                if (const int i = indexOf(STAGE_EVENT_NUM_ARR, code); i > 0) pushEventMC(code, *p, {x, y}, i);
                finish(p, g);
            }
        }
    // changeLayer stops at the first piece below the player, which works only with this list in
    // ascending y. The stable sort keeps pieces of equal y in the order they were added.
    std::ranges::stable_sort(LAYER_CHECK_ARR, {}, [](const auto& p) { return p->y(); });
}

// --- registration

void GAME_BASE::pushLayerCheckMC(const std::shared_ptr<MapBase>& piece) { LAYER_CHECK_ARR.push_back(piece); }

// Cells outside the grid are ignored. There is one slot per cell, so a second piece on the same
// cell would replace the first.
void GAME_BASE::pushVisibleCheckMC(int cellX, int cellY, const std::shared_ptr<MapBase>& piece) {
    if (cellY >= 0 && cellY < static_cast<int>(VISIBLE_CHECK_ARR.size()) && cellX >= 0 &&
        cellX < static_cast<int>(VISIBLE_CHECK_ARR[cellY].size()))
        VISIBLE_CHECK_ARR[cellY][cellX] = piece;
}

void GAME_BASE::pushShadowMC(const std::shared_ptr<ObjectMC>& shadow) { SHADOW_ARR[shadow->name()] = shadow; }

// The bubble goes into topAreaMC, which setIni brings to the front, so pieces do not cover it.
// EVENT_FUKIDASHI_SHADOW_ARR is not grown here: with a mark, i must fit the stageEventNum + 1
// slots made in setMap.
void GAME_BASE::pushEventMC(int code, const rt::DisplayObject& at, MapCell cell, int i,
                            const std::shared_ptr<ObjectMC>& mark) {
    auto b = std::make_shared<EventMC>(ctx.bitmaps, cell.x, cell.y);
    b->setPosition(at.x(), at.y());
    topAreaMC->addChild(b);
    b->setFukidashi(std::to_string(code), "ALERT");
    auto& list = EVENT_ARR[STAGE_EVENT_NO];
    // Slots are reached by event number and the map yields events in cell order, so the list grows
    // to fit: event 5 arriving first makes six slots, the others null.
    if (static_cast<int>(list.size()) <= i) list.resize(i + 1);
    list[i] = b;
    if (mark) {
        EVENT_FUKIDASHI_SHADOW_ARR[i] = mark;
        mark->setVisible(false);
    }
}

// Takes the row before the column, the reverse of the other cell arguments here, so check the
// order at the call.
void GAME_BASE::pushPhotoEventMC(int code, int cellY, int cellX, int i, const std::shared_ptr<ObjectMC>& mark) {
    auto b = std::make_shared<EventMC>(ctx.bitmaps, cellX, cellY);
    const auto v = mapgeo::toView({cellX, cellY});
    b->setPosition(v.x, v.y);
    topAreaMC->addChild(b);
    b->setFukidashi(std::to_string(code), "PHOTO");
    auto& list = EVENT_ARR[STAGE_EVENT_NO];
    if (static_cast<int>(list.size()) <= i) list.resize(i + 1);
    list[i] = b;
    EVENT_FUKIDASHI_SHADOW_ARR[i] = mark;
    mark->setVisible(false);
    // Status 0 is the same state section2EffectProcess tests before it takes bubble and mark away
    // again.
    if (STAGE_EVENT_STAT_ARR[i] == 0) {
        b->stopFukidashi();
        mark->setVisible(true);
    }
}

// The figure must already be placed, since the bubble copies its position. Figure and bubble share
// index k in their arrays, which is how changeVisibleChar and removeChar find both.
void GAME_BASE::pushCharacterMC(int code, const std::shared_ptr<CharacterMC>& figure, int k) {
    CHARACTER_ARR[k] = figure;
    figure->setCharIndex(k);
    auto b = std::make_shared<EventMC>(ctx.bitmaps, figure->cellX, figure->cellY);
    b->setPosition(figure->x(), figure->y());
    topAreaMC->addChild(b);
    b->setFukidashi(std::to_string(code), "TALK");
    EVENT_ARR[TALK_CHAR_EVENT_NO][k] = b;
}

void GAME_BASE::pushMobMC(int code, const std::shared_ptr<CharacterMC>& figure, int m) {
    MOB_ARR[m] = figure;
    figure->setCharIndex(m);
    auto b = std::make_shared<EventMC>(ctx.bitmaps, figure->cellX, figure->cellY);
    b->setPosition(figure->x(), figure->y());
    topAreaMC->addChild(b);
    b->setFukidashi(std::to_string(code), "TALK");
    EVENT_ARR[TALK_MOB_EVENT_NO][m] = b;
    // These codes start facing left; other mobs keep the frame that changeChar left.
    if (code == 875 || code == 882 || code == 918 || code == 920) figure->gotoAndStop("STOP_LEFT");
}

// --- culling and depth

void GAME_BASE::changeVisibleMap(int direction, bool shown) {
    const int cols = static_cast<int>(VISIBLE_CHECK_ARR.empty() ? 0 : VISIBLE_CHECK_ARR[0].size());
    const int rows = static_cast<int>(VISIBLE_CHECK_ARR.size());
    int x0 = playerMapX - VIEW_RANGE, x1 = playerMapX + VIEW_RANGE;
    int y0 = playerMapY - VIEW_RANGE, y1 = playerMapY + VIEW_RANGE;
    switch (direction) {
        case MOVE_RIGHT:
            // With the player at 50 and a range of 20, hiding takes column 30 behind and, after
            // the cell becomes 51, showing takes column 71 ahead.
            x0 = x1 = shown ? playerMapX + VIEW_RANGE : playerMapX - VIEW_RANGE;
            break;
        case MOVE_LEFT:
            x0 = x1 = shown ? playerMapX - VIEW_RANGE : playerMapX + VIEW_RANGE;
            break;
        case MOVE_UP:
            y0 = y1 = shown ? playerMapY - VIEW_RANGE : playerMapY + VIEW_RANGE;
            break;
        case MOVE_DOWN:
            y0 = y1 = shown ? playerMapY + VIEW_RANGE : playerMapY - VIEW_RANGE;
            break;
        default:
            break;
    }
    // The outermost rows and columns are left out. With no map built, the upper limits become -2
    // and the loops do not run.
    x0 = std::max(x0, 1), y0 = std::max(y0, 1);
    x1 = std::min(x1, cols - 2), y1 = std::min(y1, rows - 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // A chip covers several cells but switches with its anchor cell alone, so it changes
            // once per pass.
            if (x % Tables::CHIP_SPACE == 1 && y % Tables::CHIP_SPACE == 1) {
                const int a = y / Tables::CHIP_SPACE, b = x / Tables::CHIP_SPACE;
                if (a < static_cast<int>(MAP_CHIP_ARR.size()) && b < static_cast<int>(MAP_CHIP_ARR[a].size()))
                    MAP_CHIP_ARR[a][b]->setVisible(shown);
            }
            // Pieces with the check off, such as a member taken away by removeChar, stay as they
            // are while the map scrolls.
            if (const auto& p = VISIBLE_CHECK_ARR[y][x]; p && p->getIsVisibleCheck()) {
                p->setVisible(shown);
                if (auto it = SHADOW_ARR.find(p->name()); it != SHADOW_ARR.end()) it->second->setVisible(shown);
            }
        }
    if (funsuiAnimMC) funsuiAnimMC->checkAnim();
}

// Finds the frontmost nearby piece that stands no lower on the view than the player and gives the
// player its index.
void GAME_BASE::changeLayer() {
    // Parking the player at index 1 first means the indices read below do not depend on the depth
    // left by the previous frame.
    setChildIndex(playerMC.get(), 1);
    int best = 1;
    const double py = playerMC->y();
    for (const auto& p : LAYER_CHECK_ARR) {
        if (p->y() > py) break;
        // The window is uneven: at column 50 it takes 45 to 54, while rows reach 4 both ways. Far
        // pieces cannot overlap the player and would push the index up for nothing.
        if (p->cellX < playerMapX - 5 || p->cellX > playerMapX + 4) continue;
        if (p->cellY < playerMapY - 4 || p->cellY > playerMapY + 4) continue;
        if (!p->getIsLayerCheck() || !p->visible()) continue;
        const int idx = childIndex(p.get());
        if (idx > best) best = idx;
    }
    setChildIndex(playerMC.get(), best);
}
