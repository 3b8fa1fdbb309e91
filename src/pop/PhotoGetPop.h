#pragma once
// The photo-taken popup of the field. A camera shutter shuts over the screen with a
// click, the fresh print shows tilted on a dimmed backdrop, the shutter opens, the
// backdrop darkens, the logo drops in while the print slides into place, then the ad
// frame and a typed comment naming the photo, the share button and, half a second
// later, the close button. Share hands the share text and the photo to the share
// sheet as often as the player likes; close hands control back to the field.
//
// It plays no opening of its own, so getIsStat stays 0: the field follows it through
// its end callback. It is built once per field visit and reset after every close.
#include <functional>
#include <memory>
#include <string>

#include "lib/MyMove.h"
#include "pop/BasePop.h"
#include "runtime/Text.h"

class PhotoMC;
class TextWrite;

// Two halves that shut from above and below, click, and open again.
class ShutterMC : public rt::MovieClip {
public:
    static constexpr double CLOSED_1 = 0, CLOSED_2 = 1420;
    static constexpr double speed = 0.4;
    static constexpr double HIDE_Y = -718;  // the upper half past this: the shutter is open

    ShutterMC();
    void setCallBackFunction(std::function<void()> fn) { callBackFunc = std::move(fn); }
    void startShutter();
    void iniShutter();
    void play_loop();
    [[nodiscard]] int getMoveFlg() const { return moveFlg; }
    void _remove();

    [[nodiscard]] const rt::ContainerPtr& upper() const { return _shutter1MC; }
    [[nodiscard]] const rt::ContainerPtr& lower() const { return _shutter2MC; }

private:
    rt::ContainerPtr _shutter1MC, _shutter2MC;
    double height1 = 0, height2 = 0;
    int moveFlg = 0;
    double tagetValue1 = 0, tagetValue2 = 0;
    std::function<void()> callBackFunc;
};

class PhotoGetPop : public BasePop {
public:
    enum {
        PART_END = 0,
        PART_TAIKI = 1,
        PART_SHUTTER_ANIM = 2,
        PART_FADE_IN = 3,
        PART_DECISION = 4,
        PART_DECISION_MOVE = 5,
        PART_OTHER_DISP_DELAY = 6,
        PART_TEXT_LOOP = 7,
        PART_BUTTON_DISP_DELAY = 8,
    };
    static constexpr int BUTTON_SHARE = 100;
    static constexpr double LOGO_START_Y = -250, PHOTO_START_Y = 540;

    PhotoGetPop();
    ~PhotoGetPop() override;
    void setStartAnim(int stageNo);
    void play_loop() override;
    void callBackShutterClosed();
    void _remove() override;

    // --- what the field and tests read
    [[nodiscard]] int getPopPartFlg() const { return popPartFlg; }
    [[nodiscard]] const std::string& getShareStr() const { return shareStr; }
    [[nodiscard]] const std::string& getWriteStr() const { return writeStr; }
    [[nodiscard]] const std::shared_ptr<ShutterMC>& shutter() const { return _shutterMC; }
    [[nodiscard]] const std::shared_ptr<PhotoMC>& photo() const { return _photoMC; }
    [[nodiscard]] rt::DisplayPtr part(std::string_view name) const;
    // The share text of an episode.
    static std::string shareText(int stageNo, const std::string& photoName);

private:
    void makeContents();
    void iniPop();
    void act(int code);

    int popPartFlg = PART_END;
    int delayCnt = 0;
    int stageNo = 0;
    double fps = 30;
    std::string stageTag, photoName, photoDate, writeStr, shareStr;
    double logoEndPosX = 0, logoEndPosY = 0, photoEndPosX = 0, photoEndPosY = 0;
    MyMove logoMove, photoMove;
    std::unique_ptr<TextWrite> textWrite;
    rt::DisplayPtr _haikeiMC, _logoMC, _adMC, _adWakuMC;
    rt::ContainerPtr _shareBtn;
    rt::TextFieldPtr _getCommentTxt;
    std::shared_ptr<PhotoMC> _photoMC;
    std::shared_ptr<ShutterMC> _shutterMC;
};
