#pragma once
// The own-company screens: the recommended-apps wall and the full-screen page, each a
// clip over the game with its page object, which shows the maker's page in a web view.
// The ad facade creates, starts, stops and drops them; each reports its closing through
// one stop callback (the facade then re-shows the wanted ads).

#include <functional>
#include <memory>
#include <string>

#include "common/AdJishaPage.h"
#include "runtime/BitmapData.h"
#include "runtime/Handle.h"
#include "runtime/MovieClip.h"

namespace rt {
class Stage;
}
class Main;

// Screen states of both screens.
struct JishaStat {
    static constexpr int STAT_NOT_COMMUNICATING = 0;
    static constexpr int STAT_CONNECTING = 1;
    static constexpr int STAT_SUCCESS = 2;
    static constexpr int STAT_FAILURE = 9;
};

// The display size in stage units for the screen's shape (the wall caps its height).
struct JishaDisplay {
    int width = 640, height = 1120;
    static JishaDisplay compute(bool capForWall);
};

class Appjisha : public rt::MovieClip {
public:
    inline static const std::string version = "2.0.2";

    Appjisha(Main& parent, rt::Stage& stage, const std::string& host, int appId, const std::string& vNo, int mode,
             const rt::BitmapDataPtr& haikei, const rt::BitmapDataPtr& closeButton, const rt::BitmapDataPtr& title,
             const std::string& language = "ja");
    ~Appjisha() override;
    // Builds the wall, parked off-screen and attached to its parent.
    static std::shared_ptr<Appjisha> create(Main& parent, rt::Stage& stage, const std::string& host, int appId,
                                            const std::string& vNo, int mode, const rt::BitmapDataPtr& haikei,
                                            const rt::BitmapDataPtr& closeButton, const rt::BitmapDataPtr& title);

    void _start();
    void call_stop(int flg);
    [[nodiscard]] bool isStart() const { return page_ && page_->startFlg() == 1; }
    void setStopCallback(std::function<void(int)> f) { stopCallback_ = std::move(f); }
    void setCompleteCallback(std::function<void()> f) { completeCallback_ = std::move(f); }
    void setFailedCallback(std::function<void()> f) { failedCallback_ = std::move(f); }
    void _complete();
    void _error();
    void _deleteWebView();
    [[nodiscard]] int stat() const { return stat_; }
    [[nodiscard]] AdAppJisha& page() { return *page_; }

private:
    Main& parent_;
    std::unique_ptr<AdAppJisha> page_;
    std::shared_ptr<rt::Container> mc_in;
    std::shared_ptr<rt::DisplayObject> anim_loading, button_close;
    int stat_ = JishaStat::STAT_NOT_COMMUNICATING;
    std::function<void(int)> stopCallback_;
    std::function<void()> completeCallback_, failedCallback_;
    rt::Handle closeTap_;
};
