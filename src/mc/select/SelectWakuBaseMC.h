#pragma once
// One episode card of the episode select. A card shows the episode's state at a
// glance: its picture in grey (locked) or colour, the NEW, clear and photo marks, the
// label in the locked or unlocked colour, the name plate and the past day. Its slot
// timeline opens and closes it; the unlock performance runs on its picture clip (a
// shutter closes, the grey picture gives way to the colour one, the shutter opens).
// No part of a card takes taps: the page hit-tests its cards itself.

#include <memory>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Text.h"

// The card's picture: the grey and the colour version of the episode's select picture.
class SelectHakoMC : public rt::Container {
public:
    void changeColorHako(int stageNo);
    void changeGrayHako(int stageNo);
    void _remove();

private:
    void swapIn(std::shared_ptr<rt::Bitmap>& slot, const rt::BitmapDataPtr& data);

    int stageNo = 0;
    std::shared_ptr<rt::Bitmap> photoColorBmp, photoGrayBmp;
};

class SelectWakuBaseMC : public rt::MovieClip {
public:
    inline static const std::string kaihoColor = "#c82c20";
    inline static const std::string mikaihoColor = "#bf9976";
    inline static const std::string BLANK_DATE = "99999999";
    static constexpr int DIGIT_BLANK_FRAME = 11;

    void changeSamune(int stageNo);
    void play_loop();
    void startKaiho();
    [[nodiscard]] int getIsPerformance() const { return kaihoFlg; }
    void animStop();
    void popOpen();
    void popClose();
    void setUnusable();
    [[nodiscard]] int getUseFlg() const { return useFlg; }
    [[nodiscard]] int getStageNo() const { return stageNo; }
    void _remove();

    // Read by tests and the screenshots' checks.
    [[nodiscard]] const std::string& labelColor() const { return labelColor_; }
    [[nodiscard]] rt::ContainerPtr part(std::string_view name) const;

protected:
    explicit SelectWakuBaseMC(int slot);

private:
    void ini();
    void showName(const std::string& tag, int stageNo);
    void showDate(const std::string& date);

    int stageNo = 0;
    std::string stageTag, stageDate;
    int useFlg = 1;
    int kaihoFlg = 0;
    std::string labelColor_;

    rt::ClipPtr _dialogMC, _samuneAnimMC, _stageDateMC, _clearMarkMC, _newMarkMC, _collectionGetMark, _stageHaikeiMC,
        _grayHaikeiMC;
    std::shared_ptr<SelectHakoMC> _samuneMC;
    rt::ContainerPtr _stageNameMC;
    std::shared_ptr<rt::TextField> _stageNoTxt;
};

// The four slots differ only in their timelines (symbols SelectWakuAnim1 to 4).
class SelectWakuAnim1MC : public SelectWakuBaseMC {
public:
    SelectWakuAnim1MC() : SelectWakuBaseMC(1) {}
};
class SelectWakuAnim2MC : public SelectWakuBaseMC {
public:
    SelectWakuAnim2MC() : SelectWakuBaseMC(2) {}
};
class SelectWakuAnim3MC : public SelectWakuBaseMC {
public:
    SelectWakuAnim3MC() : SelectWakuBaseMC(3) {}
};
class SelectWakuAnim4MC : public SelectWakuBaseMC {
public:
    SelectWakuAnim4MC() : SelectWakuBaseMC(4) {}
};

// A page dot: frame 1 another page, frame 2 the page shown.
class SelectPageDotMC : public rt::MovieClip {
public:
    SelectPageDotMC();
};
