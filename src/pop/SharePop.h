#pragma once
// The share dialog and the official-account invitation, opened from the title, the side
// menu and the result. While either is up the screen's rectangle ad is closed;
// closeAdFlg tells the result when the dialog has finished closing.
#include "pop/BasePop.h"
#include "runtime/BitmapData.h"
#include "runtime/Text.h"

// What the two share: a close button, the ad closed while open, and closeAdFlg once closed.
class AdPausingPop : public BasePop {
public:
    void popOpen();
    void play_loop() override;
    int closeAdFlg = 0;

protected:
    explicit AdPausingPop(const std::string& symbolName);
    // Any button but close.
    virtual void onButton(int code) = 0;
};

class SharePop : public AdPausingPop {
public:
    static constexpr int BUTTON_SHARE = 100;
    inline static const std::string TYPE_MAIN = "MAIN";
    inline static const std::string TYPE_PHOTO = "PHOTO";

    SharePop();
    void changeMainContents(int stageNo = 0);
    void _remove() override;
    [[nodiscard]] const std::string& getShareStr() const { return shareStr; }

private:
    void onButton(int code) override;

    std::string shareType, shareStr;
    std::shared_ptr<rt::Bitmap> shareBmp;
    rt::ContainerPtr _shareBtn, _episodeTagMC, _shareHaikeiMC, _shareMC, _photoMC;
    rt::TextFieldPtr _shareTxt, _episodeTxt;
};

class LineAtPop : public AdPausingPop {
public:
    static constexpr int BUTTON_ADD = 100;
    LineAtPop();

private:
    void onButton(int code) override;
};
