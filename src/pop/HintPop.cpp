/*
 * Shows an episode's hint one step at a time beside a map with lettered icons, or only
 * _dogaDialogMC while the hint is locked. ini chooses the episode and comes before popOpen;
 * setIconPos places the icons. play_loop turns button codes into page turns or raises seeTipsFlg.
 * focusStepNo, counted from 1, is the state they share: showStep redraws text, icons and arrows
 * from it.
 */
#include "pop/HintPop.h"

#include "Main.h"
#include "Tables.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "pop/PopUtil.h"

namespace {
// Captions for steps 1 to 8. showStep checks that range before indexing, so a later step would
// leave the caption as it was.
const char* const kStepNames[] = {"手順①", "手順②", "手順③", "手順④", "手順⑤", "手順⑥", "手順⑦", "手順⑧"};
}

HintPop::HintPop() : BasePop("HintPop") {
    _dogaDialogMC = find("_dogaDialogMC");
    _mapPictureMC = mc::findDeep(*this, "_mapPictureMC");
    _daishiMC = mc::findDeep(*this, "_daishiMC");
    _focusIconMC = find("_focusIconMC");
    _rightBtn = find<rt::MovieClip>("_rightBtn");
    _leftBtn = find<rt::MovieClip>("_leftBtn");
    _stepNumTxt = find<rt::TextField>("_stepNumTxt");
    _commentTxt = find<rt::TextField>("_commentTxt");
    _episodeTxt = find<rt::TextField>("_episodeTxt");
    pop::enable(find("_setumeiMC"), false);
    for (const auto& d : std::initializer_list<rt::DisplayPtr>{_episodeTxt, _stepNumTxt, _commentTxt})
        if (d) d->setMouseEnabled(false);
    for (const auto& c : std::initializer_list<rt::DisplayPtr>{_mapPictureMC, _daishiMC, _focusIconMC})
        pop::enable(c, false);
    addCodeButton(find("_adBtn"), BUTTON_TO_HINT);
    addCodeButton(_rightBtn, BUTTON_RIGHT);
    addCodeButton(_leftBtn, BUTTON_LEFT);
    // Arrows rest by default; only popOpen sets one moving.
    for (const auto& a : {_rightBtn, _leftBtn})
        if (a) a->stopAll();
    // Icons are numbered from 1 but stored from 0: number 3 is the part _icon3MC, kept in icons[2]
    // and set to frame 3.
    for (int k = 1; k <= ICON_MAX; ++k) {
        auto& icon = icons[static_cast<std::size_t>(k - 1)];
        icon = find("_icon" + std::to_string(k) + "MC");
        mc::gotoFrame(icon, k);
        mc::show(icon, false);
        pop::enable(icon, false);
    }
    // The picture shows the map without its outer band of 12 cells.
    if (_mapPictureMC && main != nullptr && main->_tables) {
        // Measured in the popup's own coordinates, because the picture may sit deeper in the clip.
        // Example: a map 124 cells wide and bounds of width 200 at x 20 give perPosX 200 / 100 = 2
        // and offSetX 20 - 24 = -4, so cell 12 lands at 20, the left edge, and cell 62 at 120, the
        // middle.
        const rt::Rect b = _mapPictureMC->getBounds(this);
        const int cx = main->_tables->getMapLength_X() - 24, cy = main->_tables->getMapLength_Y() - 24;
        if (cx > 0 && cy > 0) {
            perPosX = b.width / cx;
            perPosY = b.height / cy;
        }
        offSetX = b.x - perPosX * 12;
        offSetY = b.y - perPosY * 12;
    }
}

// Asked afresh each time and not stored, so a newly unlocked hint counts from the next call.
bool HintPop::unlocked() const { return main != nullptr && main->pro && main->pro->getHintStat(stageNo) > 0; }

void HintPop::ini(int no) {
    stageNo = no;
    if (main != nullptr && main->_tables) {
        hintNo = main->_tables->getHintNoByStageNo(no);
        hintStepMax = main->_tables->getHintStepNum(hintNo);
    }
    if (_episodeTxt) _episodeTxt->setText(mc::episodeLabel(no));
    // Must follow the lookups above, since showStep reads hintNo and hintStepMax.
    changeHintVisible(unlocked());
}

// Hides everything, then shows what the state needs. The arrows are missing from the second list
// because showStep decides on them by the step.
void HintPop::changeHintVisible(bool on) {
    for (const auto& d : std::initializer_list<rt::DisplayPtr>{_dogaDialogMC, _mapPictureMC, _daishiMC, _rightBtn,
                                                               _leftBtn, _focusIconMC, _stepNumTxt, _commentTxt})
        mc::show(d, false);
    for (const auto& icon : icons) mc::show(icon, false);
    if (!on) {
        mc::show(_dogaDialogMC, true);
        return;
    }
    for (const auto& d :
         std::initializer_list<rt::DisplayPtr>{_mapPictureMC, _daishiMC, _focusIconMC, _stepNumTxt, _commentTxt})
        mc::show(d, true);
    // Only icons that setIconPos has placed; the others have no map position yet.
    for (int k : placed) mc::show(icons[static_cast<std::size_t>(k - 1)], true);
    showStep();
}

// Numbers outside 1 to ICON_MAX and missing icons are ignored. While the hint is locked the icon
// is placed but hidden, and placed remembers it for changeHintVisible. A repeated number just
// moves its icon.
void HintPop::setIconPos(int k, int cellX, int cellY) {
    if (k < 1 || k > ICON_MAX) return;
    auto& icon = icons[static_cast<std::size_t>(k - 1)];
    if (!icon) return;
    icon->setPosition(perPosX * cellX + offSetX, perPosY * cellY + offSetY);
    placed.insert(k);
    icon->setVisible(unlocked());
}

// "C" gives 3. Anything that is not exactly one letter from A to H, the empty string included,
// gives 1, so the result always fits an icon number.
int HintPop::iconNoOfLetter(const std::string& letter) {
    static const std::string letters = "ABCDEFGH";
    if (letter.size() != 1) return 1;
    const auto at = letters.find(letter[0]);
    return at == std::string::npos ? 1 : static_cast<int>(at) + 1;
}

// Fills in the first npc placeholder. Example: in "npc2" the digit picks character 2 of the
// episode, and that name replaces all four characters. Without a digit from 1 to 9 the name is
// empty. The brackets are swapped only in a text with a placeholder, while the emphasis step runs
// on every text.
std::string HintPop::markUp(std::string s) const {
    if (const auto at = s.find("npc"); at != std::string::npos) {
        std::string name;
        if (at + 3 < s.size() && s[at + 3] >= '1' && s[at + 3] <= '9' && main != nullptr && main->_tables)
            name = main->_tables->getStageCharName(stageNo, s[at + 3] - '0');
        s.replace(at, std::min<std::size_t>(4, s.size() - at), name);
        s = pop::replaceAll(pop::replaceAll(s, "「", NAME_OPEN), "」", NAME_CLOSE);
    }
    return pop::emphasise(s, EMPHASIS);
}

// Splits a table cell at its underscores into the icon letter and the words, dropping anything
// after a second one. Example: "C_go##north_x" gives icon 3 and the words "go" and "north" on two
// lines. A cell with no underscore is all letter and leaves the comment empty.
void HintPop::showStep() {
    std::string cell = main != nullptr && main->_tables ? main->_tables->getHintStep(hintNo, focusStepNo) : "";
    const auto cut = cell.find('_');
    const std::string letter = cell.substr(0, cut);
    std::string words = cut == std::string::npos ? "" : cell.substr(cut + 1);
    words = words.substr(0, words.find('_'));
    words = pop::replaceAll(words, "##", "\n");
    focusIconNo = iconNoOfLetter(letter);
    pop::setHtml(_commentTxt, markUp(words));
    if (_stepNumTxt && focusStepNo >= 1 && focusStepNo <= 8) _stepNumTxt->setText(kStepNames[focusStepNo - 1]);
    mc::gotoFrame(_focusIconMC, focusIconNo);
    for (int k = 1; k <= ICON_MAX; ++k) {
        auto& icon = icons[static_cast<std::size_t>(k - 1)];
        if (!icon) continue;
        icon->setScale(k == focusIconNo ? 0.8 : 0.3);
        if (k == focusIconNo) addChild(icon);  // on top of the others
    }
    for (const auto& a : {_rightBtn, _leftBtn}) {
        if (!a) continue;
        // Both arrows come on first and are then hidden at the ends. With three steps, step 1
        // keeps the right arrow, step 2 both and step 3 the left; a hint of one step keeps
        // neither.
        a->setVisible(true);
        a->stopAll();
    }
    if (focusStepNo >= hintStepMax) mc::show(_rightBtn, false);
    if (focusStepNo <= 1) mc::show(_leftBtn, false);
}

void HintPop::popOpen() {
    if (stat > 0) return;
    openStill();
    // Animates the arrow that leads away from an end: the left one on the last step, the right one
    // on the first. The visibility tests leave out a locked hint and a hint of one step, where
    // both are hidden.
    if (focusStepNo >= hintStepMax && _leftBtn && _leftBtn->visible()) _leftBtn->playAll();
    if (focusStepNo <= 1 && _rightBtn && _rightBtn->visible()) _rightBtn->playAll();
}

void HintPop::play_loop() {
    if (stat == 0) return;
    switch (takeButton()) {
        case BUTTON_RIGHT:
            // The limits are checked here too, so a code arriving at either end redraws the same
            // step.
            if (focusStepNo < hintStepMax) ++focusStepNo;
            showStep();
            break;
        case BUTTON_LEFT:
            if (focusStepNo > 1) --focusStepNo;
            showStep();
            break;
        case BUTTON_TO_HINT:
            seeTipsFlg = 1;
            break;
        default:
            break;
    }
}

void HintPop::_remove() {
    if (main != nullptr && main->mcInBmpDisposer) {
        for (const auto& d : std::initializer_list<rt::DisplayPtr>{_dogaDialogMC, _mapPictureMC, _daishiMC, _rightBtn,
                                                                   _leftBtn, _focusIconMC})
            main->mcInBmpDisposer->deleteDisplayObject(d);
        for (const auto& icon : icons) main->mcInBmpDisposer->deleteDisplayObject(icon);
    }
    // Drops the popup's own references once the disposer has had the icons.
    icons = {};
    BasePop::_remove();
}
