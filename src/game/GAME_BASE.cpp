// GAME_BASE: the episode factory, construction of the map view from the episode's
// table, and the teardown. Talk states, items and the clear are in GAME_BASE_Progress.cpp,
// the figures and their animations in GAME_BASE_Figures.cpp; the map view, walking and
// events in GAME_BASE_Map.cpp, GAME_BASE_Walk.cpp and GAME_BASE_Event.cpp.

#include "game/GAME_BASE.h"

#include "game/EpisodeSpecYaml.h"
#include "game/Episodes.h"

#include <algorithm>

#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "mc/game/AnimFunsuiMC.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/CharacterMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapChipMC.h"
#include "mc/game/ObjectMC.h"
#include "mc/game/PieceClips.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"

// --- the factory

namespace {
// A static inside the function is constructed on first use, so an episode can be registered even
// while other globals are still being initialised.
std::map<std::string, GAME_BASE::Creator>& registry() {
    static std::map<std::string, GAME_BASE::Creator> r;
    return r;
}
// Tables handed over at registration. Only the pointer is kept, so such a table must outlive its
// entry here.
std::map<std::string, const EpisodeSpec*>& specs() {
    static std::map<std::string, const EpisodeSpec*> r;
    return r;
}
// The package's tables; entries are only ever overwritten, never erased.
std::map<std::string, EpisodeSpec>& packed() {
    static std::map<std::string, EpisodeSpec> r;
    return r;
}
}  // namespace

// Registering a tag again replaces both halves: without a table the old pointer is erased, so a
// table from an earlier registration can't linger behind a new creator.
void GAME_BASE::registerEpisode(const std::string& tag, Creator creator, const EpisodeSpec* spec) {
    registry()[tag] = std::move(creator);
    if (spec)
        specs()[tag] = spec;
    else
        specs().erase(tag);
}

namespace {
// The comma expression runs the registration and then yields true, so the static's one-time
// initialisation makes it happen exactly once.
void ensureShipped() {
    static const bool done = (registerShippedEpisodes(), true);
    (void)done;
}
}  // namespace

bool GAME_BASE::hasEpisode(const std::string& tag) {
    ensureShipped();
    return registry().contains(tag);
}

// Merges the packed text into the tables already held: tags it names are overwritten, others stay.
// Faults don't stop the merge; whatever readPacked returned is entered, and the caller decides
// what the faults mean.
std::vector<std::string> GAME_BASE::readEpisodeSpecs(const std::string& packedText) {
    std::vector<std::string> faults;
    auto read = episodespec::readPacked(packedText, faults);
    for (auto& [tag, spec] : read) packed()[tag] = std::move(spec);
    return faults;
}

// A table given at registration wins over the packed one. Null means that neither source knows the
// tag, which can also happen for a registered episode if the packed file has not been read yet.
const EpisodeSpec* GAME_BASE::episodeSpec(const std::string& tag) {
    ensureShipped();
    if (auto it = specs().find(tag); it != specs().end()) return it->second;
    auto it = packed().find(tag);
    return it == packed().end() ? nullptr : &it->second;
}

// Construction and build are two steps because build calls virtual methods such as arrange, which
// reach the subclass only once its constructor has finished. An unknown tag gives null.
std::shared_ptr<GAME_BASE> GAME_BASE::create(const std::string& tag, FieldContext ctx, HintCallback hint,
                                             PhotoHintCallback photoHint) {
    ensureShipped();
    auto it = registry().find(tag);
    if (it == registry().end()) return nullptr;
    auto game = it->second(ctx);
    if (game) game->build(std::move(hint), std::move(photoHint));
    return game;
}

// --- construction

namespace {
// Returns a reference, so the empty fallback is static. An episode without a table thus gets a
// field with the defaults of EpisodeSpec instead of failing.
const EpisodeSpec& specOrEmpty(const std::string& tag) {
    static const EpisodeSpec empty;
    const EpisodeSpec* s = GAME_BASE::episodeSpec(tag);
    return s ? *s : empty;
}
}  // namespace

GAME_BASE::GAME_BASE(FieldContext c, const std::string& tag) : GAME_BASE(c, specOrEmpty(tag)) {}

const EpisodeSpec* fieldSpecOf(const std::string& tag) { return GAME_BASE::episodeSpec(tag); }

GAME_BASE::GAME_BASE(FieldContext c, const EpisodeSpec& spec)
    : rt::MovieClip(piececlips::still("GAME_BASE"), nullptr), ctx(c), spec_(spec) {
    Tutility::toEnabled(*this, false);
    stageNo = ctx.pro->getStageSelectNo();
    stageTag = ctx.tables->getStageTag(stageNo);
    saveNo = ctx.tables->getSaveKanriNo(stageNo);
    stageSec2Trigger = ctx.tables->getStageSection2Trigger(stageNo);
    // The place and object tags are built by number. With section-2 number 3 the first is
    // "400003"; with saveNo 20 the photo place is 500000 + 2000 + 1, "502001", and the photo
    // object 600 + 20, "620".
    SECTION2_PLACE = std::to_string(400000 + ctx.tables->getStageSection2No(stageNo));
    PHOTO_PLACE = std::to_string(500000 + saveNo * 100 + 1);
    PHOTO_OBJ_TAG = std::to_string(600 + saveNo);
    hintNo = ctx.tables->getHintNoByStageNo(stageNo);
    stageRestrictAreaNo = ctx.tables->getStageRestrictAreaNo(stageNo);
    recomputeMoveUnits();

    // The placed children of an episode clip: the player with its figure, both layers
    // and the section-2 figures.
    playerMC = std::make_shared<rt::MovieClip>(piececlips::still("_playerMC"), nullptr);
    playerMC->setName("_playerMC");
    personMC = std::make_shared<rt::MovieClip>(piececlips::player(), nullptr);
    personMC->setName("_personMC");
    playerMC->addChild(personMC);
    auto layerTxt = std::make_shared<rt::Container>();
    layerTxt->setName("_layerTxt");
    playerMC->addChild(layerTxt);
    bottomAreaMC = std::make_shared<rt::Container>();
    bottomAreaMC->setName("_bottomAreaMC");
    topAreaMC = std::make_shared<rt::Container>();
    topAreaMC->setName("_topAreaMC");
    // The order of adding is the drawing order: the bottom layer lies under the player and the top
    // layer over it. Section-2 figures are added later by build and so start above all three.
    addChild(bottomAreaMC);
    addChild(playerMC);
    addChild(topAreaMC);
    dressPlayer();
}

// The player's figure: one picture per facing, the one its frame faces shown; walking
// frames step through the strides (left foot, standing, right foot, standing). A package
// without strides bobs the standing picture instead. A character shadow lies beneath.
void GAME_BASE::dressPlayer() {
    auto shadow = std::make_shared<rt::Bitmap>(ctx.bitmaps ? ctx.bitmaps->getShadowBmp(800) : nullptr);
    shadow->setName("_shadowMC");
    shadow->setPosition(16, -26);
    shadow->setScale(BitmapDataMaster::SHADOW_SCALE);
    playerMC->addChildAt(shadow, 0);
    playerShadow_ = shadow;
    const int bmpNo = spec_.playerBmp > 0 ? spec_.playerBmp : PLAYER_BMP_NO;
    for (int w = 1; w <= 4; ++w) {
        auto& strides = playerStrides_[static_cast<std::size_t>(w)];
        strides[0] = ctx.bitmaps ? ctx.bitmaps->getCharBmp(bmpNo, w) : nullptr;
        // Stride pictures come from the runtime's library, so without a runtime both stay null and
        // show falls back to the bob.
        if (rt::hasRuntime()) {
            const std::string base = "CHARACTER_BMP_" + std::to_string(bmpNo) + "_" + std::to_string(w);
            strides[1] = rt::runtime().library().picture(base + "_W1");
            strides[2] = rt::runtime().library().picture(base + "_W2");
        }
        auto& b = playerPictures_[static_cast<std::size_t>(w)];
        b = std::make_shared<rt::Bitmap>(strides[0]);
        b->setSmoothing(true);
        const auto& d = b->data();
        // Centres the picture on FIGURE_X and puts its lower edge at 0: one 40 wide and 80 high
        // goes to x = FIGURE_X - 20, y = -80.
        b->setPosition((d ? -d->width() / 2.0 : 0) + mapgeo::FIGURE_X, d ? -d->height() : 0);
        personMC->addChild(b);
    }
    // The clip's facings in its own order (right, left, up, down) as picture facings.
    static constexpr std::array<int, 4> kPictureFacing{2, 4, 3, 1};
    constexpr int n = piececlips::PLAYER_WALK_FRAMES;
    // step: 0 standing, 1 left stride, 2 right stride.
    auto show = [this](int w, int step) {
        for (int i = 1; i <= 4; ++i) {
            auto& b = playerPictures_[static_cast<std::size_t>(i)];
            if (!b) continue;
            b->setVisible(i == w);
            if (i != w) continue;
            const auto& strides = playerStrides_[static_cast<std::size_t>(i)];
            const bool hasStride = step > 0 && strides[static_cast<std::size_t>(step)];
            b->setData(hasStride ? strides[static_cast<std::size_t>(step)] : strides[0]);
            const auto& d = b->data();
            const int bob = step > 0 && !hasStride ? 2 : 0;
            b->setY((d ? -d->height() : 0) - bob);
        }
    };
    for (int f = 1; f <= 4; ++f) personMC->addFrameScript(f, [show, w = kPictureFacing[f - 1]] { show(w, 0); });
    // Frames 1 to 4 stand, and the walking frames follow from 5 in blocks of n per direction. If n
    // were 8, the second direction would start at frame 13, and its frames would repeat left,
    // standing, right, standing.
    static constexpr std::array<int, 4> kStride{1, 0, 2, 0};
    for (int dir = 0; dir < 4; ++dir)
        for (int i = 0; i < n; ++i)
            personMC->addFrameScript(5 + dir * n + i,
                                     [show, w = kPictureFacing[dir], step = kStride[i % 4]] { show(w, step); });
    show(kPictureFacing[0], 0);
}

// The shadow is a sibling of the figure, not its child, so it has to be moved along. Only the
// distance from the resting height counts: at y = playerStdY it lies at its usual -26.
void GAME_BASE::placePlayerFigure(double x, double y) {
    personMC->setPosition(x, y);
    if (playerShadow_) playerShadow_->setPosition(16 + x, -26 + y - playerStdY);
}

GAME_BASE::~GAME_BASE() = default;

// The step sizes all derive from chipSplit, so they have to be worked out again together when
// CHIP_SPLIT changes. A split of 0 or less falls back to the normal one, which also keeps the
// divisions from dividing by zero.
void GAME_BASE::recomputeMoveUnits() {
    chipSplit = ctx.pro->CHIP_SPLIT > 0 ? ctx.pro->CHIP_SPLIT : Pro::CHIP_SPLIT_NORMAL;
    oneMoveX = Tables::CHIP_WIDTH / chipSplit;
    oneMoveY = Tables::CHIP_HEIGHT / chipSplit;
    playerStepMax = kaidanNum * (chipSplit / 2);
    playerOneHeight = PLAYER_HEIGHT_MAX / playerStepMax;
}

rt::ClipPtr GAME_BASE::makeSection2Figure(int k) {
    auto fig = std::make_shared<rt::MovieClip>(piececlips::still("Section2Figure"), nullptr);
    fig->setName("_char" + std::to_string(k) + "Section2MC");
    auto shadow = std::make_shared<rt::Container>();
    shadow->setName("_shadowMC");
    auto shadowBmp = std::make_shared<rt::Bitmap>(ctx.bitmaps ? ctx.bitmaps->getShadowBmp(800) : nullptr);
    shadowBmp->setPosition(16, -26);
    shadowBmp->setScale(BitmapDataMaster::SHADOW_SCALE);
    shadow->addChild(shadowBmp);
    auto person = std::make_shared<rt::Container>();
    person->setName("_personMC");
    person->setX(mapgeo::FIGURE_X);
    fig->addChild(shadow);
    fig->addChild(person);
    fig->setVisible(false);
    addChild(fig);
    return fig;
}

// Builds the field once; a later call returns at once and leaves the first callbacks in place. The
// steps depend on each other: the lists of spots, pictures and events are filled before setMap,
// and the table's facings and hiding are applied after it.
void GAME_BASE::build(HintCallback hint, PhotoHintCallback photoHint) {
    if (built_) return;
    built_ = true;
    hintCallback_ = std::move(hint);
    photoHintCallback_ = std::move(photoHint);
    EVENT_ARR = {};

    // 1, 2: the player and the section-2 figures.
    playerStdY = static_cast<int>(personMC->y());
    playerMC->childByName("_layerTxt")->setVisible(false);
    // Figures beyond the fourth are ignored here and in the loops below.
    const int figures = std::min<int>(4, static_cast<int>(spec_.figures.size()));
    for (int k = 1; k <= figures; ++k) charSection2MC[k] = makeSection2Figure(k);
    // 3 to 6: items and cast.
    if (spec_.items > 0) initItemArr(spec_.items);
    initCharArr(static_cast<int>(spec_.cast.size()));
    CHARACTER_ARR[0] = playerMC;
    CHARACTER_POS_ARR.assign(charNum + 1, 0);
    CHAR_BMP_NO_ARR.assign(charNum + 1, 0);
    CHAR_EVENT_NO_ARR.assign(charNum + 1, 0);
    // Cast numbers start at 1 while the table's list starts at 0, hence k - 1. Slot 0 of the
    // figures is the player.
    for (int k = 1; k <= charNum; ++k) {
        const auto& c = spec_.cast[k - 1];
        CHARACTER_POS_ARR[k] = c.spot;
        CHAR_BMP_NO_ARR[k] = c.bmp;
        CHAR_EVENT_NO_ARR[k] = c.eventTag;
    }
    // 7, 8: passers-by and the section-2 spots.
    initMob();
    SECTION2_CHAR_POS_ARR.assign(1, 0);
    for (int k = 1; k <= figures; ++k) SECTION2_CHAR_POS_ARR.push_back(spec_.figures[k - 1].spot);
    // 9 to 11: stage events, the photo spot last.
    const int m = static_cast<int>(spec_.events.size()) + 1;
    initStageEvent(m);
    STAGE_EVENT_NUM_ARR.assign(1, 0);
    for (const auto& e : spec_.events) STAGE_EVENT_NUM_ARR.push_back(e.object);
    STAGE_EVENT_NUM_ARR.push_back(600 + saveNo);
    // Must come before the start states of the table, which override it. A startStat of 0 leaves
    // whatever this call has set.
    iniEventStat();
    for (int i = 1; i < m; ++i)
        if (spec_.events[i - 1].startStat != 0) STAGE_EVENT_STAT_ARR[i] = spec_.events[i - 1].startStat;
    // 12 to 14: hints, the layers emptied, the map.
    setHint();
    bottomAreaMC->removeAllChildren();
    topAreaMC->removeAllChildren();
    setMap();
    // 15, 16: figures and the start arrangement.
    for (int k = 1; k <= figures; ++k) changeCharSection2(k, spec_.figures[k - 1].facing, spec_.figures[k - 1].height);
    applySpec();
    warpStepMax = spec_.warpStepMax;
    // Comes last so that a subclass finds the map, figures and events in place; GAME_AWAYUKI looks
    // up an event balloon and its map piece here.
    arrange();
}

// Applies what the table says about the cast to the finished figures. A facing of D, or one not
// among the labels, leaves the figure as it stands. With noBalloon only the balloon goes; the talk
// event keeps its slot.
void GAME_BASE::applySpec() {
    static const std::map<std::string, std::string> labels = {
        {"D", "STOP_DOWN"}, {"R", "STOP_RIGHT"}, {"U", "STOP_UP"}, {"L", "STOP_LEFT"}};
    for (int k = 1; k <= charNum; ++k) {
        const auto& c = spec_.cast[k - 1];
        if (auto fig = CHARACTER_ARR[k]) {
            if (auto it = labels.find(c.facing); it != labels.end() && it->first != "D") fig->gotoAndStop(it->second);
        }
        if (c.hidden) changeVisibleChar(k, false);
        if (c.noBalloon && EVENT_ARR[TALK_CHAR_EVENT_NO][k]) EVENT_ARR[TALK_CHAR_EVENT_NO][k]->removeFukidashi();
    }
}

// One slot more than n, so that items are addressed from 1 and slot 0 stays unused.
void GAME_BASE::initItemArr(int n) {
    ITEM_NUM = n;
    ITEM_GET_ARR.assign(n + 1, 0);
}

void GAME_BASE::initCharArr(int n) {
    charNum = n;
    CHARACTER_ARR.assign(n + 1, nullptr);
    EVENT_ARR[TALK_CHAR_EVENT_NO].assign(n + 1, nullptr);
}

// Stops everything first, then lets the pieces dispose of themselves while the lists still hold
// them, and only then drops the references. A subclass that keeps a piece of its own, as
// GAME_AWAYUKI does, releases it before calling this.
void GAME_BASE::_remove() {
    stopAll();
    McInBmpDisposer* d = ctx.disposer;
    for (auto& list : EVENT_ARR)
        for (auto& b : list)
            if (b) b->_remove(d);
    for (auto& row : VISIBLE_CHECK_ARR)
        for (auto& p : row)
            if (p) p->_remove(d);
    for (auto& [name, s] : SHADOW_ARR) s->_remove(d);
    for (auto& m : EVENT_FUKIDASHI_SHADOW_ARR)
        if (m) m->_remove(d);
    for (auto& row : MAP_CHIP_ARR)
        for (auto& c : row)
            if (c) c->_remove(d);
    if (funsuiAnimMC) funsuiAnimMC->_remove(d);
    for (auto& f : charSection2MC)
        if (f) {
            // Takes the picture data out of the figure's bitmaps, so that a bitmap still
            // referenced elsewhere doesn't keep its picture alive.
            if (auto person = f->child<rt::Container>("_personMC"))
                for (const auto& c : person->children())
                    if (auto b = std::dynamic_pointer_cast<rt::Bitmap>(c)) b->setData(nullptr);
            f->removeFromParent();
        }
    for (const auto& c : {rt::DisplayPtr(playerMC), rt::DisplayPtr(bottomAreaMC), rt::DisplayPtr(topAreaMC)})
        if (c && d) d->deleteDisplayObject(c);
    EVENT_ARR = {};
    VISIBLE_CHECK_ARR.clear();
    LAYER_CHECK_ARR.clear();
    SHADOW_ARR.clear();
    EVENT_FUKIDASHI_SHADOW_ARR.clear();
    MAP_CHIP_ARR.clear();
    MOB_ARR.clear();
    CHARACTER_ARR.clear();
    charSection2MC = {};
    funsuiAnimMC.reset();
    tellBoxAnimMC.reset();
    talkingNpc.reset();
    charExitMC.reset(), charExitSub1MC.reset(), charExitSub2MC.reset();
    charEnterMC.reset(), charEnterSub1MC.reset(), charEnterSub2MC.reset();
    // The callbacks may hold captured objects, so clearing them releases those even if this field
    // lives on for a while.
    operateCallback_ = nullptr;
    hintCallback_ = nullptr;
    photoHintCallback_ = nullptr;
    removeAllChildren();
}
