#pragma once
// Small picture holders: a character's face-on picture and an episode's title picture,
// each centred on the clip's point. The pictures come from the shared cache, so a
// holder detaches its picture before it is torn down.

#include <string>

#include "mc/game/FieldEnv.h"
#include "runtime/MovieClip.h"

class PictureHolderMC {
public:
    PictureHolderMC(rt::ClipPtr clip, FieldEnv env) : clip_(std::move(clip)), env_(std::move(env)) {}
    [[nodiscard]] const rt::ClipPtr& clip() const { return clip_; }
    [[nodiscard]] const std::shared_ptr<rt::Bitmap>& bitmap() const { return bitmap_; }
    void _remove();

protected:
    void show(const rt::BitmapDataPtr& data);
    rt::ClipPtr clip_;
    FieldEnv env_;
    std::shared_ptr<rt::Bitmap> bitmap_;
};

class CharIconMC : public PictureHolderMC {
public:
    using PictureHolderMC::PictureHolderMC;
    void changeCharBmpProcess(int bmpNo);
    [[nodiscard]] int getBmpNo() const { return bmpNo_; }

private:
    int bmpNo_ = 0;
};

class StageNameMC : public PictureHolderMC {
public:
    using PictureHolderMC::PictureHolderMC;
    void changeNameProcess(const std::string& stageTag);
    [[nodiscard]] const std::string& getTag() const { return tag_; }

private:
    std::string tag_;
};
