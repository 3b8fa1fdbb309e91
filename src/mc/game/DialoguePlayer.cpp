/*
 * Plays a block of dialogue rows in a window. setTalk() and setScenario() load the rows through
 * start(); changeKaiwaWindow() prepares a row's text, and runAction() carries out its command and
 * either starts the typing or sets a wait. textLoop(), called once per frame, counts that wait
 * down and types. nextTalk() completes the text or moves on, and kaiwaEnd() closes the window and
 * reports to the host by the current step. selectFlg steers choices: 1 after the question row, 2
 * while the buttons wait for an answer.
 */
#include "mc/game/DialoguePlayer.h"

#include <cmath>

#include "common/TextWrite.h"
#include "corvex/core/Log.h"
#include "game/EpisodeSpec.h"
#include "game/FieldScript.h"
#include "lib/Tutility.h"
#include "mc/game/FieldSteps.h"
#include "mc/game/RowCommands.h"
#include "runtime/Runtime.h"

namespace {

bool contains(const std::string& s, std::string_view w) { return s.find(w) != std::string::npos; }

// Takes the first occurrence of `w` out of `s`; true when there was one.
bool eraseFirst(std::string& s, std::string_view w) {
    const auto at = s.find(w);
    if (at == std::string::npos) return false;
    s.erase(at, w.size());
    return true;
}

std::string cellText(const DialoguePlayer::Row& row, std::size_t i) {
    if (i >= row.size()) return "";
    return row[i];
}

std::string withoutDigits(const std::string& s) {
    std::string out;
    // Works byte by byte: in UTF-8 the bytes of a multi-byte character lie outside the ASCII
    // range, so only plain digits are dropped.
    for (char c : s)
        if (c < '0' || c > '9') out += c;
    return out;
}

// Speakers who are the shopkeeper: they pick the player's figure.
bool isKeeper(const std::string& name) { return name == "店主" || name == "幼い少年"; }
// Voices with no figure: the narration, a girl heard through a wall, a telephone.
bool isUnseen(const std::string& name) { return name == "none" || name == "音楽室の少女" || name == "公衆電話"; }

}  // namespace

DialoguePlayer::DialoguePlayer(Hooks hooks, Episode episode) : hooks_(std::move(hooks)), episode_(std::move(episode)) {}

DialoguePlayer::~DialoguePlayer() = default;

void DialoguePlayer::bind(const rt::ContainerPtr& kaiwaWindow) {
    _kaiwaWindowMC = kaiwaWindow;
    // Without a window textWrite stays null, and changeKaiwaWindow() and textLoop() then do no
    // text work.
    if (!_kaiwaWindowMC) return;
    // Remembered because kaiwaEnd() pushes the window aside; changeKaiwaWindow() puts it back here
    // for each row.
    homePos_ = {_kaiwaWindowMC->x(), _kaiwaWindowMC->y()};
    _nameMC = _kaiwaWindowMC->child<rt::MovieClip>("_nameMC");
    if (_nameMC) _nameTxt = _nameMC->child<rt::TextField>("_nameTxt");
    _quoteTxt = _kaiwaWindowMC->child<rt::TextField>("_quoteTxt");
    _nextMC = _kaiwaWindowMC->child<rt::MovieClip>("_nextMC");
    _hitAreaMC = _kaiwaWindowMC->childByName("_hitAreaMC");
    _select1Btn = _kaiwaWindowMC->child<rt::MovieClip>("_select1Btn");
    _select2Btn = _kaiwaWindowMC->child<rt::MovieClip>("_select2Btn");
    if (_quoteTxt) {
        // The text and the next marker take no touches, so they cannot cover the hit area.
        _quoteTxt->setMouseEnabled(false);
        defaultTextFontSize = static_cast<int>(std::lround(_quoteTxt->defaultFormat().size));
        fontSize_ = defaultTextFontSize;
        textWrite = std::make_unique<TextWrite>(_quoteTxt, episode_.fps);
        textWrite->setWriteSpeed(static_cast<int>(defaultTextFontSpeed));
        textWrite->clearText();
    }
    if (_nextMC) _nextMC->setMouseEnabled(false);
}

// --- starting a block

void DialoguePlayer::setTalk(const std::string& tag) {
    // Playing the same tag twice in a row keeps the second run out of the log. The test must come
    // before playScenarioTag is overwritten; kaiwaEnd() lifts the block again.
    ngLogFlg = tag == playScenarioTag;
    playScenarioTag = tag;
    // The step is changed before the rows start, since runAction(), pickSpeaker() and kaiwaEnd()
    // all branch on it.
    if (hooks_.changeStageStat) hooks_.changeStageStat(FieldSteps::STEP_TALK);
    // The two row hooks are called without a test and must be set; the other hooks are optional.
    auto rows = contains(tag, "base") ? hooks_.baseRows(tag) : hooks_.episodeRows(tag);
    // A mistyped tag would play whatever block stands under the header; it plays nothing.
    if (hooks_.talkFound && !hooks_.talkFound(tag)) {
        Log::logWarning("DialoguePlayer", "setTalk() @ 会話タグが見つかりません: " + tag);
        rows.clear();
    }
    start(tag, std::move(rows), 0, true);
    // An empty block has already been closed inside start(), and so has one whose first row ends
    // it; no turn may follow then.
    if (ended_) return;
    // An episode may turn the player toward what a talk is about, after its first row.
    if (const EpisodeSpec* s = fieldSpecOf(episode_.stageTag); s && script_)
        for (const TalkTurn& t : s->talkTurns)
            if (t.talk == tag) script_->changeWay(t.way);
}

void DialoguePlayer::setScenario(int n) {
    const std::string tag = "scenario_" + std::to_string(n);
    playScenarioTag = tag;
    if (hooks_.changeStageStat) hooks_.changeStageStat(FieldSteps::scenarioStep(n));
    if (script_) script_->changeTutorialYajirushiVisible(false);
    // A delay of fps frames holds the text back for one second with the window hidden. A first row
    // whose command has its own wait replaces that delay.
    start(tag, hooks_.episodeRows(tag), episode_.fps, false);
}

void DialoguePlayer::start(const std::string& tag, std::vector<Row> rows, int delay, bool visible) {
    scenarioDataArr = std::move(rows);
    scenarioIndex = 0;
    scenarioLength = static_cast<int>(scenarioDataArr.size());
    textStartDelayMax = delay;
    textStartDelayCnt = 0;
    // Cleared before the first row is prepared, because that row may set it again through
    // kaiwaEnd().
    ended_ = false;
    // The chrome goes quiet before the first row, which may already end the block.
    if (hooks_.hideMiniPad) hooks_.hideMiniPad();
    if (hooks_.setChromeActive) hooks_.setChromeActive(false);
    if (scenarioLength == 0) {
        Log::logWarning("DialoguePlayer", "start() @ 会話がありません: " + tag);
        // Even an empty block goes through the normal end, so the chrome comes back and the host
        // hears that the talk is over.
        kaiwaEnd();
        return;
    }
    changeKaiwaWindow(visible);
}

// --- one row

void DialoguePlayer::changeKaiwaWindow(bool visible) {
    if (!textWrite || scenarioIndex >= scenarioLength) return;
    // While a choice is due the question stays on screen above its answers.
    if (selectFlg == 0) textWrite->clearText();
    // Speed and size go back to the defaults for each row, so a Large row does not affect the next
    // one.
    textWrite->setWriteSpeed(static_cast<int>(defaultTextFontSpeed));
    textWrite->setFontSize(defaultTextFontSize);
    fontSize_ = defaultTextFontSize;

    const Row& row = scenarioDataArr[static_cast<std::size_t>(scenarioIndex)];
    // A row holds the command in cell 0, the speaker in cell 1 and the speech in cell 2; missing
    // cells read as empty. talkName keeps its digits for the cast lookup, while the plate and the
    // log get the name without them.
    talkName = cellText(row, 1);
    std::string command = cellText(row, 0);
    displayName_ = withoutDigits(talkName);
    std::string speech = cellText(row, 2);
    if (speech == "+") speech.clear();
    // Only the first "##" becomes a line break.
    if (const auto br = speech.find("##"); br != std::string::npos) speech.replace(br, 2, "\n");

    if (_kaiwaWindowMC) {
        _kaiwaWindowMC->setVisible(visible);
        _kaiwaWindowMC->setPosition(homePos_.x, homePos_.y);
    }
    if (_nameMC && hooks_.plateColor) _nameMC->gotoAndStop(hooks_.plateColor(displayName_));

    // The row after a Select command carries answers, not speech, so its command cell is not
    // carried out.
    if (selectFlg > 0) {
        showChoice(speech);
        return;
    }
    if (_nameMC) _nameMC->setVisible(talkName != "none" && talkName != "+" && !talkName.empty());

    // Flags: each takes its word out of the command.
    const rowcmd::Read read = rowcmd::read(command, rowcmd::Player::Field);
    if (read.has(rowcmd::Flag::NextQuest)) questReadyFlg = 1;
    if (read.has(rowcmd::Flag::Large)) {
        textWrite->setFontSize(largeTextFontSize);
        textWrite->setWriteSpeed(static_cast<int>(largeTextFontSpeed));
        fontSize_ = largeTextFontSize;
    }
    if (read.has(rowcmd::Flag::WarpNg)) warpNgFlg = 1;
    if (read.has(rowcmd::Flag::WarpOk)) warpNgFlg = 0;
    // Replaced before logSpeech_ is taken, so the log shows the converted word too. Only the first
    // marker is replaced.
    if (const auto at = speech.find(CONVERT_TARGET_STR); at != std::string::npos && script_)
        speech.replace(at, CONVERT_TARGET_STR.size(), script_->getConvertWord());
    if (read.has(rowcmd::Flag::PullTag) && hooks_.pullTransportTag) hooks_.pullTransportTag();
    logSpeech_ = speech;

    // Emphasis: the text between each pair of "$" in its own colour.
    bool coloured = false;
    // In "a $b$ c $d" the word b is coloured; the last "$" has no partner and ends the loop. The
    // words are passed without their marks because the marks are erased from the speech before it
    // is added.
    for (std::size_t open = speech.find('$'); open != std::string::npos;) {
        const auto close = speech.find('$', open + 1);
        if (close == std::string::npos) break;
        const std::string word = speech.substr(open + 1, close - open - 1);
        if (!word.empty()) {
            textWrite->setColor(word, kyotyoColorStr);
            coloured = true;
        }
        open = speech.find('$', close + 1);
    }
    std::erase(speech, '$');
    textWrite->addText(speech);
    if (coloured) textWrite->clearColor();
    if (_nameTxt) {
        _nameTxt->setText(displayName_);
        Tutility::fitTextWidth(*_nameTxt);
    }

    const std::size_t index = static_cast<std::size_t>(scenarioIndex);
    runAction(read);
    // The command may have closed the block or led to another row, and the marker must then be
    // left alone.
    if (ended_ || scenarioIndex != static_cast<int>(index)) return;
    // Typing is only about to begin; textLoop() shows the marker once the text is complete.
    setNext(false);
}

void DialoguePlayer::runAction(const rowcmd::Read& row) {
    // Read once up front: in section 2 the figures are driven by a separate set of script calls.
    const bool section2 = state() == FieldSteps::STEP_SCENARIO_2;
    const bool fromTalk = true;
    auto logRow = [this] { pushLogTxt(displayName_, logSpeech_); };
    // The wait the table gives the command, or the text at once.
    auto thenWait = [&] {
        if (const auto w = row.wait(rowcmd::Player::Field, episode_.fps))
            delayText(*w, true);
        else
            startNowUnlessDelayed();
    };
    // A row without a command is plain speech and waits only if the block itself began with a
    // delay.
    if (!row.command) {
        logRow();
        startNowUnlessDelayed();
        return;
    }
    using rowcmd::Op;
    switch (row.op()) {
        case Op::CharExit:
        case Op::CharEnter: {
            const bool exit = row.op() == Op::CharExit;
            // Kept until the wait is over; textLoop() plays it together with the start of the
            // text.
            if (!row.lateSound.empty()) lateSEName = row.lateSound;
            if (script_) {
                if (exit)
                    section2 ? script_->charExitSection2(row.number) : script_->charExitNazotoki(row.number);
                else
                    section2 ? script_->charEnterSection2(row.number) : script_->charEnterNazotoki(row.number);
            }
            // No taps while the figure walks; textLoop() opens the area again when the wait ends.
            if (_hitAreaMC) _hitAreaMC->setMouseEnabled(false);
            play("SE_SITTING");
            logRow();
            thenWait();
            return;
        }
        case Op::GetItem: {
            // A converted row takes the item number from the script instead of from its own
            // command.
            const int n = row.converted && script_ ? spelledNumber(script_->getConvertItemNo(), {}) : row.number;
            if (script_) script_->getItem(n, fromTalk);
            break;
        }
        case Op::UpdItem:
            // The number packs two digits: 34 calls updateItem() with 3 and 4.
            if (script_) script_->updateItem(row.number / 10, row.number % 10, fromTalk);
            break;
        case Op::UseItem: {
            const std::string digits = row.converted && script_ ? script_->getConvertItemNo() : row.args;
            // Each digit is an item of its own: "25" uses items 2 and 5 and clears both slots. A 0
            // or any other character is skipped.
            for (char c : digits) {
                if (c < '1' || c > '9') continue;
                if (script_) script_->useItem(c - '0', fromTalk);
                if (hooks_.removeItemSlot) hooks_.removeItemSlot(c - '0');
            }
            break;
        }
        case Op::MissionStep:
            if (script_) script_->changemissionStep(row.number);
            break;
        case Op::Warp:
            // Stored before kaiwaEnd(), so the destination is known when the end is reported. Like
            // Clear, this command returns before the row is logged.
            warpKyoseiStr = row.args;
            textWrite->clearText();
            kaiwaEnd();
            return;
        case Op::Clear:
            textWrite->clearText();
            // Set before kaiwaEnd() for the same reason as the warp destination.
            clearFlg = 1;
            kaiwaEnd();
            return;
        case Op::Change:
            logRow();
            // The variant turns the figures when the text starts after the wait, the plain form at
            // once.
            if (row.variant)
                lateCharWay = row.args;
            else
                changeCharWay(row.args);
            thenWait();
            return;
        case Op::OriginAct:
            if (script_) script_->originAct();
            break;
        case Op::Select:
            // This row still types its speech as the question; the answers come with the next row.
            selectFlg = 1;
            break;
        case Op::PushTag:
            pushTagFlg = 1;
            break;
        case Op::PlaySE:
            play(row.args);
            break;
        default:
            break;
    }
    logRow();
    thenWait();
}

// Takes out the first occurrence of each given word, then joins all digits that are left: "a1b2"
// gives 12. Without a digit the result is 0.
int DialoguePlayer::spelledNumber(std::string command, std::initializer_list<std::string_view> words) {
    for (auto w : words) eraseFirst(command, w);
    int n = 0;
    bool any = false;
    for (char c : command) {
        if (c < '0' || c > '9') continue;
        // Keeps the sum inside int: from 100,000,000 one more digit gives at most 1,000,000,009,
        // and then the loop stops.
        if (n > 100'000'000) break;
        n = n * 10 + (c - '0');
        any = true;
    }
    return any ? n : 0;
}

void DialoguePlayer::delayText(int frames, bool hideWindow) {
    // At least 1, because 0 stands for no delay and the text would never be started by textLoop().
    textStartDelayMax = std::max(frames, 1);
    textStartDelayCnt = 0;
    if (hideWindow && _kaiwaWindowMC) _kaiwaWindowMC->setVisible(false);
}

void DialoguePlayer::startNowUnlessDelayed() {
    // With a delay pending the start is left to textLoop(), which calls textWriteStart() when the
    // count is full.
    if (textStartDelayMax == 0) textWriteStart();
}

void DialoguePlayer::showChoice(const std::string& speech) {
    if (_hitAreaMC) _hitAreaMC->setMouseEnabled(false);
    // "Yes@No" gives the answers "Yes" and "No". Without "@" the whole speech is the first answer,
    // since substr() with npos runs to the end.
    const auto at = speech.find('@');
    const std::string first = speech.substr(0, at);
    const std::string second = at == std::string::npos ? "" : speech.substr(at + 1);
    int shown = 0;
    for (auto [btn, text] : {std::pair{_select1Btn, first}, std::pair{_select2Btn, second}}) {
        if (!btn) continue;
        if (auto face = btn->child<rt::MovieClip>("_btnMC")) {
            face->gotoAndStop(1);
            if (auto t = face->child<rt::TextField>("_selectText")) t->setText(text);
        }
        btn->gotoAndPlay("SELECT_START");
        ++shown;
    }
    play("SE_CHOICE");
    // From here onWindowTap() ignores taps and selectTouch() accepts them.
    selectFlg = 2;
    if (_nextMC) {
        _nextMC->setVisible(false);
        _nextMC->stop();
    }
    // Without both buttons there is nothing to choose with, and the talk would hold for
    // ever. A speech without "@" still offers its choice, the second answer empty.
    if (shown < 2) {
        Log::logWarning("DialoguePlayer", "showChoice() @ 選択肢のボタンがありません: " + speech);
        // Reset before nextTalk(), or the next row would be read as answers again.
        selectFlg = 0;
        for (const auto& b : {_select1Btn, _select2Btn})
            if (b) b->gotoAndStop(1);
        if (_hitAreaMC) _hitAreaMC->setMouseEnabled(true);
        nextTalk();
    }
}

// --- typing

void DialoguePlayer::textWriteStart() {
    if (textWrite) textWrite->writeStart();
    pickSpeaker();
}

void DialoguePlayer::pickSpeaker() {
    if (!script_) return;
    const int st = state();
    // In other steps nobody is picked and no speech animation starts.
    if (st != FieldSteps::STEP_TALK && st != FieldSteps::STEP_SCENARIO_2) return;
    const bool section2 = st == FieldSteps::STEP_SCENARIO_2;
    int pick = -1;
    if (isKeeper(talkName)) {
        pick = 0;
    } else {
        // The names sit at index 1 to 10, so castNames needs at least 11 entries. The first match
        // ends the search even when that figure is beyond getCharNum(); nobody new is picked then.
        for (int k = 1; k <= 10; ++k) {
            const std::string& name = episode_.castNames[static_cast<std::size_t>(k)];
            if (name.empty() || name == "ー" || name != talkName) continue;
            if (k <= script_->getCharNum()) pick = k;
            break;
        }
    }
    if (pick >= 0) {
        section2 ? script_->changeSection2Target(pick) : script_->changeTarget(pick);
    } else if (!section2 && isUnseen(talkName)) {
        script_->clearTalkingNpc();
    }
    // A name that matches nothing leaves the earlier speaker in place, who is animated again.
    if (script_->hasTalkingNpc()) {
        script_->setCharAnim();
        play("SE_FUKIDASHI");
    }
}

void DialoguePlayer::textLoop() {
    // A moving figure holds up everything, the wait as well as the typing.
    if (figureAnimating()) return;
    if (textStartDelayMax > 0) {
        if (++textStartDelayCnt < textStartDelayMax) return;
        if (_kaiwaWindowMC) _kaiwaWindowMC->setVisible(true);
        if (_hitAreaMC) _hitAreaMC->setMouseEnabled(true);
        // Cleared before the text starts, so that taps count again and the next call goes on to
        // typing.
        textStartDelayMax = 0;
        textStartDelayCnt = 0;
        textWriteStart();
        // exchange() empties the stored value as it is used, so a late sound or turn happens once.
        if (!lateSEName.empty()) play(std::exchange(lateSEName, ""));
        if (!lateCharWay.empty()) changeCharWay(std::exchange(lateCharWay, ""));
        return;
    }
    if (!textWrite) return;
    textWrite->writeLoop();
    setNext(!textWrite->isStart() && _kaiwaWindowMC && _kaiwaWindowMC->visible());
}

bool DialoguePlayer::isTyping() const { return textWrite && textWrite->isStart(); }

void DialoguePlayer::setNext(bool shown) {
    if (!_nextMC) return;
    // Called each frame with mostly the same value; without this test play() would be repeated on
    // a marker that already runs.
    if (_nextMC->visible() == shown && _nextMC->isPlaying() == shown) return;
    _nextMC->setVisible(shown);
    shown ? _nextMC->play() : _nextMC->stop();
}

// Reads a chain of "change", a digit and a direction letter. "change0Lchange2R" turns the player
// L, then figure 2 R. Each pass cuts out the part it has read, so the loop ends; a part without a
// digit is skipped.
void DialoguePlayer::changeCharWay(std::string command) {
    const bool section2 = state() == FieldSteps::STEP_SCENARIO_2;
    for (auto at = command.find("change"); at != std::string::npos; at = command.find("change")) {
        command.erase(at, 6);
        if (at >= command.size()) break;
        const char c = command[at];
        const std::string w = at + 1 < command.size() ? command.substr(at + 1, 1) : "";
        command.erase(at, std::min<std::size_t>(2, command.size() - at));
        if (c < '0' || c > '9' || !script_) continue;
        const int k = c - '0';
        if (k == 0)
            script_->changeWayonKaiwa(w);
        else if (section2)
            script_->changeCharSection2(k, w, 0);
        else
            script_->changeCharNazotoki(k, w);
    }
}

// --- taps

void DialoguePlayer::onWindowTap() {
    if (selectFlg >= 2) return;  // the buttons take the touch
    if (_hitAreaMC) _hitAreaMC->setMouseEnabled(true);
    // A figure's movement cannot be cut short by tapping.
    if (figureAnimating()) return;
    nextTalk();
}

void DialoguePlayer::nextTalk() {
    // A tap does one of three things: nothing during a wait, the full text at once while typing,
    // and otherwise the next row or the end of the block.
    if (textStartDelayMax > 0) return;
    if (textWrite && textWrite->isStart()) {
        if (!figureAnimating()) textWrite->textAllWrite();
        return;
    }
    if (++scenarioIndex < scenarioLength) {
        textStartDelayMax = 0;
        changeKaiwaWindow(true);
    } else {
        kaiwaEnd();
    }
}

void DialoguePlayer::selectTouch(int code, rt::Point p) {
    if (selectFlg < 2) return;
    auto on = [&](const rt::ClipPtr& b) { return b && b->getBounds(nullptr).contains(p); };
    auto face = [](const rt::ClipPtr& b, int frame) {
        if (!b) return;
        if (auto f = b->child<rt::MovieClip>("_btnMC")) f->gotoAndStop(frame);
    };
    // Worked out before the switch, so move and release both refer to the button that was pressed.
    const rt::ClipPtr held = touchSelectBtnNo == 1 ? _select1Btn : touchSelectBtnNo == 2 ? _select2Btn : nullptr;
    switch (code) {
        case 1: {
            const bool appearing =
                (_select1Btn && _select1Btn->isPlaying()) || (_select2Btn && _select2Btn->isPlaying());
            // Buttons still playing their entrance cannot be pressed.
            if (appearing) return;
            if (on(_select1Btn))
                touchSelectBtnNo = 1;
            else if (on(_select2Btn))
                touchSelectBtnNo = 2;
            if (touchSelectBtnNo > 0) face(touchSelectBtnNo == 1 ? _select1Btn : _select2Btn, 2);
            return;
        }
        case 2:
            // Sliding off drops the press for good; sliding back does not take it up again.
            if (held && !on(held)) {
                face(held, 1);
                touchSelectBtnNo = 0;
            }
            return;
        case 3: {
            const int chosen = touchSelectBtnNo;
            touchSelectBtnNo = 0;
            // The answer counts only when the finger lifts over the button it pressed.
            if (!held || !on(held)) return;
            face(held, 1);
            std::string text;
            if (auto f = held->child<rt::MovieClip>("_btnMC"))
                if (auto t = f->child<rt::TextField>("_selectText")) text = t->text();
            for (const auto& b : {_select1Btn, _select2Btn})
                if (b) b->gotoAndStop(1);
            // The script must know the answer before nextTalk() prepares the row that follows.
            if (script_) script_->setSelect(chosen);
            pushLogTxt("none", text);
            // Cleared before nextTalk(), so the following row is treated as speech.
            selectFlg = 0;
            if (_hitAreaMC) _hitAreaMC->setMouseEnabled(true);
            nextTalk();
            play("SE_BUTTON");
            return;
        }
        default:
            return;
    }
}

// --- the end of a block

void DialoguePlayer::kaiwaEnd() {
    // Set first, so that start()'s callers and changeKaiwaWindow() can tell that the block closed
    // during their own call.
    ended_ = true;
    if (_kaiwaWindowMC) {
        _kaiwaWindowMC->setX(2000);
        _kaiwaWindowMC->setVisible(false);
    }
    ngLogFlg = false;
    if (hooks_.setChromeActive) hooks_.setChromeActive(true);
    if (questReadyFlg) {
        // Taken down before the hook runs, so one NextQuest row triggers it once.
        questReadyFlg = 0;
        if (hooks_.nextQuest) hooks_.nextQuest();
    }
    // The report comes last, when the window is put away and the chrome is active again. Talks and
    // section 2 go to the host's hooks, any other step to the script.
    const int st = state();
    if (st == FieldSteps::STEP_TALK) {
        if (hooks_.talkEnded) hooks_.talkEnded();
    } else if (st == FieldSteps::STEP_SCENARIO_2) {
        if (hooks_.scenarioEnded) hooks_.scenarioEnded();
    } else if (script_) {
        script_->kaiwaEnd();
    }
}

void DialoguePlayer::pushLogTxt(const std::string& name, const std::string& speech) {
    if (ngLogFlg || !hooks_.log) return;
    hooks_.log(name, speech, false);
}

bool DialoguePlayer::figureAnimating() const {
    // Without a script nothing counts as moving, so text and taps run freely.
    return script_ && script_->getCharAnimOrderFlg() > FieldScript::ANIM_END;
}

void DialoguePlayer::play(const std::string& se) const {
    if (hooks_.playSE && !se.empty()) hooks_.playSE(se);
}

void DialoguePlayer::_remove() {
    // The writer is shut down before the text field it writes to is emptied and released.
    if (textWrite) textWrite->_remove();
    textWrite.reset();
    for (const auto& b : {_select1Btn, _select2Btn})
        if (b)
            if (auto f = b->child<rt::MovieClip>("_btnMC"))
                if (auto t = f->child<rt::TextField>("_selectText")) t->setText("");
    if (_quoteTxt) _quoteTxt->setText("");
    // The script is only referred to here; with the pointer cleared, the null tests in the other
    // methods skip it.
    script_ = nullptr;
    scenarioDataArr.clear();
    _kaiwaWindowMC.reset();
    _hitAreaMC.reset();
    _nameMC.reset();
    _nextMC.reset();
    _select1Btn.reset();
    _select2Btn.reset();
    _nameTxt.reset();
    _quoteTxt.reset();
}
