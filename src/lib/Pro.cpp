/*
 * Keeps the play progress both in arrays for quick reading and in the save store. createPlayData
 * comes first, as it prepares the store and loads the switches; addToPlayData then takes the stage
 * count, enters new stages and fills the arrays. A changed step stays in memory until _loop copies
 * the arrays to the store, while saved numbers and one-way flags are put there at once. The arrays
 * are indexed by save number, not by stage number, so the methods go through slot first.
 */
#include "lib/Pro.h"

#include <algorithm>

#include "Tables.h"
#include "common/MyUtil.h"
#include "runtime/MovieClip.h"
#include "system/BaseSharedObject.h"

namespace {

// Clamps while the value is still 64 bits wide, so a huge stored number cannot wrap when narrowed
// to int.
int clampInt(std::int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi)); }
int asFlag(std::int64_t v) { return v > 0 ? 1 : 0; }

const char* const kStat = "stageStatArr";
const char* const kHint = "hintKaihoArr";
const char* const kPhoto = "photoKaihoArr";
const char* const kPhotoHint = "photoHintArr";
const char* const kAfter = "afterKaihoArr";
const char* const kInit = "initDataFlgArr";
const char* const kStock = "kaihoStageNoStock";

}  // namespace

Pro::Pro(Links links) : links_(std::move(links)) {}

// --- store access

int Pro::readInt(const std::string& key) const {
    BaseSharedObject* so = links_.so ? links_.so() : nullptr;
    return so ? clampInt(so->data.get(key).asInt(), -1'000'000'000, 1'000'000'000) : 0;
}

void Pro::storeNumber(const std::string& key, int value) {
    if (BaseSharedObject* so = links_.so ? links_.so() : nullptr) so->data.set(key, value);
}

void Pro::storeElement(const char* key, int index, int value) {
    BaseSharedObject* so = links_.so ? links_.so() : nullptr;
    if (!so || index < 0) return;
    StoreValue& list = so->data[key];
    if (!list.isArray()) list = StoreArray{};  // a damaged entry starts over
    list.at(static_cast<std::size_t>(index)) = value;
}

void Pro::flush() {
    if (BaseSharedObject* so = links_.so ? links_.so() : nullptr) so->flush();
}

// Gives the save number of a stage, or -1 when the stage is out of range or has no usable one.
// Because progress hangs on the save number, stages can be renumbered in the table without losing
// it.
int Pro::slot(int stageNo) const {
    if (stageNo < 1 || stageNo >= SAVE_SLOTS) return -1;
    const int s = slots_[static_cast<std::size_t>(stageNo)];
    return s >= 1 && s < SAVE_SLOTS ? s : -1;
}

int Pro::at(const std::array<int, SAVE_SLOTS>& arr, int stageNo) const {
    const int s = slot(stageNo);
    return s < 0 ? 0 : arr[static_cast<std::size_t>(s)];
}

// --- start-up

void Pro::createPlayData() {
    if (readInt("ini") == 0) {
        BaseSharedObject* so = links_.so ? links_.so() : nullptr;
        if (so) {
            // ini is set together with the defaults, so later starts skip this block and keep the
            // saved values.
            for (const char* k : {"ini", "soundBgmFlg", "soundSeFlg", "apudeMaeFlg"}) so->data.set(k, 1);
            for (const char* k :
                 {"dashFlg", "reviewFlg", "tutorialFlg", "subTutorialFlg", "photoTutorialFlg", "lastStageNo"})
                so->data.set(k, 0);
            for (const char* k : {kStat, kHint, kPhoto, kPhotoHint, kAfter, kInit, kStock})
                so->data.set(k, StoreArray{});
            so->flush();
        }
    }
    // Only the lower bound can be checked here; addToPlayData resets a number above the stage
    // count once it knows that count.
    lastStageNo = std::max(0, readInt("lastStageNo"));
    soundBgmFlg = asFlag(readInt("soundBgmFlg"));
    soundSeFlg = asFlag(readInt("soundSeFlg"));
    dashFlg = asFlag(readInt("dashFlg"));
    tutorialFlg = asFlag(readInt("tutorialFlg"));
    subTutorialFlg = asFlag(readInt("subTutorialFlg"));
    photoTutorialFlg = asFlag(readInt("photoTutorialFlg"));
    reviewFlg = std::clamp(readInt("reviewFlg"), 0, 2);
    applySwitches();
}

void Pro::applySwitches() {
    if (links_.bgmSwitch) links_.bgmSwitch(soundBgmFlg == 1);
    if (links_.seSwitch) links_.seSwitch(soundSeFlg == 1);
    CHIP_SPLIT = dashFlg == 1 ? CHIP_SPLIT_DASH : CHIP_SPLIT_NORMAL;
}

void Pro::addToPlayData(Tables& tables) {
    // A second run would refill the arrays from the store and lose step changes that _loop has not
    // written yet.
    if (addedOnce_ != 0) return;
    addedOnce_ = 1;
    BaseSharedObject* so = links_.so ? links_.so() : nullptr;
    STAGE_MAX = std::clamp(tables.getStageNum(), 0, SAVE_SLOTS - 1);
    slots_.fill(0);
    for (int i = 1; i <= STAGE_MAX; ++i) slots_[static_cast<std::size_t>(i)] = tables.getSaveKanriNo(i);
    if (lastStageNo > STAGE_MAX) lastStageNo = 0;

    for (int i = 1; i <= STAGE_MAX; ++i) {
        const int s = slot(i);
        if (s < 0 || !so) continue;
        // A marked stage already has its entries, so only stages new to this save get start
        // values.
        if (so->data.get(kInit).get(static_cast<std::size_t>(s)).asInt() > 0) continue;
        storeElement(kInit, s, 1);
        int step = Tables::STEP_MIKAIHO;
        StoreValue& stock = so->data[kStock];
        if (auto* list = stock.array()) {
            // A stage earned before it was in the table waits in the stock list. It starts at
            // STEP_KAIHO_TAIKI and leaves the list, so the credit counts once.
            auto hit = std::find_if(list->begin(), list->end(), [i](const StoreValue& v) { return v.asInt() == i; });
            if (hit != list->end()) {
                list->erase(hit);
                step = Tables::STEP_KAIHO_TAIKI;
            }
        } else {
            stock = StoreArray{};
        }
        storeElement(kStat, s, step);
        for (const char* k : {kHint, kPhoto, kPhotoHint, kAfter}) storeElement(k, s, 0);
    }
    // Opens stage 1 once per save. It writes to the store and not through changeStageStep, because
    // the arrays are filled from the store only further down.
    if (readInt("initialReleaseFlg") == 0 && so) {
        storeNumber("initialReleaseFlg", 1);
        if (const int s = slot(1); s >= 0) {
            storeElement(kStat, s, Tables::STEP_TAIKI);
            storeElement(kHint, s, 1);
            storeElement(kPhotoHint, s, 1);
        }
    }
    flush();
    for (int i = 1; i <= STAGE_MAX; ++i) {
        const int s = slot(i);
        if (s < 0 || !so) continue;
        const auto idx = static_cast<std::size_t>(s);
        STAGE_STAT_ARR[idx] = clampInt(so->data.get(kStat).get(idx).asInt(), Tables::STEP_MIKAIHO, Tables::STEP_CLEAR);
        HINT_KAIHO_ARR[idx] = asFlag(so->data.get(kHint).get(idx).asInt());
        PHOTO_KAIHO_ARR[idx] = asFlag(so->data.get(kPhoto).get(idx).asInt());
        PHOTO_HINT_ARR[idx] = asFlag(so->data.get(kPhotoHint).get(idx).asInt());
        AFTER_KAIHO_ARR[idx] = asFlag(so->data.get(kAfter).get(idx).asInt());
    }
}

void Pro::_loop() {
    if (saveFlg_ == 0) return;
    saveFlg_ = 0;
    // Copies the arrays whole, not just what changed. Values set through storeNumber are in the
    // store already and only need the flush.
    for (int i = 1; i <= STAGE_MAX; ++i) {
        const int s = slot(i);
        if (s < 0) continue;
        const auto idx = static_cast<std::size_t>(s);
        storeElement(kStat, s, STAGE_STAT_ARR[idx]);
        storeElement(kHint, s, HINT_KAIHO_ARR[idx]);
        storeElement(kPhoto, s, PHOTO_KAIHO_ARR[idx]);
        storeElement(kPhotoHint, s, PHOTO_HINT_ARR[idx]);
        storeElement(kAfter, s, AFTER_KAIHO_ARR[idx]);
    }
    flush();
}

// --- the choice

int Pro::getStageSelectNo() {
    if (stageSelectNo_ == 0) stageSelectNo_ = 1;
    return stageSelectNo_;
}

void Pro::setStageSelectNo(int stageNo) {
    stageSelectNo_ = stageNo;
    lastStageNo = stageNo;
    storeNumber("lastStageNo", stageNo);
    saveFlg_ = 1;
}

int Pro::getStageSelectStat() { return stageSelectStat_ == 0 ? 1 : stageSelectStat_; }

void Pro::setStatSelectNo(int section) {
    stageSelectStat_ = section;
    saveFlg_ = 1;
}

void Pro::setNextStageSelectNo() {
    if (getStageSelectNo() >= STAGE_MAX) return;
    const int next = getStageSelectNo() + 1;
    stageSelectNo_ = next;
    lastStageNo = next;
    storeNumber("lastStageNo", next);
    // Takes effect only if the next stage stands at the step right before STEP_TAIKI, so a stage
    // that is already further keeps its progress.
    changeStageStep(next, Tables::STEP_TAIKI);
    stageSelectStat_ = Tables::SECTION_1;
    saveFlg_ = 1;
}

// --- steps

int Pro::getStageStep(int stageNo) const { return at(STAGE_STAT_ARR, stageNo); }

void Pro::changeStageStep(int stageNo, int step) {
    saveFlg_ = 1;
    const int s = slot(stageNo);
    if (s < 0) return;
    int& cur = STAGE_STAT_ARR[static_cast<std::size_t>(s)];
    // A step may rise by one or jump from STEP_TAIKI to STEP_CLEAR; any other request, such as a
    // step back, is dropped silently.
    const bool allowed =
        (step == cur + 1 && step <= Tables::STEP_CLEAR) || (cur == Tables::STEP_TAIKI && step == Tables::STEP_CLEAR);
    if (allowed) cur = step;
}

void Pro::startClearProcess(int stageNo) {
    const int step = getStageStep(stageNo);
    // A stage that is already cleared stops here, so playing it again neither unlocks another
    // stage nor sends the event.
    if (slot(stageNo) < 0 || (step != Tables::STEP_TAIKI && step != Tables::STEP_NAZOTOKI)) return;
    if (links_.sendEventUnique) links_.sendEventUnique("StageClear-" + MyUtil::formatZero(stageNo, 3));
    changeStageStep(stageNo, Tables::STEP_CLEAR);
    unlockNext();
    if (stageNo == 1) tutorialEnd();
    if (stageNo == 2) subTutorialEnd();
    saveFlg_ = 1;
}

void Pro::unlockNext() {
    for (int i = 1; i <= STAGE_MAX; ++i) {
        if (slot(i) >= 0 && getStageStep(i) == Tables::STEP_MIKAIHO) {
            changeStageStep(i, Tables::STEP_KAIHO_TAIKI);
            return;
        }
    }
    BaseSharedObject* so = links_.so ? links_.so() : nullptr;
    if (!so) return;
    StoreValue& stock = so->data[kStock];
    if (!stock.isArray()) stock = StoreArray{};
    auto& list = *stock.array();
    // No stage is left at STEP_MIKAIHO, so the clear is credited to a future one, which
    // addToPlayData redeems. With 10 stages the list takes 11, then 12; numbers are only appended
    // in rising order, so the last is the highest.
    const std::int64_t next = list.empty() ? STAGE_MAX + 1 : list.back().asInt() + 1;
    list.emplace_back(next);
    saveFlg_ = 1;
}

// --- flags

void Pro::setFlag(std::array<int, SAVE_SLOTS>& arr, const char* key, int stageNo, const char* event, bool unique) {
    const int s = slot(stageNo);
    // Leaving early here makes the event go out only when the flag changes from 0 to 1.
    if (s < 0 || arr[static_cast<std::size_t>(s)] == 1) return;
    arr[static_cast<std::size_t>(s)] = 1;
    storeElement(key, s, 1);
    // The address tells which array was passed, as the contents could be equal. This runs before
    // the flush, so the tutorial flag is saved along with the photo.
    if (&arr == &PHOTO_KAIHO_ARR) photoTutorialEnd();
    flush();
    const std::string name = event + MyUtil::formatZero(stageNo, 3);
    const auto& send = unique ? links_.sendEventUnique : links_.sendEvent;
    if (send) send(name);
}

void Pro::setHintStat(int s) { setFlag(HINT_KAIHO_ARR, kHint, s, "Hint-", true); }
void Pro::setPhotoStat(int s) { setFlag(PHOTO_KAIHO_ARR, kPhoto, s, "Photo-Get-", true); }
void Pro::setPhotoHintStat(int s) { setFlag(PHOTO_HINT_ARR, kPhotoHint, s, "Photo-Hint-", true); }
void Pro::setAfterStat(int s) { setFlag(AFTER_KAIHO_ARR, kAfter, s, "After-", false); }

// --- tutorials

void Pro::tutorialEnd() {
    // Stored at once, but flushed by the next _loop, which saveFlg_ asks for.
    if (tutorialFlg == 0) tutorialFlg = 1;
    storeNumber("tutorialFlg", tutorialFlg);
    saveFlg_ = 1;
}
void Pro::subTutorialEnd() {
    if (subTutorialFlg == 0) subTutorialFlg = 1;
    storeNumber("subTutorialFlg", subTutorialFlg);
    saveFlg_ = 1;
}
void Pro::photoTutorialEnd() {
    if (photoTutorialFlg == 0) photoTutorialFlg = 1;
    storeNumber("photoTutorialFlg", photoTutorialFlg);
    saveFlg_ = 1;
}

// --- switches

void Pro::changeSoundBgmFlg(rt::MovieClip* button) {
    // Any value but 1 counts as off and flips to 1. The new value is flushed before the button and
    // the sound follow.
    soundBgmFlg = soundBgmFlg == 1 ? 0 : 1;
    storeNumber("soundBgmFlg", soundBgmFlg);
    flush();
    changeSoundBgmMC(button);
    if (links_.bgmSwitch) links_.bgmSwitch(soundBgmFlg == 1);
}

void Pro::changeSoundSeFlg(rt::MovieClip* button) {
    soundSeFlg = soundSeFlg == 1 ? 0 : 1;
    storeNumber("soundSeFlg", soundSeFlg);
    flush();
    changeSoundSeMC(button);
    if (links_.seSwitch) links_.seSwitch(soundSeFlg == 1);
}

void Pro::changeDashFlg(rt::MovieClip* button) {
    dashFlg = dashFlg == 1 ? 0 : 1;
    storeNumber("dashFlg", dashFlg);
    flush();
    changeDashBtn(button);
    CHIP_SPLIT = dashFlg == 1 ? CHIP_SPLIT_DASH : CHIP_SPLIT_NORMAL;
}

void Pro::changeSoundBgmMC(rt::MovieClip* button) const {
    if (button) button->gotoAndStop(soundBgmFlg == 1 ? 1 : 2);
}
void Pro::changeSoundSeMC(rt::MovieClip* button) const {
    if (button) button->gotoAndStop(soundSeFlg == 1 ? 1 : 2);
}
void Pro::changeDashBtn(rt::MovieClip* button) const {
    // Frame 2 is the on state here, the reverse of the two sound buttons.
    if (button) button->gotoAndStop(dashFlg == 1 ? 2 : 1);
}

// --- gates

bool Pro::checkInterConditions(int n) const {
    // Counts cleared stages wherever they are, so gaps do not matter; an n of 0 or less is always
    // met.
    int cleared = 0;
    for (int i = 1; i <= STAGE_MAX; ++i)
        if (getStageStep(i) >= Tables::STEP_CLEAR) ++cleared;
    return cleared >= n;
}

bool Pro::checkReviewTiming() {
    if (reviewFlg == 0 || reviewFlg == 1) {
        // Testing for all stages first lets a table of 4 or fewer go from 0 straight to 2 and ask
        // once. With 10 stages the result is true at 4 clears and again at 10. The state is saved
        // before returning, so the same milestone is not reported again.
        if (checkInterConditions(STAGE_MAX)) {
            setReviewFlg(2);
            return true;
        }
        if (reviewFlg == 0 && checkInterConditions(REVIEW_START_STANDARD)) {
            setReviewFlg(1);
            return true;
        }
    }
    return false;
}

void Pro::setReviewFlg(int state) {
    reviewFlg = state;
    storeNumber("reviewFlg", state);
    flush();
}
