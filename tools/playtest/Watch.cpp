/*
 * Flattens the game's progress and visible texts into plain values that can be compared between
 * two looks. The watch keeps the last list of progress numbers and reports each one that fell,
 * while the fingerprint mixes the same numbers with the scene, its targets and its texts. Both
 * rely on the fixed order in which progressOf lists the values.
 */
#include "Watch.h"

#include <functional>

#include "Main.h"
#include "lib/Pro.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"

namespace playtest {

namespace {

// In the order progressOf appends the arrays; the two must be changed together, or faults name the
// wrong kind.
const char* const kArrays[] = {"step", "hint", "photo", "photo hint", "after story"};

std::vector<int> progressOf(const Pro& pro) {
    std::vector<int> v;
    for (const auto* arr :
         {&pro.STAGE_STAT_ARR, &pro.HINT_KAIHO_ARR, &pro.PHOTO_KAIHO_ARR, &pro.PHOTO_HINT_ARR, &pro.AFTER_KAIHO_ARR})
        v.insert(v.end(), arr->begin(), arr->end());
    v.push_back(pro.tutorialFlg);
    v.push_back(pro.subTutorialFlg);
    v.push_back(pro.photoTutorialFlg);
    return v;
}

// An invisible container hides its whole subtree. The bar after each text keeps "ab", "c" apart
// from "a", "bc" in the fingerprint.
void collectTexts(const rt::DisplayObject& d, std::string& out) {
    if (!d.visible()) return;
    if (d.kind() == rt::DisplayKind::Text) {
        out += static_cast<const rt::TextField&>(d).text();
        out += '|';
    }
    if (d.isContainer())
        for (const auto& c : static_cast<const rt::Container&>(d).children()) collectTexts(*c, out);
}

}  // namespace

int ProgressWatch::check(Driver& d, Transcript& log) {
    if (!d.main().pro) return 0;
    std::vector<int> now = progressOf(*d.main().pro);
    int back = 0;
    // Lists of different length are not compared, since the same index could then mean another
    // value.
    if (!first_ && now.size() == last_.size()) {
        const std::size_t slots = d.main().pro->STAGE_STAT_ARR.size();
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] >= last_[i]) continue;
            ++back;
            // The five arrays come first and are taken to be equally long. Were there 10 slots,
            // index 23 would be slot 3 of the photo array, and 50 to 52 the tutorial flags.
            if (i < slots * 5)
                log.fault(d.frameCount(), "the {} of save slot {} moved back from {} to {}", kArrays[i / slots],
                          i % slots, last_[i], now[i]);
            else
                log.fault(d.frameCount(), "a tutorial flag moved back from {} to {}", last_[i], now[i]);
        }
    }
    // The lower value becomes the new base, so one fall is reported once and not at every later
    // look.
    last_ = std::move(now);
    first_ = false;
    return back;
}

std::uint64_t screenPrint(Driver& d) {
    std::string s = d.sceneClass() ? sceneClassName(*d.sceneClass()) : "-";
    // Addresses tell apart targets of the same name, so fingerprints can be compared only within
    // one process.
    for (const Target& t : d.targets())
        s += t.name + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(t.object.lock().get()));
    collectTexts(d.stage(), s);
    collectTexts(*d.stage().overlay(), s);
    if (d.main().pro)
        for (int v : progressOf(*d.main().pro)) s += std::to_string(v) + ",";
    return std::hash<std::string>{}(s);
}

std::string shownText(Driver& d, std::size_t limit) {
    std::string s;
    collectTexts(d.stage(), s);
    collectTexts(*d.stage().overlay(), s);
    if (s.size() > limit) {
        // The limit counts bytes. If a character of 3 bytes starts at 119 and the limit is 120,
        // the cut moves back to 119; the ellipsis is added on top.
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        s = s.substr(0, cut) + "…";
    }
    return s;
}

}  // namespace playtest
