#pragma once
// The base of the forty stage clips: the shop of one episode for sections 1 and 3 and its
// after-story set for section 4, with the keeper in three poses, the client and up to five
// after-story figures. The story scene drives it from the dialogue rows: who talks, who
// enters, leaves or turns, and when the keeper changes pose. The base hides and shows by
// section, plays talk animations with their sound, runs the fades of figures entering and
// leaving (a small machine: exit, enter or exchange, each side fading then holding), turns
// after-story figures, and reports while a figure animation runs so the dialogue waits.
//
// A subclass binds its placed pieces to the protected fields in _start and lays each
// section out in changeStep. Every hook skips a piece the subclass did not bind.

#include <array>
#include <functional>
#include <string>

#include "runtime/BitmapData.h"
#include "runtime/MovieClip.h"

// What a stage clip takes from the rest of the game; the default reaches the managers of
// Main, tests give their own.
struct StageEnv {
    int fps = 30;
    int stageNo = 1;
    std::string tag;
    std::function<void(const std::string&)> playSE;
    std::function<void(const std::string&)> stopSE;
    std::function<rt::BitmapDataPtr(int bmpNo, int way)> charBmp;
    std::function<std::string(int stageNo, int column)> charName;  // cast columns 1..10
    std::function<void(const rt::DisplayPtr&)> dispose;

    static StageEnv fromMain();
};

class STAGE_BASE : public rt::Container {
public:
    static constexpr int ANIM_END = 0, ANIM_CHAR_EXIT = 1, ANIM_CHAR_ENTER = 2, ANIM_CHAR_EXCHANGE = 3;
    static constexpr int FIGURE_MAX = 5;

    explicit STAGE_BASE(StageEnv env);
    ~STAGE_BASE() override = default;

    virtual void changeStep(const std::string& step);
    virtual void _start() {}
    void setAfterMeido();

    virtual void playShAnim();
    void playChar1Anim() { playCharAnim(1); }
    virtual void playChar2Anim() { playCharAnim(2); }
    void playChar3Anim() { playCharAnim(3); }
    void playChar4Anim() { playCharAnim(4); }
    void playChar5Anim() { playCharAnim(5); }

    virtual void charEnter(int n);
    void resetCharEnterStat() { charEnterStat = 0; }
    virtual void charExit(int n);
    void resetCharExitStat() { charExitStat = 0; }
    virtual void charExchange();
    void shEnter();
    void shExchange1();
    void shExchange2();
    void taitenSection1();
    [[nodiscard]] int getSepiaFlg() const { return sepiaFlg; }
    void changeChar(int no, const std::string& way);

    void play_loop();
    void section3_Exit();
    void section4_Exit();
    virtual void kaiwaEnd();
    [[nodiscard]] int getCharAnimOrderFlg() const { return charAnimOrderFlg; }

    [[nodiscard]] const std::string& getAfterCharName1() const { return afterCharName[1]; }
    [[nodiscard]] const std::string& getAfterCharName2() const { return afterCharName[2]; }
    [[nodiscard]] const std::string& getAfterCharName3() const { return afterCharName[3]; }
    [[nodiscard]] const std::string& getAfterCharName4() const { return afterCharName[4]; }
    [[nodiscard]] const std::string& getAfterCharName5() const { return afterCharName[5]; }
    [[nodiscard]] const std::string& getAfterCharName(int k) const {
        return afterCharName.at(static_cast<std::size_t>(k));
    }

    virtual void _remove();

    // Only set the mode; kept as the base's own entry points.
    void startcCharEnter() { charAnimOrderFlg = ANIM_CHAR_ENTER; }
    void startcCharExit() { charAnimOrderFlg = ANIM_CHAR_EXIT; }
    void startCharEcxhange() { charAnimOrderFlg = ANIM_CHAR_EXCHANGE; }

    // --- what tests and the scene may read
    [[nodiscard]] int getSectionNo() const { return sectionNo; }
    [[nodiscard]] const rt::ClipPtr& figure(int k) const { return charScenario4MC.at(static_cast<std::size_t>(k)); }
    [[nodiscard]] const rt::ClipPtr& client() const { return char1Scenario1MC; }

protected:
    void playCharAnim(int k);
    void playClip(const rt::ClipPtr& clip);
    void playSE(const std::string& name) const;
    // Figure n, or for n above 10 figure n / 10 with figure n % 10 as its companion.
    void figurePair(int n, rt::ClipPtr& main, rt::ClipPtr& companion) const;
    void startEnterSide(const rt::ClipPtr& clip);
    void startExitSide(const rt::ClipPtr& clip, bool fromFull);

    StageEnv env;
    int selectNo = 1;
    std::string selectTag;

    rt::ClipPtr shEnterMC, shSitMC, shMoveMC, shScenario1MC, shScenario3MC;
    rt::ClipPtr char1Scenario1MC, char1Scenario3MC, char2Scenario1MC, char2Scenario3MC;
    rt::DisplayPtr haikeiAfterMC, haikeiSepiaAfterMC;
    std::array<rt::ClipPtr, FIGURE_MAX + 1> charScenario4MC{};  // index 1..5
    rt::DisplayPtr subItem1MC, subItem2MC;
    std::vector<int> CHAR_BMP_NO_ARR{0};
    std::array<std::string, FIGURE_MAX + 1> afterCharName{};

    int sectionNo = 1;
    int charAnimOrderFlg = ANIM_END;
    int charExitStat = 0, charExitCnt = 0;
    rt::DisplayPtr charExitMC, charExitSubMC;
    int charEnterStat = 0, charEnterCnt = 0;
    rt::DisplayPtr charEnterMC, charEnterSubMC;
    int shExchangeFlg = 0;
    std::array<std::shared_ptr<rt::Bitmap>, FIGURE_MAX + 1> charScenario4Bmp{};
    int sepiaFlg = 0;

private:
    static constexpr int FADE_FRAMES = 20;  // 0.05 of opacity a frame
    void runExitSide();
    void runEnterSide();
    int exitFadeCnt_ = 0, enterFadeCnt_ = 0;  // frames into the running fades
    int sepiaCnt_ = 0;                        // calls of section4_Exit, 40 to full
    int clientFadeCnt_ = 0;                   // calls of section3_Exit, 20 to clear
};

using StagePtr = std::shared_ptr<STAGE_BASE>;
