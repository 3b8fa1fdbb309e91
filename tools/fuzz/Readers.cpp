/*
 * Feeds raw bytes to the game's readers and aborts when an answer breaks a promise. The entries
 * that need several fields cut the input at NUL bytes with splitAt. dataFiles goes through real
 * files in a scratch directory, since TextManager loads from a directory, and then askEverything
 * queries the tables built from them. The other entries work in memory and mostly check round
 * trips, comparing decoded or rewritten forms because one content can be spelled in several ways.
 */
#include "Readers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tables.h"
#include "extensions/MaxEvent.h"
#include "runtime/TextContent.h"
#include "system/OneSQL.h"
#include "system/TextManager.h"
#include "system/net/FormCodec.h"

namespace fuzz {

namespace {

// A broken promise of a reader: the fuzzer keeps the input that made it.
void require(bool held) {
    // abort also works in builds where assert is compiled out.
    if (!held) std::abort();
}

// Returns between one and `most` views into the input, so parts[0] exists even for empty input.
// The last part keeps any further separators: "a", NUL, "b", NUL, "c" with most 2 gives "a" and
// "b", NUL, "c".
std::vector<std::string_view> splitAt(std::string_view input, char c, std::size_t most) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < most) {
        const auto at = input.find(c);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + 1);
    }
    parts.push_back(input);
    return parts;
}

const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        // The process id keeps fuzzers that run side by side from writing over each other's files.
        auto d = std::filesystem::temp_directory_path() / ("mirel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return d;
    }();
    return dir;
}

// Asks every row of a table from just before its start to just past its end.
template <typename F>
void rows(int count, F&& ask) {
    // A count of 3 asks rows -1 to 4, and a count of 0 still asks -1, 0 and 1. The cap of 48 keeps
    // a huge count in the input from stalling the run.
    for (int i = -1; i <= std::min(count, 48) + 1; ++i) ask(i);
}

void askEverything(Tables& t) {
    const int stages = t.getStageNum();
    rows(stages, [&](int s) {
        (void)t.getSaveKanriNo(s), (void)t.getStageTag(s), (void)t.getStageName(s);
        for (int n = 0; n <= 11; ++n) (void)t.getStageCharName(s, n);
        (void)t.getStageSection2No(s), (void)t.getStageSection2Trigger(s), (void)t.getStageStartDate(s);
        (void)t.getStageGoalDate(s), (void)t.getStageAfterDate(s), (void)t.getStagePhotoName(s);
        (void)t.getStageRestrictAreaNo(s), (void)t.getStageWarpTag1(s), (void)t.getStageWarpTag2(s);
        (void)t.getStageAfterBGM(s);
        for (const char* tag : {"scenario_1", "talk_1", ""}) (void)t.getScenarioArr(s, tag);
        // The hint number is passed on as it comes, even when the stage row was out of range, so
        // the lookups that follow meet such numbers too.
        const int hint = t.getHintNoByStageNo(s);
        (void)t.getHintStepNum(hint), (void)t.getHintIconNum(hint);
        for (int n = 0; n <= 9; ++n) (void)t.getHintStep(hint, n), (void)t.getHintIconPos(hint, n);
        const int quest = t.getQuestNoByStageNo(s);
        const int steps = t.getQuestStepNum(quest);
        // Steps get the same treatment as rows, one before the start to one past the end, with a
        // cap of 16.
        for (int n = -1; n <= std::min(steps, 16) + 1; ++n) (void)t.getQuestContents(quest, n);
        const std::string tag = t.getStageTag(s);
        const int item = t.getItemNoByStageTag(tag);
        for (int n = 0; n <= 5; ++n) (void)t.getItemComment(item, n);
        (void)t.getColorFukidashiByName("a", tag), (void)t.getColorLogByName("a", tag);
    });
    (void)t.getScenarioBaseArr("scenario_1");
    rows(t.getMobDataLength(),
         [&](int m) { (void)t.getMobPosNo(m), (void)t.getMobBmpNo(m), (void)t.getMobEventNo(m); });
    // A map larger than 40 either way is walked only in its first cells; a smaller one is also
    // asked one cell outside each edge.
    const int w = std::min(t.getMapLength_X(), 40), h = std::min(t.getMapLength_Y(), 40);
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            (void)t.getMapData(x, y), (void)t.getMapChip(x, y), (void)t.getMapObject(x, y), (void)t.getMapEvent(x, y);
    rows(16, [&](int n) {
        (void)t.getWarpTag(n), (void)t.getWarpName(n), (void)t.getWarpDetail(n), (void)t.getWarpX(n);
        (void)t.getWarpY(n), (void)t.getWarpPlayerZ(n), (void)t.getWarpHeightStep(n), (void)t.getWarpActiveAreaNo(n);
        (void)t.getWarpNoByTag(t.getWarpTag(n));
    });
    (void)t.getStdY();
}

}  // namespace

void dataFiles(std::string_view input) {
    const auto parts = splitAt(input, '\0', std::size(TextManager::FILES));
    const auto& dir = scratchDir();
    // Every file is rewritten for each input, and one without a part is left empty, so nothing
    // carries over from the input before. Each stream closes at the end of its turn, before
    // TextManager loads the files.
    for (std::size_t i = 0; i < std::size(TextManager::FILES); ++i) {
        std::ofstream out(dir / TextManager::FILES[i], std::ios::binary | std::ios::trunc);
        if (i < parts.size()) out.write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
    }
    TextManager texts(dir);
    texts.addAll();
    for (const char* f : TextManager::FILES) (void)Tables::toInt(texts.getLoadText(f));
    Tables tables(texts, nullptr, [] { return 1120; });
    askEverything(tables);
}

void storedValue(std::string_view input) {
    const auto parts = splitAt(input, '\0', 2);
    // Without a NUL byte the whole input is the type and the text is empty.
    const std::string type(parts[0]), text(parts.size() > 1 ? parts[1] : std::string_view());
    (void)OneSQL::decodeNumberText(text);
    StoreValue value = OneSQL::decodeRow(StoreValue(text), type);
    (void)value.asInt(), (void)value.asNumber(), (void)value.asText(), (void)value.asBool();
    if (!OneSQL::isArray(value)) return;
    // What the store writes back of a list it read must read back as the same text.
    auto [type2, text2] = OneSQL::arrayTOcsv(value);
    // The comparison is with the first text written, not with the input, which may spell the same
    // list differently.
    StoreValue again = OneSQL::decodeRow(StoreValue(text2), type2);
    auto [type3, text3] = OneSQL::arrayTOcsv(again);
    require(type3 == type2 && text3 == text2);
}

void formReply(std::string_view input) {
    const std::string body(input);
    const net::FormFields fields = net::formDecode(body);
    // Compares the decoded pairs rather than the bodies, since "%41" and "A" both stand for the
    // same letter.
    require(net::formDecode(net::formEncode(fields)) == fields);
    require(net::percentDecode(net::percentEncode(body)) == body);
    for (const auto& [name, value] : fields) {
        // A value that does not decode as Base64 is passed over; one that does must survive
        // encoding and decoding.
        if (const auto bytes = net::base64Decode(value)) require(net::base64Decode(net::base64Encode(*bytes)) == bytes);
    }
    require(net::base64Decode(net::base64Encode(body)) == body);
}

void statusText(std::string_view input) {
    const auto parts = splitAt(input, '\0', 2);
    const MaxEvent e =
        MaxEvent::fromStatus(std::string(parts[0]), std::string(parts.size() > 1 ? parts[1] : std::string_view()));
    // The code must come back unchanged, and no field cut from the level text may be longer than
    // the whole input.
    require(e.type() == parts[0]);
    for (const std::string* f : {&e.adUnitID(), &e.adNetworkName(), &e.placement(), &e.creativeId(), &e.dspName(),
                                 &e.errorCode(), &e.errorMessage()})
        require(f->size() <= input.size());
}

void markup(std::string_view input) {
    const rt::TextFormat base;
    const rt::text::Spans spans = rt::text::parseHtml(input, base);
    (void)rt::text::utf16Length(input);
    // The input may hold malformed sequences that decoding replaces, so the decoded texts are
    // compared instead of the bytes.
    require(rt::text::decode(rt::text::encode(rt::text::decode(input))) == rt::text::decode(input));
    // The mark-up the field writes of what it read reads back as the same content.
    const std::string html = rt::text::toHtml(spans, base);
    const rt::text::Spans again = rt::text::parseHtml(html, base);
    require(rt::text::plainText(again) == rt::text::plainText(spans));
    require(rt::text::toHtml(again, base) == html);
}

}  // namespace fuzz
