#pragma once
// What the story scene asks of its popups (log, after-story offer, no-video notice,
// result, side menu) and of the ad facade's banner and rewarded video. The scene opens
// them, runs their frames and acts on what they report; what they show is theirs.
//
// StoryPopupsLite is the smallest stand-in that keeps a visit playable: it keeps the log,
// answers the offer with "not interested" on its next frame, has no video ready, and
// leads the result on to the episode select.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Display.h"

class StoryPopups {
public:
    virtual ~StoryPopups() = default;

    // Builds what lives for the whole visit above the scene's other pieces.
    virtual void attach(rt::Container& scene, std::function<void()> logClosed) = 0;
    virtual void play_loop() = 0;
    virtual void hideMenu() = 0;

    // --- conversation log
    virtual void initLogTxt(int stageNo, int section) = 0;
    virtual void pushLogTxt(const std::string& name, const std::string& text, bool plain) = 0;
    virtual void openLog() = 0;
    virtual void closeLog() = 0;  // at once, ending in the closed callback
    virtual void logLoop() = 0;   // the log's frame alone (the result state runs it twice)

    // --- after-story offer and no-video notice
    virtual void openAfter() = 0;
    virtual void afterLoop() = 0;
    virtual bool takeKininaru() = 0;
    virtual bool takeKininaranai() = 0;
    virtual void changeAdBtnEnabled(bool on) = 0;
    virtual void closeAfter() = 0;
    virtual void openNoAd() = 0;

    // --- result
    virtual void setStartAnim(int stageNo, int section) = 0;
    virtual void resultLoop() = 0;
    virtual bool takeResultLog() = 0;
    virtual void startAdRectan() = 0;
    virtual void closeRectan() = 0;

    // --- ads
    virtual void showBanner() = 0;
    virtual void closeBanner() = 0;
    virtual bool isReadyRewardedAd() = 0;
    virtual void playRewardedAd(const std::string& placement, std::function<void(const std::string&)> done) = 0;

    virtual void _remove() = 0;
};

class StoryPopupsLite : public StoryPopups {
public:
    // `toSelect` leads on from the result.
    explicit StoryPopupsLite(std::function<void()> toSelect) : toSelect_(std::move(toSelect)) {}

    void attach(rt::Container&, std::function<void()> logClosed) override { logClosed_ = std::move(logClosed); }
    void play_loop() override {}
    void hideMenu() override {}
    void initLogTxt(int, int) override { log.clear(); }
    void pushLogTxt(const std::string& name, const std::string& text, bool) override {
        log.push_back(name + "\t" + text);
    }
    void openLog() override {}
    void logLoop() override {}
    void closeLog() override {
        if (logClosed_) logClosed_();
    }
    void openAfter() override { offerOpen = true; }
    void afterLoop() override {}
    bool takeKininaru() override { return false; }
    bool takeKininaranai() override { return std::exchange(offerOpen, false); }
    void changeAdBtnEnabled(bool) override {}
    void closeAfter() override { offerOpen = false; }
    void openNoAd() override {}
    void setStartAnim(int, int section) override { resultSection = section; }
    void resultLoop() override {
        if (resultSection != 0 && toSelect_) std::exchange(toSelect_, nullptr)();
    }
    bool takeResultLog() override { return false; }
    void startAdRectan() override {}
    void closeRectan() override {}
    void showBanner() override {}
    void closeBanner() override {}
    bool isReadyRewardedAd() override { return false; }
    void playRewardedAd(const std::string&, std::function<void(const std::string&)> done) override {
        if (done) done("failed");
    }
    void _remove() override { logClosed_ = nullptr; }

    std::vector<std::string> log;  // "speaker\ttext" a line
    bool offerOpen = false;
    int resultSection = 0;

private:
    std::function<void()> toSelect_;
    std::function<void()> logClosed_;
};
