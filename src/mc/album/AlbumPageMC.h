#pragma once
// A page of the photo album: four frames, each holding one episode. A frame shows the
// photo with its day, label and name once the photo was taken in the field; otherwise
// only the dimmed blank with the label. The page takes the taps for its frames and
// reports the frame under the release point, and only frames with a photo.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Text.h"

namespace mcalbum {

// The photo inside a frame: one smoothed view on the cached photo, centred.
class PhotoBmpMC : public rt::Container {
public:
    void changePhotoBmp(const std::string& tag);
    void _remove();
    [[nodiscard]] const std::string& getStageTag() const { return stageTag; }

private:
    std::string stageTag;
    std::shared_ptr<rt::Bitmap> bmp;
};

class WakuMC : public rt::MovieClip {
public:
    WakuMC();

    void changeWaku(int stageNo);
    [[nodiscard]] int getUseFlg() const { return useFlg; }
    [[nodiscard]] int getStageNo() const { return stageNo; }
    [[nodiscard]] bool getIsTouch() const { return photoStat > 0; }
    void _remove();

    // The named part, for the screen's checks and tests.
    [[nodiscard]] rt::DisplayPtr part(std::string_view name) const;

private:
    void showPhotoPieces(bool shown);

    int stageNo = 0;
    std::string stageTag, stageDate;
    int photoStat = 0;
    int useFlg = 0;

    std::shared_ptr<PhotoBmpMC> _photoMC;
    rt::DisplayPtr _photoHaikeiMC;
    rt::ContainerPtr _dateMC, _episodTagMC, _blankMC;
    std::shared_ptr<rt::TextField> _stageNoTxt, _blankTxt, _photoTitleTxt;
};

class PageMC : public rt::MovieClip {
public:
    static constexpr int SLOTS = 4;

    // A page whose taps reach the registry (the constructor alone registers none).
    static std::shared_ptr<PageMC> create();
    PageMC();

    void setTouchCallBackFunc(std::function<void(int stageNo)> callback) { touchCallBack = std::move(callback); }
    void changePage(int pageNo);
    [[nodiscard]] int getPageNo() const { return pageNo; }
    [[nodiscard]] const std::shared_ptr<WakuMC>& waku(int k) const { return WAKU_ARR[static_cast<std::size_t>(k)]; }
    void _remove();

private:
    void onTouch(rt::PointerEvent& e);

    std::array<std::shared_ptr<WakuMC>, SLOTS + 1> WAKU_ARR{};
    int pageNo = 0;
    std::function<void(int)> touchCallBack;
};

}  // namespace mcalbum
