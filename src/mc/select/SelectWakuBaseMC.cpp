/*
 * Builds an episode card from its timeline symbol and shows one episode on it according to the
 * step the player has reached. ini looks up the parts once, and changeSamune then fills them in
 * for an episode number, as often as the page needs. startKaiho begins the unlock performance,
 * which play_loop follows by the labels of the picture's timeline. A useFlg of 0 takes the card
 * out of the opening, the closing and the frame loop.
 */
#include "mc/select/SelectWakuBaseMC.h"

#include "Main.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "runtime/Text.h"

namespace {

// Main must exist by the time a card is filled, as the instance is used without a test.
Main& app() { return *Main::getInstance(); }

}  // namespace

// --- picture holder

void SelectHakoMC::swapIn(std::shared_ptr<rt::Bitmap>& slot, const rt::BitmapDataPtr& data) {
    if (!slot) {
        // The first picture takes the place of the one on top (the editor's placeholder,
        // or the other version when that was made first).
        if (numChildren() > 0) removeChildAt(numChildren() - 1);
        slot = std::make_shared<rt::Bitmap>();
        slot->setSmoothing(true);
        addChild(slot);
    }
    slot->setData(data);
    slot->setPosition(0, 0);
}

void SelectHakoMC::changeColorHako(int no) {
    stageNo = no;
    const std::string tag = app()._tables->getStageTag(no);
    swapIn(photoColorBmp, app().bitmapDataMaster->getSelectBmp("SELECT_BMP_" + tag));
}

void SelectHakoMC::changeGrayHako(int no) {
    stageNo = no;
    const std::string tag = app()._tables->getStageTag(no);
    swapIn(photoGrayBmp, app().bitmapDataMaster->getSelectGrayBmp("SELECT_GRAY_BMP_" + tag));
}

void SelectHakoMC::_remove() {
    // The data is let go before the pointers, so a bitmap still held elsewhere does not keep the
    // picture in memory.
    if (photoColorBmp) photoColorBmp->setData(nullptr);
    if (photoGrayBmp) photoGrayBmp->setData(nullptr);
    photoColorBmp.reset();
    photoGrayBmp.reset();
    removeAllChildren();
}

// --- card

SelectWakuBaseMC::SelectWakuBaseMC(int slot)
    : rt::MovieClip(mc::symbol("SelectWakuAnim" + std::to_string(slot)), mc::library()) {
    ini();
}

void SelectWakuBaseMC::ini() {
    _dialogMC = mc::find<rt::MovieClip>(*this, "_dialogMC");
    // A symbol without a body of its own gets the common one, under the same name, so the lookups
    // below work for either.
    if (!_dialogMC) {
        _dialogMC = mc::createClip("SelectWakuBody");
        _dialogMC->setName("_dialogMC");
        addChild(_dialogMC);
    }
    auto& d = *_dialogMC;
    _samuneAnimMC = mc::find<rt::MovieClip>(d, "_samuneAnimMC");
    // Made even when _samuneAnimMC is missing, because changeSamune uses it without a test.
    _samuneMC = std::make_shared<SelectHakoMC>();
    if (_samuneAnimMC) {
        // The holder keeps the editor's placeholder picture until a card picture is made.
        if (auto placeholder = mc::find<rt::Container>(*_samuneAnimMC, "_samuneMC")) {
            // Walks a copy of the child list, since moving a child to the new holder changes the
            // placeholder's own list.
            for (const auto& c : std::vector<rt::DisplayPtr>(placeholder->children())) _samuneMC->addChild(c);
        }
        mc::adopt(*_samuneAnimMC, "_samuneMC", _samuneMC);
    }
    _stageNameMC = mc::find<rt::Container>(d, "_stageNameMC");
    _stageDateMC = mc::find<rt::MovieClip>(d, "_stageDateMC");
    _clearMarkMC = mc::find<rt::MovieClip>(d, "_clearMarkMC");
    _newMarkMC = mc::find<rt::MovieClip>(d, "_newMarkMC");
    _collectionGetMark = mc::find<rt::MovieClip>(d, "_collectionGetMark");
    _stageHaikeiMC = mc::find<rt::MovieClip>(d, "_stageHaikeiMC");
    _grayHaikeiMC = mc::find<rt::MovieClip>(d, "_grayHaikeiMC");
    _stageNoTxt = mc::find<rt::TextField>(d, "_stageNoTxt");
    if (_stageNoTxt) _stageNoTxt->setMouseEnabled(false);
    if (_stageDateMC) {
        for (int i = 1; i <= 8; ++i)
            if (auto digit = mc::findDeep(*_stageDateMC, "_date" + std::to_string(i))) MyUtil::meidoChange(*digit, 0.8);
    }
    // The card's parts never take a tap themselves; the page is the target of any tap on it.
    setMouseChildren(false);
}

rt::ContainerPtr SelectWakuBaseMC::part(std::string_view name) const { return mc::find<rt::Container>(*this, name); }

void SelectWakuBaseMC::changeSamune(int no) {
    stageNo = no;
    Main& m = app();
    // Numbers past the last episode turn up on a last page that is not full. The return comes
    // before the table lookups, which have no entry to give for them.
    if (no > m.pro->STAGE_MAX) {
        setUnusable();
        return;
    }
    stageDate = m._tables->getStageGoalDate(no);
    stageTag = m._tables->getStageTag(no);

    const int step = m.pro->getStageStep(no);
    // A card is filled again for other episodes, so the marks and backgrounds of the one before
    // are put away first.
    mc::show(_clearMarkMC, false);
    mc::show(_newMarkMC, false);
    mc::gotoFrame(_collectionGetMark, 1);
    mc::show(_stageHaikeiMC, false);
    mc::show(_grayHaikeiMC, false);

    // Grey and locked are not the same. An episode at STEP_KAIHO_TAIKI has the grey picture, but
    // already the new mark, its real date and the open label colour; only STEP_MIKAIHO also gets
    // the grey background and a blank date. The grey picture has to stay until the unlock
    // performance replaces it.
    const bool grey = step <= Tables::STEP_KAIHO_TAIKI;
    if (grey) {
        _samuneMC->changeGrayHako(no);
    } else {
        _samuneMC->changeColorHako(no);
    }
    mc::show(_newMarkMC, step == Tables::STEP_KAIHO_TAIKI || step == Tables::STEP_TAIKI);
    mc::show(_clearMarkMC, step == Tables::STEP_CLEAR);

    const bool locked = step == Tables::STEP_MIKAIHO;
    labelColor_ = locked ? mikaihoColor : kaihoColor;
    if (_stageNoTxt)
        _stageNoTxt->setHtmlText("<font color=\"" + labelColor_ + "\">" + mc::episodeLabel(no) + "</font>");
    mc::show(locked ? _grayHaikeiMC : _stageHaikeiMC, true);
    // Must follow the table lookup above and come before showDate, which draws this value.
    if (locked) stageDate = BLANK_DATE;

    showName(stageTag, no);
    showDate(stageDate);

    // Gives the card's place on its page, 1 to 4, as the background frame: episode 10 gives 2, and
    // episode 8, with remainder 0, gives 4.
    const int position = no % 4 == 0 ? 4 : no % 4;
    mc::gotoFrame(_stageHaikeiMC, position);
    mc::gotoFrame(_grayHaikeiMC, position);
    if (m.pro->getPhotoStat(no) > 0) mc::gotoFrame(_collectionGetMark, 2);
}

void SelectWakuBaseMC::showName(const std::string& tag, int no) {
    if (!_stageNameMC) return;
    // Cleared first, or the new name would lie over the old one.
    _stageNameMC->removeAllChildren();
    if (auto plate = app().bitmapDataMaster->getStageNameBmp(tag)) {
        mc::addBitmap(*_stageNameMC, plate, true);
        return;
    }
    // Without a name plate of its own the episode's name is set in type.
    auto name = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "Klee";
    f.size = 22;
    f.color = rt::Color::rgb(0x3a2b35);
    f.align = rt::TextFormat::Align::Center;
    name->setDefaultFormat(f);
    name->setFieldSize(256, 34);
    name->setText(app()._tables->getStageName(no));
    // Half the field size, negated, which centres the 256 by 34 field on the holder's origin.
    name->setPosition(-128, -17);
    name->setMouseEnabled(false);
    _stageNameMC->addChild(name);
}

void SelectWakuBaseMC::showDate(const std::string& date) {
    // A date of fewer than 8 characters leaves the digits as they were.
    if (!_stageDateMC || date.size() < 8) return;
    const bool blank = date == BLANK_DATE;
    for (int i = 1; i <= 8; ++i) {
        const char c = date[static_cast<std::size_t>(i - 1)];
        // Frame 1 shows 0, so a digit's frame is its value plus 1: '7' goes to frame 8. A
        // character that is not a digit counts as 0.
        const int frame = blank ? DIGIT_BLANK_FRAME : (c >= '0' && c <= '9' ? c - '0' : 0) + 1;
        mc::gotoFrame(mc::findDeep(*_stageDateMC, "_date" + std::to_string(i)), frame);
    }
}

// Works only between startKaiho and the KAIHO_END label. The colour picture is asked for at
// PHOTO_CHANGE, partway through the performance, and not when it starts.
void SelectWakuBaseMC::play_loop() {
    if (useFlg == 0 || kaihoFlg == 0 || !_samuneAnimMC) return;
    const std::string label = _samuneAnimMC->currentFrameLabel();
    if (label == "PHOTO_CHANGE") _samuneMC->changeColorHako(stageNo);
    if (label == "KAIHO_END") kaihoFlg = 0;
}

void SelectWakuBaseMC::startKaiho() {
    // Lets play_loop watch the labels; without it the performance would run but the picture would
    // not be changed.
    kaihoFlg = 1;
    if (_samuneAnimMC) _samuneAnimMC->gotoAndPlay("KAIHO_START");
    mc::playSE("SE_CAMERA");
}

void SelectWakuBaseMC::animStop() {
    stopAll();
    // The jump comes after stopAll and leaves the card standing fully open.
    gotoAndStop("OPEN_END");
    if (useFlg != 0 && _dialogMC) _dialogMC->gotoAndStop(1);
}

void SelectWakuBaseMC::popOpen() {
    if (useFlg != 0) gotoAndPlay("OPEN_START");
}

void SelectWakuBaseMC::popClose() {
    if (useFlg != 0) gotoAndPlay("CLOSE_START");
}

void SelectWakuBaseMC::setUnusable() {
    setVisible(false);
    Tutility::toEnabled(*this, false);
    gotoAndStop(totalFrames());
    setVisible(false);
    // From here on popOpen, popClose and play_loop do nothing, and the page skips the card for
    // taps and for new episodes.
    useFlg = 0;
}

void SelectWakuBaseMC::_remove() {
    // The holder empties itself while the card still has its pointer. Afterwards play_loop returns
    // early for want of _samuneAnimMC, but changeSamune must not be called, as it needs _samuneMC.
    if (_samuneMC) _samuneMC->_remove();
    if (_stageNameMC) _stageNameMC->removeAllChildren();
    _samuneMC.reset();
    _stageNameMC.reset();
    _dialogMC.reset();
    _samuneAnimMC.reset();
    _stageDateMC.reset();
    _clearMarkMC.reset();
    _newMarkMC.reset();
    _collectionGetMark.reset();
    _stageHaikeiMC.reset();
    _grayHaikeiMC.reset();
    _stageNoTxt.reset();
    removeAllChildren();
}

// Starts on frame 1, the unlit one; markPageDot moves the shown page's dot to frame 2.
SelectPageDotMC::SelectPageDotMC() : rt::MovieClip(mc::symbol("SelectPageDot"), mc::library()) { gotoAndStop(1); }
