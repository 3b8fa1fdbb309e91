#pragma once
// The dummy ads that the desktop simulation of the mediation extension draws: the
// full-screen video page with the buttons that choose how a video ends, the medium
// rectangle and the banner. Their faces are packaged pictures; the texts are fields.

#include <functional>
#include <memory>
#include <string>

#include "runtime/Display.h"
#include "runtime/Handle.h"
#include "runtime/Text.h"

namespace maxstub {
// A centred single-line text field of the given width.
rt::TextFieldPtr makeLine(const std::string& text, double width, double size, rt::Color color);
// The packaged picture as a bitmap sized w x h, or a flat rectangle when the package lacks it.
rt::DisplayPtr makeFace(const std::string& picture, double w, double h, rt::Color fallback);
// The simulated views' face, by platform.
std::string fontFace();
}  // namespace maxstub

class MaxStubVideoAdView : public rt::Container {
public:
    // (rewarded, failed), once per showing.
    using CloseCallback = std::function<void(bool rewarded, bool failed)>;

    MaxStubVideoAdView(double width, double height);
    void setTitle(const std::string& name);
    void setAdUnitId(const std::string& id);
    void setUseCloseButton();
    void setUseRewardAndCancelButton();
    void setCloseEventCallback(CloseCallback callback) { callback_ = std::move(callback); }
    void dispose();

    // The five buttons, for the developer's pointer (and the tests' presses).
    enum class Button { CloseMark, Close, Watched, Stopped, Failed };
    [[nodiscard]] rt::DisplayPtr button(Button b) const;
    [[nodiscard]] std::string titleText() const { return title_->text(); }

private:
    rt::ContainerPtr addButton(const std::string& label, double x, double y, double w, double h, double size,
                               const std::string& picture, bool rewarded, bool failed);
    void press(bool rewarded, bool failed);

    rt::TextFieldPtr title_, unit_;
    rt::ContainerPtr closeMark_, close_, watched_, stopped_, failed_;
    std::vector<rt::Handle> taps_;
    CloseCallback callback_;
};

class MaxStubAdView : public rt::Container {
public:
    MaxStubAdView(const std::string& name, const std::string& adUnitId, int width, int height, double scale);
    [[nodiscard]] double adScale() const { return scale_; }
    [[nodiscard]] int adWidth() const { return adWidth_; }
    [[nodiscard]] int adHeight() const { return adHeight_; }
    void dispose() { removeAllChildren(); }

private:
    double scale_;
    int adWidth_, adHeight_;
};

class MaxStubBannerAdView : public rt::Container {
public:
    static constexpr int BANNER_WIDTH = 320;
    static constexpr int BANNER_HEIGHT = 50;

    MaxStubBannerAdView(const std::string& name, const std::string& adUnitId, double scale, int refreshSec = 15);
    ~MaxStubBannerAdView() override;
    [[nodiscard]] int adWidth() const { return adWidth_; }
    [[nodiscard]] int adHeight() const { return adHeight_; }

    void startAutoRefresh();
    void stopAutoRefresh() { timer_.reset(); }
    [[nodiscard]] bool isAutoRefreshing() const { return static_cast<bool>(timer_); }
    [[nodiscard]] int getAutoRefreshInterval() const { return refreshSec_; }
    void setAutoRefreshInterval(int seconds) { refreshSec_ = seconds; }
    [[nodiscard]] int layoutIndex() const { return layout_; }
    [[nodiscard]] const rt::ContainerPtr& face() const { return face_; }
    void dispose();

private:
    void setLayout(int index);
    void scheduleTick();

    int adWidth_, adHeight_, refreshSec_;
    int layout_ = 1;
    rt::ContainerPtr face_;
    rt::Handle timer_, tap_;
};
