/*
 * Plays a block of rows through a small state machine driven by play_loop() once a frame and
 * advance() on a tap. setScenario() loads the block, and changeKaiwaWindow() prepares the current
 * row, loads its speech into the typewriter and hands its direction to runDirection(). That either
 * starts the typing or sets a wait, which is running whenever textStartDelayMax is above 0. While
 * it runs, play_loop() only counts and advance() does nothing; when it ends, the window appears,
 * the typing starts and the late sound and turns are carried out.
 */
#include "mc/game/StoryTalk.h"

#include <cmath>

#include "Tables.h"
#include "lib/Tutility.h"
#include "mc/game/RowCommands.h"

namespace {

// `what` must not be empty, because an empty string is always found and the loop would not end.
void eraseAll(std::string& s, const std::string& what) {
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what)) s.erase(p, what.size());
}

bool has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// Takes out the first occurrence only.
void eraseFirst(std::string& s, const std::string& what) {
    if (auto p = s.find(what); p != std::string::npos) s.erase(p, what.size());
}

// Adds an empty clip under the name when the window lacks the part, so the rest of the class can
// use these parts without null tests. _nameTxt gets no such substitute and is tested before use.
rt::ClipPtr partOrEmpty(const rt::ClipPtr& window, const char* name) {
    if (auto c = window->child<rt::MovieClip>(name)) return c;
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    window->addChild(c);
    return c;
}

}  // namespace

StoryTalk::StoryTalk(rt::ClipPtr window, StoryTalkEnv env) : window_(std::move(window)), env_(std::move(env)) {
    window_->setVisible(false);
    // The window's position at construction is its home; each row puts it back there after park()
    // has moved it away.
    homeX = window_->x();
    homeY = window_->y();
    _nameMC = partOrEmpty(window_, "_nameMC");
    _nameTxt = _nameMC->child<rt::TextField>("_nameTxt");
    _quoteTxt = window_->child<rt::TextField>("_quoteTxt");
    if (!_quoteTxt) {
        _quoteTxt = std::make_shared<rt::TextField>();
        _quoteTxt->setName("_quoteTxt");
        window_->addChild(_quoteTxt);
    }
    _quoteTxt->setMouseEnabled(false);
    // The normal size comes from the field's own format, and every row without LARGE returns to
    // it.
    defaultTextFontSize = static_cast<int>(std::lround(_quoteTxt->defaultFormat().size));
    fontSize_ = defaultTextFontSize;
    _nextMC = partOrEmpty(window_, "_nextMC");
    _nextMC->setMouseEnabled(false);
    _hitAreaMC = partOrEmpty(window_, "_hitAreaMC");
    textWrite = std::make_unique<TextWrite>(_quoteTxt, env_.fps);
    textWrite->setWriteSpeed(static_cast<int>(defaultTextFontSpeed));
    textWrite->clearText();
}

void StoryTalk::setInput(bool on) { _hitAreaMC->setMouseEnabled(on); }

// The stage should be set beforehand: without one, the first row's direction moves no figure and
// shEnter() is skipped.
void StoryTalk::setScenario(int n) {
    sectionNo = n;
    playScenarioTag = Tables::TAG_SCENARIO + std::to_string(n);
    scenarioDataArr = env_.rows ? env_.rows(playScenarioTag) : decltype(scenarioDataArr){};
    scenarioLength = static_cast<int>(scenarioDataArr.size());
    scenarioIndex = 0;
    // The first text of a block is held for one second. This must be set before
    // changeKaiwaWindow(), which would otherwise start typing at once; a command with its own wait
    // replaces it.
    textStartDelayMax = env_.fps;
    textStartDelayCnt = 0;
    // A sound or turn still pending from the previous block must not go off in this one.
    lateSEName.clear();
    lateCharWay.clear();
    changeKaiwaWindow(false);
    if (n == 1 && env_.tag != "FINAL" && stage_) stage_->shEnter();
}

// Marks work in pairs: "A $B$ C" gives the text "A B C" and the marked word "B". A last mark
// without a partner is taken out of the text but marks nothing.
StoryTalk::Speech StoryTalk::parseSpeech(const std::string& speech) {
    Speech out;
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < speech.size(); ++i) {
        if (speech.compare(i, colorSearchStr.size(), colorSearchStr) != 0) continue;
        if (open == std::string::npos) {
            open = i + colorSearchStr.size();
        } else {
            out.marked.push_back(speech.substr(open, i - open));
            open = std::string::npos;
        }
    }
    out.text = speech;
    eraseAll(out.text, colorSearchStr);
    return out;
}

void StoryTalk::changeKaiwaWindow(bool visible) {
    // Reset before the end-of-block test and before the flags are read, so the large size of one
    // row does not carry over to the next.
    textWrite->clearText();
    textWrite->setWriteSpeed(static_cast<int>(defaultTextFontSpeed));
    textWrite->setFontSize(defaultTextFontSize);
    fontSize_ = defaultTextFontSize;
    if (scenarioIndex >= scenarioLength) return;

    const auto& row = scenarioDataArr[static_cast<std::size_t>(scenarioIndex)];
    // Short rows are filled in: "+" contains no command, so the row only shows its text, and the
    // speaker "none" hides the name plate.
    std::string direction = !row.empty() ? row[0] : "+";
    const std::string speaker = row.size() > 1 ? row[1] : "none";
    std::string speech = row.size() > 2 ? row[2] : "";
    if (auto p = speech.find("##"); p != std::string::npos) speech.replace(p, 2, "\n");
    // Copied after the line break is put in but before parseSpeech(), so the log receives the $
    // marks too.
    const std::string logText = speech;

    talkName = speaker;
    window_->setVisible(visible);
    window_->setPosition(homeX, homeY);
    _nameMC->gotoAndStop(env_.plateColour ? env_.plateColour(speaker) : Tables::COLOR_DEFAULT_NO);
    _nameMC->setVisible(speaker != "none");

    const rowcmd::Read read = rowcmd::read(direction, rowcmd::Player::Story);
    if (read.has(rowcmd::Flag::Large)) {
        textWrite->setWriteSpeed(static_cast<int>(largeTextFontSpeed));
        textWrite->setFontSize(largeTextFontSize);
        fontSize_ = largeTextFontSize;
    }

    const Speech parsed = parseSpeech(speech);
    for (const auto& word : parsed.marked) textWrite->setColor(word, kyotyoColorStr);
    textWrite->addText(parsed.text);
    if (!parsed.marked.empty()) textWrite->clearColor();

    if (_nameTxt) {
        _nameTxt->setText(speaker);
        Tutility::fitTextWidth(*_nameTxt);
    }
    // Must come after the text is loaded, since it may start the typing straight away. It may also
    // hide the window again for a wait, whatever `visible` asked for.
    runDirection(read, logText);
    _nextMC->setVisible(false);
}

// A wait already running here is normally the opening one from setScenario(), as advance() refuses
// to move on during a wait. It is left to finish, and play_loop() then starts the text.
void StoryTalk::startNowOrKeepWait() {
    if (textStartDelayMax == 0) textWriteStart();
}

// Replaces a running wait instead of adding to it. Input taken away here comes back only when
// play_loop() ends the wait.
void StoryTalk::waitThen(int frames, bool inputOff) {
    window_->setVisible(false);
    if (inputOff) setInput(false);
    textStartDelayMax = frames;
    textStartDelayCnt = 0;
}

void StoryTalk::runDirection(const rowcmd::Read& row, const std::string& logText) {
    const int fps = env_.fps;
    // The wait the table gives the command, or the text at once.
    auto thenWait = [&] {
        const auto w = row.wait(rowcmd::Player::Story, fps);
        if (w)
            waitThen(*w, row.command->story.inputOff);
        else
            startNowOrKeepWait();
    };
    using rowcmd::Op;
    // Has to be tested first, because op() reads through the command pointer.
    if (!row.command) {
        startNowOrKeepWait();
    } else {
        switch (row.op()) {
            case Op::CharExit:
                if (!row.lateSound.empty()) lateSEName = row.lateSound;
                thenWait();
                if (env_.tag != "SAKURAMORI" && env_.tag != "KITSUNE" && env_.playSE) env_.playSE("SE_SITTING");
                if (stage_) stage_->charExit(row.number);
                break;
            case Op::CharEnter:
                if (!row.lateSound.empty()) lateSEName = row.lateSound;
                thenWait();
                if (env_.playSE) env_.playSE("SE_SITTING");
                if (stage_) stage_->charEnter(row.number);
                break;
            case Op::ShExchange:
                thenWait();
                if (stage_ && row.args == "1")
                    stage_->shExchange1();
                else if (stage_ && row.args == "2")
                    stage_->shExchange2();
                break;
            case Op::CharExchange:
                thenWait();
                if (stage_) stage_->charExchange();
                break;
            case Op::TaitenSection1:
                thenWait();
                if (stage_) stage_->taitenSection1();
                break;
            case Op::Change:
                // A late turn is stored for play_loop() to make when the wait ends; otherwise the
                // figure turns before the text starts.
                if (row.variant)
                    lateCharWay = row.args;
                else
                    changeCharWay(row.args);
                thenWait();
                break;
            case Op::PlaySE:
                thenWait();
                // The sound plays now even if the row waits; "delay" holds back only the text, by
                // 36 frames.
                if (env_.playSE) env_.playSE(row.args);
                break;
            // Of the commands the story player knows, only Delay gets here; its wait is all it
            // does.
            default:
                thenWait();
                break;
        }
    }
    if (env_.log) env_.log(talkName, logText);
}

void StoryTalk::play_loop() {
    // Frames in which the stage is still animating are not counted, so the wait starts to run down
    // only once the figures are done. With an idle stage, "delay12" brings the window back on the
    // twelfth call.
    if (textStartDelayMax > 0 && !stageBusy()) {
        if (++textStartDelayCnt >= textStartDelayMax) {
            window_->setVisible(true);
            setInput(true);
            textWriteStart();
            textStartDelayMax = 0;
            textStartDelayCnt = 0;
            // The late sound and turns are cleared once used, so they belong to a single wait.
            if (!lateSEName.empty() && env_.playSE) env_.playSE(lateSEName);
            lateSEName.clear();
            if (!lateCharWay.empty()) changeCharWay(lateCharWay);
            lateCharWay.clear();
        }
        return;
    }
    // Catches the case where a wait is pending but the stage is busy: nothing is typed and the
    // count stands still.
    if (textStartDelayMax > 0) return;
    textWrite->writeLoop();
    const bool typing = textWrite->isStart();
    _nextMC->setVisible(!typing);
    if (typing)
        _nextMC->stop();
    else
        _nextMC->play();
}

void StoryTalk::textWriteStart() {
    textWrite->writeStart();
    if (!stage_) {
        if (env_.playSE) env_.playSE("SE_FUKIDASHI");
        return;
    }
    // In section 4 the speaker is looked up among the stage's figure names and the first match is
    // animated. A speaker who is not among them, such as "none", animates nobody.
    if (sectionNo == 4) {
        for (int k = 1; k <= STAGE_BASE::FIGURE_MAX; ++k) {
            if (stage_->getAfterCharName(k) != talkName) continue;
            switch (k) {
                case 1:
                    stage_->playChar1Anim();
                    break;
                case 2:
                    stage_->playChar2Anim();
                    break;
                case 3:
                    stage_->playChar3Anim();
                    break;
                case 4:
                    stage_->playChar4Anim();
                    break;
                default:
                    stage_->playChar5Anim();
                    break;
            }
            return;
        }
        return;
    }
    // In the other sections any speaker but 店主 animates figure 1, "none" included.
    if (talkName == "店主")
        stage_->playShAnim();
    else
        stage_->playChar1Anim();
}

// Uses up its own copy of the text one turn at a time. From "change1Rchange2L" it removes
// "change", reads "1" and "R", calls changeChar(1, "R") and removes both, which leaves "change2L"
// for the next round. Fewer than two characters after the word end the loop.
void StoryTalk::changeCharWay(std::string text) {
    while (has(text, "change")) {
        eraseFirst(text, "change");
        if (text.size() < 2) break;
        const std::string c(1, text[0]);
        const std::string w(1, text[1]);
        if (stage_) stage_->changeChar(Tables::toInt(c), w);
        eraseFirst(text, c);
        eraseFirst(text, w);
    }
}

// True means the tap was dealt with, even when it was ignored during a wait or only completed the
// typing. False comes once the index has passed the last row, and the window is then left as it is
// for the caller to park.
bool StoryTalk::advance() {
    if (textStartDelayMax > 0) return true;
    if (textWrite->isStart()) {
        textWrite->textAllWrite();
        return true;
    }
    ++scenarioIndex;
    if (scenarioIndex >= scenarioLength) return false;
    textStartDelayMax = 0;
    changeKaiwaWindow(true);
    return true;
}

void StoryTalk::park() {
    window_->setX(2000);
    window_->setVisible(false);
}

// Nothing may advance the block after this: the rows are gone while scenarioLength still counts
// them.
void StoryTalk::_remove() {
    if (textWrite) textWrite->_remove();
    stage_ = nullptr;
    scenarioDataArr.clear();
}
