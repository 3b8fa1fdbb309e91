#pragma once
// The game's pictures by tag: each picture of the library is decoded once, on its first
// request, and then shared by every piece that shows it. The cache keeps what it made
// for the whole run; a picture missing from the library is asked for again next time.
// The town's pieces can be decoded ahead, a few a frame while a still screen shows, so
// that building a field finds them ready instead of decoding them behind the cover.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Display.h"

namespace rt {
class Library;
}

class BitmapDataMaster : public rt::Container {
public:
    // On the runtime's library.
    BitmapDataMaster();
    explicit BitmapDataMaster(rt::Library& library);

    rt::BitmapDataPtr getStageNameBmp(const std::string& stageTag);
    rt::BitmapDataPtr getMapChipBmp(int chip);
    rt::BitmapDataPtr getObjectBmp(int object);
    rt::BitmapDataPtr getShadowBmp(int object, bool fukidashiShadow = false);
    rt::BitmapDataPtr getCharBmp(int picture, int way);
    rt::BitmapDataPtr getMobBmp(int number, int way);
    rt::BitmapDataPtr getFukidashiBmp(const std::string& kind);  // "ALERT", "TALK" or "PHOTO"
    rt::BitmapDataPtr getPhotoBmp(const std::string& stageTag);
    rt::BitmapDataPtr getSelectBmp(const std::string& tag);  // fallback: the tutorial's card
    rt::BitmapDataPtr getSelectGrayBmp(const std::string& tag);
    rt::BitmapDataPtr getShareBmp(const std::string& tag);
    rt::BitmapDataPtr getItemBmp(const std::string& stageTag, int item);

    // The town's pictures to decode ahead: ground chips, objects, shadows and figures by tag;
    // tags of any other family are passed over.
    void setTownPictures(const std::vector<std::string>& tags);
    // Decodes up to `count` more of those pictures that no piece has asked for yet; false
    // once every one of them is in the cache.
    bool warmTown(int count);
    [[nodiscard]] bool townWarm() const { return warmNext_ >= warmList_.size(); }

    // Bytes of decoded pixels the cache holds now (a shown picture's are the renderer's).
    [[nodiscard]] std::size_t bytesHeld() const;

    // The shadow kind of a map object: "CHARACTER", "SMALL" or the object number.
    static std::string shadowKind(int object, bool fukidashiShadow);
    // Way 1 to 4 of a facing letter "D", "R", "U" or "L"; 1 for anything else.
    static int wayOf(const std::string& facing);

    // Ground shadows are stored at half size; their bitmaps are drawn at this scale.
    static constexpr double SHADOW_SCALE = 2;

    inline static const std::string SELECT_FALLBACK = "SELECT_BMP_TUTORIAL";
    inline static const std::string SELECT_GRAY_FALLBACK = "SELECT_GRAY_BMP_TUTORIAL";

private:
    using Family = std::map<std::string, rt::BitmapDataPtr>;
    rt::BitmapDataPtr request(Family& family, const std::string& tag);
    rt::BitmapDataPtr requestOr(Family& family, const std::string& tag, const std::string& fallback);

    rt::Library& library_;
    std::vector<std::pair<Family*, std::string>> warmList_;
    std::size_t warmNext_ = 0;
    Family stageName_, mapChip_, object_, shadow_, character_, mob_, fukidashi_, photo_, select_, selectGray_, share_,
        item_;
};
