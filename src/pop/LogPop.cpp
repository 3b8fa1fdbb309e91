/*
 * Gathers the log as one markup string and lays it into a single word-wrapped text field when the
 * popup opens. New lines only extend the string and raise addLogFlg; popOpen consumes that flag,
 * refits the field's height and has the scroller measure again. The field sits in a container that
 * a clipped window cuts to the mask's bounds, and MyScroll is stepped by play_loop while the popup
 * is open.
 */
#include "pop/LogPop.h"

#include "Main.h"
#include "Tables.h"
#include "lib/McInBmpDisposer.h"
#include "lib/MyScroll.h"
#include "lib/Pro.h"
#include "pop/PopUtil.h"

LogPop::LogPop() : BasePop("LogPop") {
    _logContainerMC = find("_logContainerMC");
    _logMaskMC = mc::findDeep(*this, "_logMaskMC");
    _logBallMC = find("_logBallMC");
    _logBarMC = find("_logBarMC");
    if (main != nullptr && main->pro && main->_tables)
        stageTag = main->_tables->getStageTag(main->pro->getStageSelectNo());
    if (!_logContainerMC) {
        _logContainerMC = std::make_shared<rt::Container>();
        addChild(_logContainerMC);
    }
    _logTxt = std::make_shared<rt::TextField>();
    _logTxt->setName("_logTxt");
    rt::TextFormat f;
    f.font = "Maruberi";
    f.size = 24;
    f.color = rt::Color::rgb(0xfff8ec);
    f.leading = 6;
    _logTxt->setDefaultFormat(f);
    _logTxt->setMultiline(true);
    _logTxt->setWordWrap(true);
    // A mask 500 wide gives lines of 480, the same width that serves when there is no mask.
    const double w = _logMaskMC ? _logMaskMC->width() - 20 : 480;
    _logTxt->setFieldSize(w, 10);
    _logTxt->setMouseEnabled(false);
    _logContainerMC->addChild(_logTxt);
    if (_logMaskMC) {
        // The window: a holder at the popup's origin, in the container's place, draws
        // only what lies inside the mask's bounds.
        auto window = std::make_shared<rt::Container>();
        window->setName("_logWindow");
        window->setClipRect(_logMaskMC->getBounds(this));
        // The index has to be read while the container is still a child of this popup, so the
        // window goes in first and takes the container afterwards.
        addChildAt(window, childIndex(_logContainerMC.get()));
        window->addChild(_logContainerMC);
    }
    defaultWidth = w;
    defaultHeight = _logMaskMC ? _logMaskMC->height() : 790;
    scroll = std::make_unique<MyScroll>(_logContainerMC, _logMaskMC);
    scroll->checkMySize();
    scroll->OrderDepth(0);
    if (_logBallMC && _logBarMC) scroll->toUseDepthMeter(_logBallMC, _logBarMC);
    scroll->_stop();
}

// Defined here because the header only declares MyScroll, and the unique_ptr needs the complete
// type to delete it.
LogPop::~LogPop() = default;

void LogPop::initLogTxt(int, int section) {
    if (section == Tables::SECTION_3) pushLogTxt("none", "STAGE CLEAR  ---------------------------", true);
    if (section == Tables::SECTION_4) pushLogTxt("none", "AFTER STORY  ---------------------------", true);
    scroll->checkMySize();
    scroll->OrderDepth(1);
}

// For the name "none" the line a$b is stored as ab, in the emphasis colour unless plain is set.
// Spoken lines keep their marks until emphasise handles them.
void LogPop::pushLogTxt(const std::string& name, const std::string& line, bool plain) {
    if (name == "none") {
        const std::string text = pop::replaceAll(line, "$", "");
        logTxt += plain ? text : "<font color='" + EMPHASIS + "'>" + text + "</font>";
    } else {
        const std::string colour =
            main != nullptr && main->_tables ? main->_tables->getColorLogByName(name, stageTag) : "#a2837c";
        logTxt += "<font color='" + colour + "'>[" + name + "]</font>\n";
        logTxt += pop::emphasise(line, EMPHASIS);
    }
    logTxt += "\n\n";
    addLogFlg = 1;
}

void LogPop::popOpen() {
    if (stat > 0) return;
    openStill();
    if (addLogFlg != 0) {
        addLogFlg = 0;
        pop::setHtml(_logTxt, logTxt);
        _logTxt->setFieldSize(defaultWidth, _logTxt->textHeight() + 8);  // the field grows with its text
        scroll->checkMySize();
    }
    // Text exactly as high as the window still counts as fitting: 790 against 790 leaves the
    // indicator hidden.
    const bool tall = _logTxt->fieldHeight() > defaultHeight;
    mc::show(_logBallMC, tall);
    mc::show(_logBarMC, tall);
    scroll->_start();
    scroll->OrderDepth(0);
}

void LogPop::popFooterClose() {
    if (isPlaying()) return;
    BasePop::popFooterClose();
    if (scroll) scroll->_stop();
}

void LogPop::play_loop() {
    if (stat == 0) return;
    takeButton();
    if (scroll) scroll->play_loop();
}

void LogPop::_remove() {
    // The scroller works on the container and the indicator, so it is shut down before they are
    // handed to the disposer.
    if (scroll) scroll->_remove();
    scroll.reset();
    if (main != nullptr && main->mcInBmpDisposer)
        for (const auto& d : {_logContainerMC, _logBarMC, _logBallMC}) main->mcInBmpDisposer->deleteDisplayObject(d);
    BasePop::_remove();
}
