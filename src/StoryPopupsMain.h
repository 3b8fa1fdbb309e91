#pragma once
// The story scene's popups as the game builds them: the side menu, the after-story
// offer, the result, the no-video notice and the conversation log, placed in the scene
// just under its side bands, and the application's ad facade for the banner and the
// rewarded video. The log is raised over everything (its backdrop just under it) each
// time it opens, so it also covers the result.
#include <memory>

#include "mc/game/StoryPopups.h"

class AfterPop;
class LogPop;
class MenuPop;
class NoAdPop;
class ResultPop;

class StoryPopupsMain : public StoryPopups {
public:
    StoryPopupsMain();
    ~StoryPopupsMain() override;

    void attach(rt::Container& scene, std::function<void()> logClosed) override;
    void play_loop() override;
    void hideMenu() override;

    void initLogTxt(int stageNo, int section) override;
    void pushLogTxt(const std::string& name, const std::string& text, bool plain) override;
    void openLog() override;
    void closeLog() override;
    void logLoop() override;

    void openAfter() override;
    void afterLoop() override;
    bool takeKininaru() override;
    bool takeKininaranai() override;
    void changeAdBtnEnabled(bool on) override;
    void closeAfter() override;
    void openNoAd() override;

    void setStartAnim(int stageNo, int section) override;
    void resultLoop() override;
    bool takeResultLog() override;
    void startAdRectan() override;
    void closeRectan() override;

    void showBanner() override;
    void closeBanner() override;
    bool isReadyRewardedAd() override;
    void playRewardedAd(const std::string& placement, std::function<void(const std::string&)> done) override;

    void _remove() override;

    // --- what tests read
    [[nodiscard]] const std::shared_ptr<ResultPop>& result() const { return resultPop; }
    [[nodiscard]] const std::shared_ptr<AfterPop>& after() const { return afterPop; }
    [[nodiscard]] const std::shared_ptr<LogPop>& log() const { return logPop; }
    [[nodiscard]] const std::shared_ptr<MenuPop>& menu() const { return menuPop; }

private:
    rt::Container* scene_ = nullptr;
    bool resultStarted_ = false;
    std::shared_ptr<MenuPop> menuPop;
    std::shared_ptr<AfterPop> afterPop;
    std::shared_ptr<ResultPop> resultPop;
    std::shared_ptr<NoAdPop> noAdPop;
    std::shared_ptr<LogPop> logPop;
};
