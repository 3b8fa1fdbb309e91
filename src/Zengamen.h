#pragma once
// The own-company full-screen page: a 480 x 400 page in a frame over a dim background,
// shown once per launch by the title screen. A page that has not loaded within 3 s
// closes as if the player had closed it.

#include <functional>
#include <memory>
#include <string>

#include "Appjisha.h"

class Zengamen : public rt::MovieClip {
public:
    inline static const std::string version = "2.0.2";

    Zengamen(Main& parent, rt::Stage& stage, const std::string& host, int appId, const std::string& vNo,
             const std::string& language = "ja");
    ~Zengamen() override;

    void _start();
    void call_zengamen_stop(int flg);
    void set_alpha(double value = 0.6);
    [[nodiscard]] bool isStart() const { return page_ && page_->startFlg() == 1; }
    void setStopCallback(std::function<void(int)> f) { stopCallback_ = std::move(f); }
    void _complete();
    void _error();
    void _deleteWebView();
    [[nodiscard]] int stat() const { return stat_; }
    [[nodiscard]] AdZengamen& page() { return *page_; }

private:
    Main& parent_;
    std::unique_ptr<AdZengamen> page_;
    std::shared_ptr<rt::DisplayObject> mc_adDummy, mc_adFrame, mc_haikei, anim_loading, button_close;
    int stat_ = JishaStat::STAT_NOT_COMMUNICATING;
    int timerFlg = 0;
    rt::Handle timer, closeTap_;
    std::function<void(int)> stopCallback_;
};
