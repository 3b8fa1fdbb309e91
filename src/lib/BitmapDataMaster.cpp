/*
 * Builds a tag for each kind of picture and looks it up in that kind's own map, loading from the
 * library on a miss. The getters go through request(), or through requestOr() where a substitute
 * picture exists. setTownPictures() and warmTown() fill the same maps ahead of time, so a later
 * getter finds the picture already there.
 */
#include "lib/BitmapDataMaster.h"

#include <algorithm>
#include <array>

#include "lib/Tutility.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"

BitmapDataMaster::BitmapDataMaster() : BitmapDataMaster(rt::runtime().library()) {}

// The library is held by reference and must outlive this object.
BitmapDataMaster::BitmapDataMaster(rt::Library& library) : library_(library) { Tutility::toEnabled(*this, false); }

rt::BitmapDataPtr BitmapDataMaster::request(Family& family, const std::string& tag) {
    if (auto it = family.find(tag); it != family.end() && it->second) return it->second;
    auto data = library_.loadPicture(tag);
    family[tag] = data;  // none is kept as none: the next request tries the library again
    return data;
}

rt::BitmapDataPtr BitmapDataMaster::requestOr(Family& family, const std::string& tag, const std::string& fallback) {
    if (auto it = family.find(tag); it != family.end() && it->second) return it->second;
    if (auto data = library_.loadPicture(tag)) {
        family[tag] = data;
        return data;
    }
    // The substitute is cached under its own tag, not under the missing one. The next request for
    // the missing tag therefore tries the library again before falling back.
    return request(family, fallback);
}

void BitmapDataMaster::setTownPictures(const std::vector<std::string>& tags) {
    // Pairs each prefix with the map its getter uses. The two must agree, or a warmed picture
    // would be stored where the getter does not look.
    const std::pair<const char*, Family*> families[] = {{"MAP_CHIP_BMP_", &mapChip_},
                                                        {"MAP_OBJECT_BMP_", &object_},
                                                        {"MAP_SHADOW_BMP_", &shadow_},
                                                        {"CHARACTER_BMP_", &character_}};
    // A new list replaces the old one and starts from its beginning; pictures already decoded stay
    // cached.
    warmList_.clear();
    warmNext_ = 0;
    for (const std::string& tag : tags)
        for (const auto& [prefix, family] : families)
            if (tag.starts_with(prefix)) warmList_.emplace_back(family, tag);
}

// With count 2 and five entries of which the first is cached, the first is skipped for free, the
// next two are requested, and true is returned with warmNext_ at 3.
bool BitmapDataMaster::warmTown(int count) {
    for (; count > 0 && warmNext_ < warmList_.size(); ++warmNext_) {
        auto& [family, tag] = warmList_[warmNext_];
        if (auto it = family->find(tag); it != family->end() && it->second) continue;
        request(*family, tag);
        // A picture the library lacks also uses up one of the count and is passed over, so it
        // cannot hold up the list.
        --count;
    }
    return warmNext_ < warmList_.size();
}

std::size_t BitmapDataMaster::bytesHeld() const {
    std::size_t bytes = 0;
    // The families are listed by hand: a new one must be added here or its bytes go uncounted.
    for (const Family* f : {&stageName_, &mapChip_, &object_, &shadow_, &character_, &mob_, &fukidashi_, &photo_,
                            &select_, &selectGray_, &share_, &item_})
        for (const auto& [tag, data] : *f)
            if (data) bytes += data->bytesHeld();
    return bytes;
}

// The order of the tests decides: 800 and above gives CHARACTER even with fukidashiShadow set,
// while 503 gives SMALL with it and CHARACTER without. An unlisted number such as 520 gives "520".
std::string BitmapDataMaster::shadowKind(int object, bool fukidashiShadow) {
    static constexpr std::array kCharacterShadow = {503, 507, 512, 513, 518, 519, 526, 527, 536};
    static constexpr std::array kSmallShadow = {505, 506, 508, 533, 534, 537};
    if (object >= 800) return "CHARACTER";
    if (fukidashiShadow) return "SMALL";
    if (std::ranges::find(kCharacterShadow, object) != kCharacterShadow.end()) return "CHARACTER";
    if (std::ranges::find(kSmallShadow, object) != kSmallShadow.end()) return "SMALL";
    return std::to_string(object);
}

int BitmapDataMaster::wayOf(const std::string& facing) {
    if (facing == "R") return 2;
    if (facing == "U") return 3;
    if (facing == "L") return 4;
    // "D" has no test of its own and ends here with unknown letters.
    return 1;
}

rt::BitmapDataPtr BitmapDataMaster::getStageNameBmp(const std::string& stageTag) {
    return request(stageName_, "STAGE_NAME_BMP_" + stageTag);
}
rt::BitmapDataPtr BitmapDataMaster::getMapChipBmp(int chip) {
    return request(mapChip_, "MAP_CHIP_BMP_" + std::to_string(chip));
}
rt::BitmapDataPtr BitmapDataMaster::getObjectBmp(int object) {
    return request(object_, "MAP_OBJECT_BMP_" + std::to_string(object));
}
rt::BitmapDataPtr BitmapDataMaster::getShadowBmp(int object, bool fukidashiShadow) {
    return request(shadow_, "MAP_SHADOW_BMP_" + shadowKind(object, fukidashiShadow));
}
rt::BitmapDataPtr BitmapDataMaster::getCharBmp(int picture, int way) {
    // Picture 12 facing way 3 is "CHARACTER_BMP_12_3".
    return request(character_, "CHARACTER_BMP_" + std::to_string(picture) + "_" + std::to_string(way));
}
rt::BitmapDataPtr BitmapDataMaster::getMobBmp(int number, int way) {
    return request(mob_, "MOB_BMP_" + std::to_string(number) + "_" + std::to_string(way));
}
rt::BitmapDataPtr BitmapDataMaster::getFukidashiBmp(const std::string& kind) {
    return request(fukidashi_, "FUKIDASHI_BMP_" + kind);
}
rt::BitmapDataPtr BitmapDataMaster::getPhotoBmp(const std::string& stageTag) {
    return request(photo_, "PHOTO_BMP_" + stageTag);
}
// The caller passes the whole tag; no prefix is added here.
rt::BitmapDataPtr BitmapDataMaster::getSelectBmp(const std::string& tag) {
    return requestOr(select_, tag, SELECT_FALLBACK);
}
rt::BitmapDataPtr BitmapDataMaster::getSelectGrayBmp(const std::string& tag) {
    return requestOr(selectGray_, tag, SELECT_GRAY_FALLBACK);
}
rt::BitmapDataPtr BitmapDataMaster::getShareBmp(const std::string& tag) { return request(share_, tag); }
rt::BitmapDataPtr BitmapDataMaster::getItemBmp(const std::string& stageTag, int item) {
    return request(item_, "ITEM_BMP_" + stageTag + "_" + std::to_string(item));
}
