/*
 * Builds an episode's stage clip from its table row and switches it between the shop and the
 * after-story set. createStageClip() maps a class name to a row, and the clip keeps a reference to
 * that row. The constructor builds both sets, _start() binds the base class's clip fields to the
 * named children, and changeStep() shows the set that fits the section. Row lists count from 0,
 * while clip names and the base class's figure arrays count from 1, so indices are shifted on the
 * way.
 */
#include "stage/StageClips.h"

#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "stage/StageOverrides.h"

namespace {

using Turns = std::vector<std::pair<int, std::string>>;

// One row per episode: save number, tag, figure pictures, their cast columns (0: none),
// the figures standing when the after story opens, and the facings given to them then.
const std::vector<StageRow> kRows = {
    {1, "SUMIRE", {1, 2}, {1, 2}, {1, 2}, {}},
    {2, "IPPONZAKURA", {3, 4}, {1, 3}, {1}, {}},
    {3, "KADODE", {8, 7}, {1, 2}, {1, 2}, {}},
    {4, "UDEDOKEI", {9, 10}, {1, 2}, {1, 2}, {}},
    {5, "HARUGASUMI", {11, 12}, {1, 2}, {1, 2}, {}},
    {6, "MEBUKI", {16, 17, 20}, {1, 2, 5}, {1, 2}, {}},
    {7, "AWAYUKI", {14, 22, 24}, {2, 3, 6}, {1, 2}, Turns{{1, "R"}}},
    {8, "HARUDONARI", {25, 26, 28}, {1, 2, 6}, {2, 3}, {}},
    {9, "ZANSYOU", {34, 33}, {5, 4}, {1, 2}, {}},
    {10, "ONJYOU", {35, 40}, {1, 6}, {1, 2}, {}},
    {11, "JYUMOJI", {41, 45}, {1, 5}, {2}, {}},
    {12, "CHIRIBANA", {46, 47}, {1, 2}, {1, 2}, {}},
    {13, "SAKURAMORI", {52, 4}, {5, 1}, {2}, {}},
    {14, "KAHOU", {53, 54, 55}, {1, 2, 7}, {1, 2, 3}, {}},
    {15, "HIMITSU", {56, 21, 16, 6}, {1, 2, 3, 4}, {1, 2, 3, 4}, Turns{{3, "U"}}},
    {16, "NAMIDA", {57}, {2}, {1}, {}},
    {17, "SYUNRAI", {60, 62}, {1, 3}, {1}, {}},
    {18, "PET", {65, 66, 67}, {1, 2, 3}, {1}, {}},
    {19, "IMO", {68, 48}, {1, 2}, {1, 2}, {}},
    {20, "BENTO", {69, 70}, {1, 2}, {1, 2}, {}},
    {21, "AUDITION", {71, 72}, {1, 2}, {1, 2}, {}},
    {22, "RIKON", {78, 79, 80, 77, 82}, {6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}, {}},
    {23, "ELEVATOR", {83, 84}, {1, 2}, {1}, {}},
    {24, "KITSUNE", {86, 14, 88, 14}, {1, 2, 4, 0}, {1}, Turns{{2, "U"}, {4, "U"}}},
    {25, "RANDOSERU", {89, 92}, {1, 6}, {1, 2}, {}},
    {26, "PHONE", {93}, {1}, {1}, {}},
    {27, "OMOIDE", {95, 96, 97}, {1, 2, 3}, {1, 2, 3}, {}},
    {28, "FIRE", {98, 99}, {1, 2}, {1, 2}, {}},
    {29, "KARASU", {100, 101}, {1, 2}, {1, 2}, {}},
    {30, "MARRY", {104, 105, 107, 108}, {1, 2, 4, 5}, {1, 2}, {}},
    {31, "KUTISAKE", {110, 60}, {2, 5}, {1, 2}, {}},
    {32, "KOSO", {26, 25, 112, 117}, {1, 2, 8, 9}, {1, 2, 3}, Turns{{1, "U"}}},
    {33, "MOTOKANO", {118, 119}, {1, 2}, {1, 2}, {}},
    {34, "SHITTO", {122, 123, 124}, {1, 2, 3}, {1, 2, 3}, {}},
    {35, "KURONEKO", {126, 127}, {2, 5}, {1, 2}, {}},
    {36, "BIRTH", {135, 129, 134}, {7, 8, 9}, {1, 2, 3}, {}},
    {37, "USAGI", {136, 33}, {1, 2}, {1, 2}, {}},
    {38, "BOTTI", {140, 141, 142, 143}, {1, 2, 3, 4}, {1, 2, 3, 4}, {}},
    {39, "TUTORIAL", {1}, {2}, {1}, {}},
    {40, "FINAL", {145, 144, 146, 148}, {1, 2, 3, 6}, {1, 2, 3}, {}},
};

constexpr double kFigureY = 770;    // where the after-story figures stand: above the talk window
constexpr double kFigureGap = 128;  // between two neighbours
constexpr double kFigureScale = 2;  // the field's pictures, drawn larger on the set
// The figure kit's frame: 124 high with the feet 2 above its bottom, at any scale.
constexpr double kClientFrameHeight = 124;
constexpr double kClientFeetFromBottom = 2;

}  // namespace

const std::vector<StageRow>& stageRows() { return kRows; }

// Linear search by exact tag. The pointer leads into the constant table, so it stays valid while
// the program runs; an unknown tag gives null.
const StageRow* findStageRow(const std::string& tag) {
    for (const auto& r : kRows)
        if (r.tag == tag) return &r;
    return nullptr;
}

StagePtr createStageClip(const std::string& className, StageEnv env) {
    static const std::string prefix = "stage.STAGE_";
    // rfind() from position 0 can match only at the very start, so this is a prefix test.
    // "stage.STAGE_PET" leaves "PET"; the bare prefix leaves an empty tag, which no row has, and
    // ends in null as well.
    if (className.rfind(prefix, 0) != 0) return nullptr;
    const StageRow* row = findStageRow(className.substr(prefix.size()));
    if (row == nullptr) return nullptr;
    return createOverriddenStage(*row, std::move(env));
}

// row_ is a reference, so the row must outlive the clip, as the table's rows do. Props are not
// made here: a virtual call from this constructor would not reach a subclass's bindProps(), so
// that waits for _start().
StageClip::StageClip(const StageRow& row, StageEnv e) : STAGE_BASE(std::move(e)), row_(row) { buildSet(); }

void StageClip::buildSet() {
    // Without a runtime there is no library, and the set is built from empty clips under the same
    // names, so the lookups in _start() still find them.
    rt::Library* lib = rt::hasRuntime() ? &rt::runtime().library() : nullptr;
    // The after-story set sits under the shop, so that the shop covers it in sections 1 and 3.
    after_ = std::make_shared<rt::Container>();
    after_->setName("_afterSetMC");
    addChild(after_);
    auto picture = [lib](const std::string& name) -> rt::DisplayPtr {
        if (lib == nullptr || !lib->hasPicture(name)) return nullptr;
        auto b = std::make_shared<rt::Bitmap>(lib->picture(name));
        b->setPosition(-100, -75);
        return b;
    };
    rt::DisplayPtr back = picture("AFTER_BMP_" + selectTag);
    rt::DisplayPtr sepia = picture("AFTER_SEPIA_BMP_" + selectTag);
    // Each backdrop falls back on its own: the episode's picture, then the default, then an empty
    // container. Neither is null by the time it is named and added.
    if (!back) back = picture("AFTER_BMP_DEFAULT");
    if (!sepia) sepia = picture("AFTER_SEPIA_BMP_DEFAULT");
    if (!back) back = std::make_shared<rt::Container>();
    if (!sepia) sepia = std::make_shared<rt::Container>();
    back->setName("_haikeiAfterMC");
    sepia->setName("_haikeiSepiaAfterMC");
    after_->addChild(back);
    after_->addChild(sepia);
    const auto count = static_cast<int>(row_.bmp.size());
    for (int k = 1; k <= count && k <= FIGURE_MAX; ++k) {
        auto fig = std::make_shared<rt::MovieClip>();
        // The number in the name starts at 1 and must match what _start() asks for, or placed()
        // would put a new empty clip in the shop instead.
        fig->setName("_char" + std::to_string(k) + "Scenario4MC");
        auto person = std::make_shared<rt::Container>();
        person->setName("_personMC");
        fig->addChild(person);
        fig->setScale(kFigureScale);
        // Centres the row on x = 320. Two figures stand at 320 - 0.5 * 128 = 256 and at 384, a
        // single one at 320, and five run from 64 to 576.
        fig->setPosition(320 + (k - (count + 1) / 2.0) * kFigureGap, kFigureY);
        after_->addChild(fig);
    }

    if (lib != nullptr) shop_ = lib->createClip("StageShop");
    if (!shop_) shop_ = std::make_shared<rt::MovieClip>();
    shop_->setName("_shopSetMC");
    addChild(shop_);
    seatClient(lib);
}

std::string shopClientPicture(const std::string& tag) { return "SHOP_CLIENT_" + tag; }

bool stageHasClient(const std::string& tag) { return tag != "FINAL"; }

// The client on the chair is the episode's own person: the shared set's client clip holds
// an empty `_personMC`, and the episode's picture goes in with its feet at the clip's origin.
void StageClip::seatClient(rt::Library* lib) {
    if (lib == nullptr || !stageHasClient(selectTag)) return;
    const auto client = shop_->child<rt::MovieClip>("_char1Scenario1MC");
    const auto person = client ? client->child<rt::Container>("_personMC") : nullptr;
    const std::string name = shopClientPicture(selectTag);
    // A set without the client clip, or a package without the picture, leaves the chair as it is.
    if (!person || !lib->hasPicture(name)) return;
    auto b = std::make_shared<rt::Bitmap>(lib->picture(name));
    b->setName("_clientBmp");
    // Centres the picture on the origin and lifts it until the feet touch y = 0. The strip below
    // the feet grows with the picture: a height of 124 gives -(124 - 2) = -122, a height of 248
    // gives -(248 - 4) = -244.
    b->setPosition(-b->width() / 2, -(b->height() - kClientFeetFromBottom * b->height() / kClientFrameHeight));
    person->addChild(b);
}

// The shop is searched first, so a name present in both sets yields the shop's clip. A missing
// name gets an empty clip in the shop, and the next request for it finds that same clip.
rt::ClipPtr StageClip::placed(const std::string& name) {
    for (const auto& holder : {shop_, after_}) {
        if (auto c = holder->child<rt::MovieClip>(name)) return c;
    }
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    shop_->addChild(c);
    return c;
}

// A prop has the figures' build, a scaled clip around a `_personMC`, but a position of its own. It
// joins after_ behind the figures in child order, so it is drawn over them and hides with that
// set.
rt::ClipPtr StageClip::makeProp(const std::string& name, double x, double y) {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    auto person = std::make_shared<rt::Container>();
    person->setName("_personMC");
    c->addChild(person);
    c->setScale(kFigureScale);
    c->setPosition(x, y);
    after_->addChild(c);
    return c;
}

void StageClip::_start() {
    // The keeper's own day: one clip serves as the keeper in both shop sections, and the other
    // keeper clips and the client are hidden. The client fields are not bound in this branch,
    // which is why changeStep() tests them.
    if (selectTag == "FINAL") {
        shSitMC = nullptr;
        shEnterMC = placed("_shSitMC");
        shScenario1MC = shScenario3MC = shEnterMC;
        for (const char* n : {"_shEnterMC", "_shMoveMC", "_char1Scenario1MC"})
            if (auto c = shop_->childByName(n)) c->setVisible(false);
    } else {
        shEnterMC = placed("_shEnterMC");
        shSitMC = placed("_shSitMC");
        shMoveMC = placed("_shMoveMC");
        shScenario1MC = shSitMC;
        shScenario3MC = shScenario1MC;
        char1Scenario1MC = placed("_char1Scenario1MC");
        char1Scenario3MC = char1Scenario1MC;
    }
    for (std::size_t k = 1; k <= row_.bmp.size() && k <= FIGURE_MAX; ++k)
        charScenario4MC[k] = placed("_char" + std::to_string(k) + "Scenario4MC");
    haikeiAfterMC = after_->childByName("_haikeiAfterMC");
    haikeiSepiaAfterMC = after_->childByName("_haikeiSepiaAfterMC");
    // Entry 0 is a filler, so that CHAR_BMP_NO_ARR[k] belongs to figure k: MEBUKI's row gives {0,
    // 16, 17, 20}.
    CHAR_BMP_NO_ARR.assign(1, 0);
    CHAR_BMP_NO_ARR.insert(CHAR_BMP_NO_ARR.end(), row_.bmp.begin(), row_.bmp.end());
    // cast[k] belongs to figure k + 1. Column 0 sets no name, as for KITSUNE's fourth figure.
    for (std::size_t k = 0; k < row_.cast.size() && k < FIGURE_MAX; ++k)
        if (row_.cast[k] > 0 && env.charName) afterCharName[k + 1] = env.charName(selectNo, row_.cast[k]);
    // Must follow the figures, since AWAYUKI takes over figure 2, and precede the first step, so
    // that changeStep() overrides find their props.
    bindProps();
    changeStep("scenario_1");
}

void StageClip::changeStep(const std::string& step) {
    // The base class goes first, because everything below depends on sectionNo as it stands after
    // the step.
    STAGE_BASE::changeStep(step);
    // The shop covers the after-story set except in the after story.
    shop_->setVisible(sectionNo != 4);
    after_->setVisible(sectionNo == 4);
    if (sectionNo == 1) {
        shScenario1MC = shEnterMC;
        if (selectTag == "FINAL") {
            if (shEnterMC) shEnterMC->setVisible(true);
        } else if (char1Scenario1MC) {
            char1Scenario1MC->setVisible(true);
        }
    } else if (sectionNo == 3) {
        // Undoes the switch to the entering clip made in section 1. FINAL has one clip for both,
        // so nothing needs changing there.
        if (selectTag != "FINAL") shScenario1MC = shSitMC;
        if (shScenario3MC) shScenario3MC->setVisible(true);
        if (char1Scenario3MC) {
            char1Scenario3MC->setVisible(true);
            // Visibility alone would not bring back a clip that had been faded out.
            char1Scenario3MC->setAlpha(1);
        }
    } else if (sectionNo == 4) {
        if (haikeiAfterMC) haikeiAfterMC->setVisible(true);
        if (haikeiSepiaAfterMC) {
            haikeiSepiaAfterMC->setVisible(true);
            // Visible yet clear: the sepia copy lies over the coloured backdrop, so raising its
            // alpha is enough to bring it in.
            haikeiSepiaAfterMC->setAlpha(0);
        }
        // These are figure numbers from 1, not picture numbers: HARUDONARI's {2, 3} does not bring
        // up figure 1 here.
        for (int k : row_.shown)
            if (const auto& f = figure(k)) {
                f->setVisible(true);
                f->setAlpha(1);
            }
        // Every figure shows its front until a row turns it.
        for (std::size_t k = 1; k < CHAR_BMP_NO_ARR.size(); ++k) changeChar(static_cast<int>(k), "D");
        // The row's turns come after the loop above, which would otherwise undo them; AWAYUKI's
        // figure 1 thus ends on "R".
        for (const auto& [no, way] : row_.turns) changeChar(no, way);
        // Comes last so that an override has the final word, as when KOSO sets its car's alpha to
        // 0.
        layoutAfter();
    }
}
