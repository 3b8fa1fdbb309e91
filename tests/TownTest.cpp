// The baked town against what the field engine and the forty episodes expect of it: every
// warp lands on free ground in its own area at the right height, the gates hold, and every
// spot, object and tag that an episode names is on the map.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tables.h"
#include "system/TextManager.h"

namespace {

// The real data files, loaded once, with an index of the map by object code and by event tag. The
// tests ask the index where a code lies instead of scanning the map for each code. The members are
// built in order, so the path feeds texts and texts feeds t before the constructor body runs.
struct Town {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    Tables t{texts};
    std::map<int, std::vector<std::pair<int, int>>> objects;  // object code -> cells
    std::map<int, int> tags;                                  // event tag -> cell count
    Town() {
        texts.addAll();
        // Visits each cell once, row by row. The load above must come first, since the map's size
        // and cells are read from the loaded text.
        for (int y = 0; y < t.getMapLength_Y(); ++y)
            for (int x = 0; x < t.getMapLength_X(); ++x) {
                // Object codes are text with leading zeros, so "091" is filed under 91. "000" and
                // the empty text of a short cell both convert to 0, which stands for no object and
                // is not indexed.
                const int obj = std::atoi(t.getMapObject(x, y).c_str());
                if (obj) objects[obj].emplace_back(x, y);
                // A cell without an event answers "0" and is skipped in the same way. For tags a
                // count is enough, because one tag may cover several cells.
                const int tag = std::atoi(t.getMapEvent(x, y).c_str());
                if (tag) ++tags[tag];
            }
    }
    // True when the two by two cells starting at (x, y) all have walk code 0. For (84, 83) these
    // are x 84 and 85 with y 83 and 84. A foot that hangs over the edge of the map fails, because
    // cells outside answer walk code 1.
    bool freeFoot(int x, int y) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (t.getMapData(x + dx, y + dy) != 0) return false;
        return true;
    }
};

// Built on the first call, inside whichever test runs first, and then shared by all tests in the
// process. The reference is not const because the tests look codes up with operator[], which adds
// an entry for a missing code; that entry is empty or 0, so later lookups still see a miss.
Town& town() {
    static Town instance;
    return instance;
}

}  // namespace

TEST(Town, WarpsArriveOnFreeGroundOfTheirAreaAtTheirHeight) {
    Town& w = town();
    EXPECT_EQ(w.t.getMapLength_X(), 206);
    EXPECT_GE(w.t.getMapLength_Y(), 188);
    // Ties the loop bound below to the table: an unknown tag would answer 0. It is an assertion
    // that stops the test, since the loop makes sense only if the warp numbers reach 35. A warp
    // added after this one needs both numbers raised.
    ASSERT_EQ(w.t.getWarpNoByTag("RIVER_BEND"), 35) << "35 warps";
    for (int n = 1; n <= 35; ++n) {
        SCOPED_TRACE(w.t.getWarpTag(n));
        const int x = w.t.getWarpX(n), y = w.t.getWarpY(n);
        EXPECT_TRUE(w.freeFoot(x, y));
        // The area written in the warp row and the area computed from its coordinates are two
        // separate sources and must agree. A warp moved across a border needs its area cell
        // changed too.
        EXPECT_EQ(Tables::checkActiveArea(x, y), w.t.getWarpActiveAreaNo(n));
        // The first twelve warps double as the list of areas: warp n lies in area n. Inserting a
        // row among them would shift this numbering.
        if (n <= 12) {
            EXPECT_EQ(w.t.getWarpActiveAreaNo(n), n);
        }
        // Three values describe one height: the step in the warp row, the raised ground found from
        // the coordinates, and the player's z. Step 1 needs checkHeight96 to be true and z to be
        // -96; any other step needs false and 0.
        EXPECT_EQ(Tables::checkHeight96(x, y), w.t.getWarpHeightStep(n) == 1);
        EXPECT_EQ(w.t.getWarpPlayerZ(n), w.t.getWarpHeightStep(n) == 1 ? -96 : 0);
    }
    EXPECT_TRUE(w.freeFoot(84, 83)) << "where every past begins";
}

TEST(Town, GatesStandOnWalkCodeNineAndPassersByTalkThroughTheirSpots) {
    Town& w = town();
    // Each gate tag must cover at least one cell; how many is left open.
    for (int gate : {999992, 999993, 999994, 999999}) EXPECT_GT(w.tags[gate], 0) << gate;
    // The check runs one way: a cell whose event begins with 9999 must have walk code 9, as in
    // 9,091,491,999992. A walk code 9 without such an event is not reported.
    for (int y = 0; y < w.t.getMapLength_Y(); ++y)
        for (int x = 0; x < w.t.getMapLength_X(); ++x)
            if (w.t.getMapEvent(x, y).starts_with("9999")) {
                EXPECT_EQ(w.t.getMapData(x, y), 9) << x << "," << y;
            }
    int people = 0;
    // Starts at 1 because row 0 is the header.
    for (int m = 1; m < w.t.getMobDataLength(); ++m) {
        // A row with picture number 0 shows nobody, so it needs no spot on the map and is not
        // counted.
        if (w.t.getMobBmpNo(m) == 0) continue;
        ++people;
        // A mob's position number is an object code, not a coordinate. The single cell with that
        // code is where the mob stands.
        const auto& cells = w.objects[w.t.getMobPosNo(m)];
        // Stops the test on a miss, because the next line reads cells[0], which does not exist in
        // an empty list.
        ASSERT_EQ(cells.size(), 1u) << "spot " << w.t.getMobPosNo(m);
        // The event on the spot has to be the mob's own event number, compared as text: 100801 in
        // the mob row against "100801" in the map cell.
        EXPECT_EQ(w.t.getMapEvent(cells[0].first, cells[0].second), std::to_string(w.t.getMobEventNo(m)));
    }
    EXPECT_EQ(people, 32);
    // Header included, so there are 50 mob rows, of which 32 have a picture and 18 are skipped
    // above.
    EXPECT_EQ(w.t.getMobDataLength(), 51);
}

// What each episode's script looks for on the map: its spots and objects, and its tags.
TEST(Town, EveryEpisodeFindsItsSpotsObjectsAndTags) {
    // The episode name only labels failures; it is not looked up in any table.
    struct Needs {
        const char* episode;
        std::vector<int> codes;
        std::vector<int> tags;
    };
    // Kept by hand and not compared with the scenario file, so a script that starts using another
    // spot or tag needs its row extended here. Episodes share entries: object 846 and tag 101203
    // both serve AWAYUKI, KITSUNE, SUMIRE and TUTORIAL among others, so moving or removing one on
    // the map can affect several episodes.
    const std::vector<Needs> needs = {
        {"AUDITION",
         {254, 621, 738, 739, 880, 881, 882, 883, 884},
         {102101, 102102, 102103, 102104, 102105, 502101, 992101}},
        {"AWAYUKI", {507, 607, 701, 702, 820, 822, 823, 846, 955}, {100701, 100703, 100704, 100705, 101203, 500701}},
        {"BENTO", {620, 735, 736, 816, 869, 874, 879}, {100601, 101603, 101704, 102002, 400010, 502001}},
        {"BIRTH",
         {636, 735, 736, 937, 938, 939, 940, 941, 942},
         {103601, 103602, 103603, 103604, 103605, 103606, 503601}},
        {"BOTTI",
         {537, 638, 775, 776, 777, 778, 825, 948, 949, 950},
         {100801, 103802, 103803, 103804, 400021, 503801, 993801}},
        {"CHIRIBANA", {612, 705, 706, 844, 845, 846, 847, 848}, {101201, 101202, 101203, 101204, 101205, 501201}},
        {"ELEVATOR", {623, 747, 890, 891, 892, 893}, {102301, 102302, 102303, 102304, 502301}},
        {"FINAL", {640, 781, 782, 783, 784, 881, 951, 952, 953, 954}, {102102, 104001, 104002, 104003, 104005, 504001}},
        {"FIRE",
         {530, 628, 718, 722, 723, 725, 909, 910, 911, 912, 913},
         {102801, 102802, 102803, 102804, 102805, 502801, 992801}},
        {"HARUDONARI",
         {508, 608, 713, 825, 826, 827, 828, 829, 830},
         {100801, 100802, 100803, 100804, 100805, 100806, 400004, 500801, 990801, 999993, 999994}},
        {"HARUGASUMI",
         {605, 705, 706, 812, 815, 816, 840, 846},
         {100502, 100505, 100601, 101101, 101203, 400003, 500501, 990501}},
        {"HIMITSU",
         {518, 519, 615, 722, 723, 724, 725, 859, 860, 861, 862, 863, 864, 865, 866},
         {101501, 101502, 101503, 101504, 101505, 101506, 101507, 101508, 400005, 501501, 991501, 991502}},
        {"IMO", {619, 732, 733, 823, 846, 848, 868, 877}, {100704, 101203, 101205, 101602, 101901, 501901}},
        {"IPPONZAKURA",
         {501, 502, 514, 602, 703, 704, 803, 804},
         {100201, 100202, 400002, 500201, 990201, 990203, 990205, 990206, 999992, 999994}},
        {"JYUMOJI", {512, 513, 611, 718, 816, 840, 842, 843}, {100601, 101101, 101103, 101104, 400005, 501101, 991101}},
        {"KADODE", {503, 603, 703, 704, 806, 807, 810}, {100301, 100302, 100303, 400002, 500301}},
        {"KAHOU",
         {520, 614, 719, 720, 851, 853, 854, 855, 856, 857},
         {101303, 101401, 101402, 101403, 101404, 101405, 501401, 991401}},
        {"KARASU",
         {534, 629, 755, 807, 809, 890, 913, 914, 915, 916},
         {100302, 100402, 102301, 102805, 102902, 102903, 102904, 502901}},
        {"KITSUNE", {624, 752, 846, 895, 897}, {101203, 102401, 102403, 400016, 502401}},
        {"KOSO",
         {535, 632, 761, 762, 763, 764, 816, 825, 846, 901, 902, 921, 922, 923, 924, 925, 926},
         {100601, 100801, 101203, 102504, 102505, 103203, 103204, 103208, 103209, 103210, 103211, 503201, 993201}},
        {"KURONEKO", {536, 635, 767, 933, 934, 935, 936}, {103501, 103502, 103503, 103504, 503501, 993501}},
        {"KUTISAKE", {533, 631, 705, 836, 919, 920, 931}, {101002, 103101, 103102, 103103, 503101, 993102}},
        {"MARRY", {630, 758, 867, 917, 918}, {101601, 103001, 103003, 503001}},
        {"MEBUKI",
         {505, 506, 606, 708, 709, 710, 816, 817, 818, 819},
         {100601, 100602, 100603, 100604, 400006, 500601, 990601, 990602}},
        {"MOTOKANO",
         {633, 756, 757, 766, 828, 830, 927, 928, 929, 930},
         {100804, 100806, 103301, 103304, 103305, 103306, 503301, 993301}},
        {"NAMIDA", {616, 726, 727, 867, 868, 869, 870}, {101601, 101602, 101603, 101604, 501601}},
        {"OMOIDE", {627, 703, 704, 755, 844, 851, 882, 906, 908}, {101201, 101303, 102103, 102701, 102703, 502701}},
        {"ONJYOU", {610, 708, 709, 835, 836, 837, 838, 839}, {101001, 101002, 101003, 101004, 101005, 501001}},
        {"PET", {523, 524, 525, 526, 527, 618, 731, 876}, {101801, 501801, 991801, 991802, 991803}},
        {"PHONE", {137, 529, 626, 707, 826, 903, 904, 905}, {100802, 102601, 102602, 102604, 502601, 992601, 992602}},
        {"RANDOSERU",
         {528, 531, 532, 625, 748, 749, 750, 898, 899, 900, 901, 902},
         {102501, 102502, 102503, 102504, 102505, 502501, 992501, 992502}},
        {"RIKON", {622, 706, 742, 743, 744, 826, 827, 886, 887, 888}, {100802, 100803, 102202, 102203, 102204, 502201}},
        {"SAKURAMORI", {613, 715, 849, 850, 852, 921}, {101301, 101302, 101304, 103203, 501301}},
        {"SHITTO", {634, 723, 768, 770, 816, 819, 826, 886, 932}, {100601, 100604, 100802, 102202, 103404, 503401}},
        {"SUMIRE", {601, 701, 702, 801, 846}, {100101, 101203, 500101}},
        {"SYUNRAI",
         {617, 719, 720, 871, 872, 873, 874, 875},
         {101701, 101702, 101703, 101704, 101705, 501701, 991701, 991702, 991703}},
        {"TUTORIAL", {639, 779, 780, 801, 846}, {100101, 101203, 400022, 503901, 999992, 999994, 999999}},
        {"UDEDOKEI", {604, 703, 704, 808, 809}, {100401, 100402, 500401, 990401}},
        {"USAGI", {637, 771, 772, 903, 943, 944, 946, 947}, {102601, 103701, 103702, 103704, 103705, 503701}},
        {"ZANSYOU", {509, 510, 511, 609, 714, 831, 833, 834}, {100901, 100902, 100903, 500901, 990901, 990902, 990903}},
    };
    Town& w = town();
    for (const Needs& n : needs) {
        SCOPED_TRACE(n.episode);
        // An object must lie on exactly one cell: none means the episode cannot find it, and two
        // would make its place ambiguous. These checks do not stop the test, so one run lists the
        // misses of all episodes.
        for (int code : n.codes) EXPECT_EQ(w.objects[code].size(), 1u) << "object " << code;
        for (int tag : n.tags) EXPECT_GT(w.tags[tag], 0) << "tag " << tag;
    }
}
