#pragma once
// The play progress: for every episode a step that only moves forward and four
// one-way flags (hint, photo, photo-spot hint, after story); the tutorial flags; the
// sound and dash switches; the review-request state; the chosen episode and section.
// Everything but the choice is kept in the save store. One-way flags and switches are
// flushed at once; every other change asks for a save that the current scene's next
// frame carries out (`_loop`), so a frame's changes reach the disk in one flush.
//
// Stored values are outside input (an old, damaged or imported save): every read goes
// through an integer conversion, and steps, flags and switches outside their range
// are brought back into it, so nothing indexes out of bounds or gets stuck.

#include <array>
#include <functional>
#include <string>

class BaseSharedObject;
class Main;
class Tables;
namespace rt {
class MovieClip;
}

class Pro {
public:
    static constexpr int SAVE_SLOTS = 101;  // save numbers 1..100
    static constexpr int ONE_PAGE_MAX = 4;
    static constexpr int CHIP_SPLIT_NORMAL = 8;
    static constexpr int CHIP_SPLIT_DASH = 4;
    static constexpr int REVIEW_START_STANDARD = 4;
    static constexpr int INTER_AD_START_STANDARD = 1;
    static constexpr int maxInterAdSec = 120;
    static constexpr int maxNazotokiIniInterAdSec = 20;

    // What progress reaches outside itself, looked up when needed.
    struct Links {
        std::function<BaseSharedObject*()> so;
        std::function<Tables*()> tables;
        std::function<void(const std::string&)> sendEvent;        // a plain event
        std::function<void(const std::string&)> sendEventUnique;  // once per install
        std::function<void(bool on)> bgmSwitch;                   // music category on/off
        std::function<void(bool on)> seSwitch;                    // effects category on/off
    };
    explicit Pro(Main& main);
    explicit Pro(Links links);

    void createPlayData();
    void addToPlayData(Tables& tables);
    void _loop();

    // --- the choice
    int getStageSelectNo();
    void setStageSelectNo(int stageNo);
    int getStageSelectStat();
    void setStatSelectNo(int section);
    int getLastStageNo() const { return lastStageNo > 0 ? lastStageNo : 1; }
    void setNextStageSelectNo();

    // --- steps and flags, by stage number
    int getStageStep(int stageNo) const;
    void changeStageStep(int stageNo, int step);
    void startClearProcess(int stageNo);
    int getHintStat(int stageNo) const { return at(HINT_KAIHO_ARR, stageNo); }
    int getPhotoStat(int stageNo) const { return at(PHOTO_KAIHO_ARR, stageNo); }
    int getPhotoHintStat(int stageNo) const { return at(PHOTO_HINT_ARR, stageNo); }
    int getAfterStat(int stageNo) const { return at(AFTER_KAIHO_ARR, stageNo); }
    void setHintStat(int stageNo);
    void setPhotoStat(int stageNo);
    void setPhotoHintStat(int stageNo);
    void setAfterStat(int stageNo);

    // --- tutorials
    bool getTutorialFlg() const { return tutorialFlg > 0; }
    bool getSubTutorialFlg() const { return subTutorialFlg > 0; }
    bool getPhotoTutorialFlg() const { return photoTutorialFlg > 0; }
    void tutorialEnd();
    void subTutorialEnd();
    void photoTutorialEnd();

    // --- switches (the button clip may be null)
    void changeSoundBgmFlg(rt::MovieClip* button);
    void changeSoundSeFlg(rt::MovieClip* button);
    void changeDashFlg(rt::MovieClip* button);
    void changeSoundBgmMC(rt::MovieClip* button) const;
    void changeSoundSeMC(rt::MovieClip* button) const;
    void changeDashBtn(rt::MovieClip* button) const;

    // --- gates
    bool checkInterConditions(int n) const;
    bool checkReviewTiming();
    void setReviewFlg(int state);

    // --- state
    std::array<int, SAVE_SLOTS> STAGE_STAT_ARR{}, HINT_KAIHO_ARR{}, PHOTO_KAIHO_ARR{}, PHOTO_HINT_ARR{},
        AFTER_KAIHO_ARR{};
    int STAGE_MAX = 100;
    int lastStageNo = 0;
    int tutorialFlg = 0, subTutorialFlg = 0, photoTutorialFlg = 0;
    int reviewFlg = 0;
    int soundBgmFlg = 0, soundSeFlg = 0, dashFlg = 0;
    int CHIP_SPLIT = 0;
    int activeAreaNo = 0;
    bool isFirstAfter = false;
    bool isWarpInterDisped = false;
    [[nodiscard]] bool saveRequested() const { return saveFlg_ != 0; }

private:
    // The save number of a stage, or 0 when it has none inside the arrays.
    int slot(int stageNo) const;
    int at(const std::array<int, SAVE_SLOTS>& arr, int stageNo) const;
    int readInt(const std::string& key) const;
    void setFlag(std::array<int, SAVE_SLOTS>& arr, const char* key, int stageNo, const char* event, bool unique);
    void unlockNext();
    void storeElement(const char* key, int index, int value);
    void flush();
    void storeNumber(const std::string& key, int value);
    void applySwitches();

    Links links_;
    std::array<int, SAVE_SLOTS> slots_{};  // save number by stage number (0: none)
    int stageSelectNo_ = 0;
    int stageSelectStat_ = 0;
    int saveFlg_ = 0;
    int addedOnce_ = 0;
};
