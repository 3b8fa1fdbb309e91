#pragma once
// The story scene's dialogue player: plays one block of scenario rows in the talk window,
// a row at a time. Each row's stage direction runs on the stage clip before its speech;
// the speech is typed a character a frame, with the speaker on a coloured name plate and
// every occurrence of a $-marked word in the emphasis colour. A tap completes the typing
// or moves to the next row. Every row goes to the log once, when it is shown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TextWrite.h"
#include "runtime/MovieClip.h"
#include "stage/STAGE_BASE.h"

namespace rowcmd {
struct Read;
}

struct StoryTalkEnv {
    int fps = 30;
    std::string tag;
    // The rows (direction, speaker, speech) of one block of this episode.
    std::function<std::vector<std::vector<std::string>>(const std::string& blockTag)> rows;
    // The name plate's frame for a speaker (9 unless the colour table says otherwise).
    std::function<int(const std::string& speaker)> plateColour;
    std::function<void(const std::string&)> playSE;
    std::function<void(const std::string& speaker, const std::string& text)> log;
};

class StoryTalk {
public:
    inline static const std::string kyotyoColorStr = "#F3E88B";
    inline static const std::string colorSearchStr = "$";
    inline static const std::string TEXT_LARGE_STR = "LARGE";
    static constexpr double defaultTextFontSpeed = 1.2;
    static constexpr double largeTextFontSpeed = 1.8;
    static constexpr int largeTextFontSize = 38;

    // `window` holds _nameMC (with _nameTxt), _quoteTxt, _nextMC and _hitAreaMC.
    StoryTalk(rt::ClipPtr window, StoryTalkEnv env);

    void setStage(std::shared_ptr<STAGE_BASE> stage) { stage_ = std::move(stage); }
    // Starts block "scenario_" + n; n is also the section whose figures talk.
    void setScenario(int n);
    // The per-frame text step, after the stage clip's own step.
    void play_loop();
    // A tap while no stage animation runs; false when the block has no further row.
    bool advance();
    // Hides the window and parks it off-stage at the end of a block.
    void park();
    void _remove();

    void changeKaiwaWindow(bool visible);
    void textWriteStart();
    void changeCharWay(std::string text);

    // --- what the scene and tests read
    [[nodiscard]] const rt::ClipPtr& window() const { return window_; }
    [[nodiscard]] const rt::ClipPtr& hitArea() const { return _hitAreaMC; }
    [[nodiscard]] const rt::ClipPtr& nameMC() const { return _nameMC; }
    [[nodiscard]] TextWrite& typewriter() { return *textWrite; }
    [[nodiscard]] int waitLeft() const { return textStartDelayMax > 0 ? textStartDelayMax - textStartDelayCnt : 0; }
    [[nodiscard]] int fontSize() const { return fontSize_; }
    [[nodiscard]] const std::string& getTalkName() const { return talkName; }
    [[nodiscard]] int getScenarioIndex() const { return scenarioIndex; }
    [[nodiscard]] const std::string& getPlayScenarioTag() const { return playScenarioTag; }

    // The speech as typed (marks taken out) and the words it colours.
    struct Speech {
        std::string text;
        std::vector<std::string> marked;
    };
    static Speech parseSpeech(const std::string& speech);

private:
    void runDirection(const rowcmd::Read& row, const std::string& logText);
    void startNowOrKeepWait();
    void waitThen(int frames, bool inputOff);
    [[nodiscard]] bool stageBusy() const { return stage_ && stage_->getCharAnimOrderFlg() > 0; }
    void setInput(bool on);

    rt::ClipPtr window_;
    StoryTalkEnv env_;
    rt::ClipPtr _nameMC, _nextMC, _hitAreaMC;
    rt::TextFieldPtr _nameTxt, _quoteTxt;
    std::unique_ptr<TextWrite> textWrite;
    std::shared_ptr<STAGE_BASE> stage_;

    std::vector<std::vector<std::string>> scenarioDataArr;
    int scenarioLength = 0;
    int scenarioIndex = 0;
    int sectionNo = 1;
    std::string playScenarioTag;
    int textStartDelayMax = 0, textStartDelayCnt = 0;
    std::string talkName, lateSEName, lateCharWay;
    int defaultTextFontSize = 24;
    int fontSize_ = 24;
    double homeX = 0, homeY = 0;
};
