#pragma once
// One episode's photo with its past day stamped over it in eight digits, as a camera of
// the time printed it. The picture is a view on the shared photo of the bitmap cache and
// never owned here; the popups that share the photo read its pixels through photoBmp.
// Frame 1 is the album's and the share dialog's mount, frame 2 the fresh print of the
// photo-taken popup. Nothing in the clip takes taps.

#include <memory>
#include <string>

#include "runtime/MovieClip.h"

class PhotoMC : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "PhotoMC";
    static constexpr double PHOTO_X = -194, PHOTO_Y = -132;  // the window's top-left corner
    static constexpr double PHOTO_W = 388, PHOTO_H = 264;    // the mount's window

    PhotoMC();

    void changePhoto(const std::string& stageTag);
    void setDate(const std::string& date);
    void _remove();

    std::shared_ptr<rt::Bitmap> photoBmp;
    [[nodiscard]] const std::string& getStageTag() const { return stageTag; }
    // The frame digit clip i (1 to 8) shows, or 0 without such a clip.
    [[nodiscard]] int digitFrame(int i) const;

private:
    rt::ContainerPtr _dateMC;
    std::string stageTag;
};
