// The header, footer and item slots on the field's packaged clips.
#include <gtest/gtest.h>

#include "mc/game/FieldRig.h"
#include "mc/game/FooterMC.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/ItemSlots.h"

using fieldtest::FieldRig;

namespace {

// The tests here build single pieces and do not call FieldRig::start(), so these rows merely fill
// the scenario file that the rig writes.
const fieldtest::Rows kOpening = {{"talk_opening", "+", "ハル", "……"}, {"end", "+", "+", "+"}};

// Puts the clip on the stage as well as returning it, so that it has a place in stage coordinates
// where a tap can hit it.
rt::ClipPtr make(FieldRig& rig, const char* symbol) {
    auto c = rig.runtime->library().createClip(symbol);
    rig.runtime->stage().addChild(c);
    return c;
}

// Used on rig.sounds, which grows for the whole life of the rig, so expected numbers are running
// totals and not counts since the last check.
int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

}  // namespace

TEST(HeaderMC, LabelsTheEpisodeAndStepsThroughItsQuestOnce) {
    FieldRig rig(kOpening);
    HeaderMC header(make(rig, "FieldHeader"), rig.env());
    header.setStage(2);
    auto title = header.clip()->child<rt::MovieClip>("_stageTitleMC");
    // The title and quest texts checked here come from the stageData and questData files that the
    // rig writes.
    EXPECT_EQ(title->child<rt::TextField>("_stageNoTxt")->text(), "Episode #02");
    EXPECT_EQ(title->child<rt::TextField>("_stageNameTxt")->text(), "『 こもれびの約束 』");
    EXPECT_EQ(header.questText(), "ハルを探そう");
    // Two calls walk from ハルを探そう over 手紙を渡そう to 公園へ行こう, with one SE_QUEST for each change.
    header.nextQuest();
    header.nextQuest();
    EXPECT_EQ(header.questText(), "公園へ行こう");
    EXPECT_EQ(count(rig.sounds, "SE_QUEST"), 2);
    header.nextQuest();  // past the last of three steps: nothing
    EXPECT_EQ(header.questText(), "公園へ行こう");
    EXPECT_EQ(count(rig.sounds, "SE_QUEST"), 2);
    // One area number selects both the name from warpData, 場所5, and the icon frame, 5.
    header.setActiveArea(5);
    EXPECT_EQ(header.mapButton()->child<rt::TextField>("_areaNametxt")->text(), "場所5");
    EXPECT_EQ(header.mapButton()->child<rt::MovieClip>("_areaIconMC")->currentFrame(), 5);
}

TEST(HeaderMC, TransportTagTurnsBackFromWhereItStandsAndHidesWhenOut) {
    FieldRig rig(kOpening);
    HeaderMC header(make(rig, "FieldHeader"), rig.env());
    auto tag = header.transportTag();
    const double end = 546;
    EXPECT_FALSE(tag->visible());
    EXPECT_EQ(tag->x(), HeaderMC::TAG_START_X);
    header.pushTransportTag();
    // Three frames leave the slide unfinished, so the pull has to reverse from a point strictly
    // between the two ends.
    for (int i = 0; i < 3; ++i) header.play_loop();
    const double midway = tag->x();
    EXPECT_GT(midway, end);
    EXPECT_LT(midway, HeaderMC::TAG_START_X);
    header.pullTransportTag();
    header.play_loop();
    EXPECT_GT(tag->x(), midway);
    // Sixty frames are more than the slide takes. The exact comparison after them also shows that
    // the tag stops at its start position and does not run past it.
    for (int i = 0; i < 60; ++i) header.play_loop();
    EXPECT_EQ(tag->x(), HeaderMC::TAG_START_X);
    EXPECT_FALSE(tag->visible());
    header.pushTransportTag();
    for (int i = 0; i < 60; ++i) header.play_loop();
    EXPECT_EQ(tag->x(), end);
    EXPECT_TRUE(tag->visible());
}

TEST(FooterMC, ShowsTheDateAndTheLastTapOfAFrame) {
    FieldRig rig(kOpening);
    FooterMC footer(make(rig, "FieldFooter"), rig.env());
    footer.setTab(true);
    footer.setDateTag("19800318");
    std::string digits;
    // Clip frames count from 1, so digit d is shown on frame d + 1: the closing 8 of the date
    // stands on frame 9.
    for (int i = 1; i <= 8; ++i)
        digits +=
            std::to_string(footer.dateClip()->child<rt::MovieClip>("_date" + std::to_string(i))->currentFrame() - 1);
    EXPECT_EQ(digits, "19800318");
    footer.setDateTag("1980");  // too short: unchanged
    EXPECT_EQ(footer.dateClip()->child<rt::MovieClip>("_date8")->currentFrame(), 9);

    // Aims at the horizontal middle and 60% of the height of the button's bounds. Press and
    // release each tick the runtime but do not advance the host clock, so time between taps has to
    // be added by the caller.
    auto tapOn = [&](int code) {
        const rt::Rect r = footer.button(code)->getBounds(nullptr);
        const rt::Point p{r.x + r.width / 2, r.y + r.height * 0.6};
        rig.press(p);
        rig.release(p);
    };
    tapOn(FooterMC::BTN_LOG);
    rig.frames(1);
    rig.frames(1);  // past the press guard of the button registry
    // The two frames took at least 84 ms, at 42 ms a step; with these 150 ms the second tap comes
    // at least 234 ms after the first.
    rig.host->advanceClock(150);
    tapOn(FooterMC::BTN_HINT);
    rig.frames(2);
    // Both taps were made before this one call, and just the later may leave its flag set: hint 1,
    // log 0.
    footer.play_loop();
    EXPECT_EQ(footer.logDispFlg, 0);
    EXPECT_EQ(footer.hintDispFlg, 1);

    footer.setTutorial(true);
    EXPECT_FALSE(footer.dateClip()->visible());
    footer.setTutorial(false);
    EXPECT_FALSE(footer.dateClip()->visible());  // stays hidden for the rest of the field
}

TEST(ItemSlots, GetUseAndUpdateFollowTheFirstMatchingSlot) {
    struct Case {
        const char* tag;
        std::vector<std::pair<char, int>> ops;  // g get n, u use n, c update old*10+new
        std::array<int, 3> items;
        std::array<const char*, 3> bubbles;
    };
    // In the second case, items 1 and 2 fill two slots, using item 1 empties slot 1, and item 3
    // goes into that first free slot: {3, 2, 0}. For IPPONZAKURA one get fills all three slots,
    // but the update changes the first match alone. For IMO the slots hold 1, 2, 3 while all
    // bubbles name item 1.
    const std::vector<Case> cases = {
        {"KOMORE", {{'g', 1}, {'g', 2}}, {1, 2, 0}, {"古い鍵", "手紙", ""}},
        {"KOMORE", {{'g', 1}, {'g', 2}, {'u', 1}, {'g', 3}}, {3, 2, 0}, {"赤い傘", "手紙", ""}},
        {"KOMORE", {{'g', 1}, {'g', 2}, {'g', 3}, {'g', 4}}, {1, 2, 3}, {"古い鍵", "手紙", "赤い傘"}},
        {"KOMORE", {{'g', 1}, {'c', 14}}, {4, 0, 0}, {"切符", "", ""}},
        {"KOMORE", {{'u', 3}, {'c', 34}}, {0, 0, 0}, {"", "", ""}},  // nothing held: sound only
        {"IPPONZAKURA", {{'g', 4}, {'c', 42}}, {2, 4, 4}, {"手紙", "切符", "切符"}},
        {"IMO", {{'g', 1}}, {1, 2, 3}, {"古い鍵", "古い鍵", "古い鍵"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + std::to_string(c.ops.size()));
        // The rig writes item names under the tag it is given, so the rig and the slots must get
        // the same one.
        FieldRig rig(kOpening, c.tag);
        ItemSlots slots(rig.env(), c.tag, 1);
        auto bar = make(rig, "FieldItemBar");
        slots.bind(bar);
        for (auto [op, n] : c.ops) {
            if (op == 'g') slots.getItem(n);
            if (op == 'u') slots.removeItem(n);
            // The digits are split again here: 14 becomes updateItem(1, 4), item 1 into item 4.
            // Item numbers must therefore stay below 10.
            if (op == 'c') slots.updateItem(n / 10, n % 10);
        }
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(slots.slot(i)->getItemNo(), c.items[static_cast<std::size_t>(i - 1)]) << i;
            EXPECT_EQ(slots.bubbleText(i), c.bubbles[static_cast<std::size_t>(i - 1)]) << i;
        }
        // One sound for each operation, including a get with no free slot and a use or update that
        // finds no match.
        EXPECT_EQ(count(rig.sounds, "SE_ITEM_GET"), static_cast<int>(c.ops.size()));
        slots._remove();
    }
}

TEST(ItemSlots, TheScriptsFlagsBecomeSlotChangesAndAreCleared) {
    FieldRig rig(kOpening);
    ItemSlots slots(rig.env(), "KOMORE", 1);
    slots.bind(make(rig, "FieldItemBar"));
    fieldtest::FakeFieldScript script;
    // Item 2 lands in slot 1, the update turns it into item 3, and the removal below must name 3,
    // the number the slot holds by then.
    script.itemGet = 2;
    slots.checkItem(script);
    script.itemUpdate = 2;
    script.itemUpdateNo = 3;
    slots.checkItem(script);
    EXPECT_EQ(slots.slot(1)->getItemNo(), 3);
    script.itemRemove = 3;
    slots.checkItem(script);
    EXPECT_EQ(slots.slot(1)->getItemStat(), 0);
    // The values set above are positive, so a flag left as it was would keep this sum above 0.
    EXPECT_EQ(script.itemGet + script.itemUpdate + script.itemUpdateNo + script.itemRemove, 0);
}
