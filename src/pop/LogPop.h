#pragma once
// The conversation log of a scene: every line shown so far under its speaker's name in the
// speaker's colour, narration in the emphasis colour, separators between sections. The
// text is put into the field only at an opening after new lines, and each opening shows
// the newest lines. It scrolls by dragging, with an indicator.
#include <memory>

#include "pop/BasePop.h"
#include "runtime/Text.h"

class MyScroll;

class LogPop : public BasePop {
public:
    inline static const std::string EMPHASIS = "#F3E88B";

    LogPop();
    ~LogPop() override;
    void initLogTxt(int stageNo, int section);
    void pushLogTxt(const std::string& name, const std::string& line, bool plain = false);
    void popOpen();
    void popFooterClose() override;
    void play_loop() override;
    void _remove() override;

    [[nodiscard]] const std::string& getLogTxt() const { return logTxt; }
    [[nodiscard]] MyScroll* scroller() const { return scroll.get(); }
    [[nodiscard]] const rt::ContainerPtr& container() const { return _logContainerMC; }

private:
    std::string stageTag, logTxt;
    int addLogFlg = 0;
    double defaultWidth = 0, defaultHeight = 0;
    rt::ContainerPtr _logContainerMC, _logBallMC, _logBarMC;
    rt::DisplayPtr _logMaskMC;
    rt::TextFieldPtr _logTxt;
    std::unique_ptr<MyScroll> scroll;
};
