#pragma once
// The field's talk window and the player of its rows. A talk or the closing scene is a
// block of rows [stage direction, speaker, speech]; the window shows one row at a time
// through the typewriter and advances on a tap. A row's direction may carry flags
// (next quest step, large text, warps barred or allowed, a word put in, the transport
// tag pulled) and one action (figures in and out, items, the mission step, a forced
// warp, the clear, facings, the episode's own act, a two-way choice, the tag pushed, a
// sound, a pause), which calls the episode script or sets a flag the scene reads at the
// talk's end.
//
// The player owns nothing of the scene: it reaches the header, the log, the item slots
// and the scene's state through the hooks it is given.

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Text.h"

class FieldScript;
class TextWrite;
namespace rowcmd {
struct Read;
}

class DialoguePlayer {
public:
    using Row = std::vector<std::string>;  // command, speaker, speech

    inline static const std::string kyotyoColorStr = "#F3E88B";
    static constexpr double defaultTextFontSpeed = 1.2;
    static constexpr double largeTextFontSpeed = 1.8;
    static constexpr int largeTextFontSize = 38;
    inline static const std::string COLOR_SEARCH_STR = "$";
    inline static const std::string CONVERT_TARGET_STR = "XXX";
    inline static const std::string CONVERT_ITEM_STR = "X";
    inline static const std::string NO_WARP_STR = "STAY";
    inline static const std::string NEXT_QUEST_STR = "NEXTQUEST";
    inline static const std::string WARPOK = "WARPOK";
    inline static const std::string WARPNG = "WARPNG";
    inline static const std::string TEXT_LARGE_STR = "LARGE";

    // What the player needs of its scene.
    struct Hooks {
        std::function<int()> stageStat;
        std::function<void(int)> changeStageStat;
        std::function<std::vector<Row>(const std::string& tag)> episodeRows;
        std::function<std::vector<Row>(const std::string& tag)> baseRows;
        // Whether the tables hold the tag; the row lookups answer a missed tag with the
        // rows under the header. Unset: every tag counts as found.
        std::function<bool(const std::string& tag)> talkFound;
        std::function<int(const std::string& name)> plateColor;  // name-plate frame of a speaker
        std::function<void(const std::string&)> playSE;
        std::function<void(const std::string& name, const std::string& text, bool plain)> log;
        std::function<void(bool active)> setChromeActive;  // header and footer buttons
        std::function<void()> hideMiniPad;
        std::function<void()> pullTransportTag;
        std::function<void()> nextQuest;
        std::function<void(int item)> removeItemSlot;
        std::function<void()> talkEnded;      // the end of a block played by setTalk
        std::function<void()> scenarioEnded;  // the end of the closing scene
    };

    // The episode: its tag, its cast names (index 1..10, "ー" for none) and the frame rate.
    struct Episode {
        std::string stageTag;
        std::array<std::string, 11> castNames;
        int fps = 24;
    };

    DialoguePlayer(Hooks hooks, Episode episode);
    ~DialoguePlayer();
    DialoguePlayer(const DialoguePlayer&) = delete;
    DialoguePlayer& operator=(const DialoguePlayer&) = delete;

    // Binds the window's parts and makes the typewriter on its speech field.
    void bind(const rt::ContainerPtr& kaiwaWindow);
    void setScript(FieldScript* script) { script_ = script; }

    // --- playing
    void setTalk(const std::string& tag);
    void setScenario(int n);
    void textLoop();
    // A stored tap on the window, taken by the scene's frame.
    void onWindowTap();
    // The scene's touch codes while the choice buttons are shown: 1 down, 2 move, 3 up.
    void selectTouch(int code, rt::Point stagePoint);
    void _remove();

    // --- the steps of one row, in the order the player runs them
    void changeKaiwaWindow(bool visible);
    void textWriteStart();
    void changeCharWay(std::string command);
    void nextTalk();
    void kaiwaEnd();

    // --- flags the rows set, read by the scene
    int questReadyFlg = 0;
    int pushTagFlg = 0;
    int warpNgFlg = 0;
    std::string warpKyoseiStr;
    int clearFlg = 0;
    int selectFlg = 0;

    // --- what the scene and tests read
    [[nodiscard]] const std::string& getPlayScenarioTag() const { return playScenarioTag; }
    [[nodiscard]] bool isTextDelayPending() const { return textStartDelayMax > 0; }
    [[nodiscard]] int textDelay() const { return textStartDelayMax; }
    [[nodiscard]] int rowIndex() const { return scenarioIndex; }
    [[nodiscard]] bool isTyping() const;
    [[nodiscard]] const rt::ContainerPtr& window() const { return _kaiwaWindowMC; }
    [[nodiscard]] const rt::DisplayPtr& hitArea() const { return _hitAreaMC; }
    [[nodiscard]] const rt::TextFieldPtr& quoteText() const { return _quoteTxt; }
    [[nodiscard]] const rt::TextFieldPtr& nameText() const { return _nameTxt; }
    [[nodiscard]] const rt::ClipPtr& namePlate() const { return _nameMC; }
    [[nodiscard]] const rt::ClipPtr& nextMark() const { return _nextMC; }
    [[nodiscard]] const rt::ClipPtr& selectButton(int n) const { return n == 1 ? _select1Btn : _select2Btn; }
    [[nodiscard]] int fontSize() const { return fontSize_; }

    // The whole number a command spells once the given words are taken out of it.
    static int spelledNumber(std::string command, std::initializer_list<std::string_view> words);

private:
    void start(const std::string& tag, std::vector<Row> rows, int delay, bool visible);
    void runAction(const rowcmd::Read& row);
    void delayText(int frames, bool hideWindow);
    void startNowUnlessDelayed();
    void showChoice(const std::string& speech);
    void pickSpeaker();
    void setNext(bool shown);
    void pushLogTxt(const std::string& name, const std::string& speech);
    [[nodiscard]] bool figureAnimating() const;
    [[nodiscard]] int state() const { return hooks_.stageStat ? hooks_.stageStat() : 0; }
    void play(const std::string& se) const;

    Hooks hooks_;
    Episode episode_;
    FieldScript* script_ = nullptr;  // owned by the scene, which outlives the player's use of it

    rt::ContainerPtr _kaiwaWindowMC;
    rt::DisplayPtr _hitAreaMC;
    rt::ClipPtr _nameMC, _nextMC, _select1Btn, _select2Btn;
    rt::TextFieldPtr _nameTxt, _quoteTxt;
    rt::Point homePos_;
    std::unique_ptr<TextWrite> textWrite;
    int defaultTextFontSize = 28;
    int fontSize_ = 28;

    std::vector<Row> scenarioDataArr;
    int scenarioIndex = 0;
    int scenarioLength = 0;
    std::string playScenarioTag;
    bool ngLogFlg = false;
    std::string talkName;
    int textStartDelayMax = 0;
    int textStartDelayCnt = 0;
    std::string lateSEName;
    std::string lateCharWay;
    int touchSelectBtnNo = 0;
    std::string logSpeech_;
    std::string displayName_;
    bool ended_ = false;  // the block in hand ended while its row was prepared
};
