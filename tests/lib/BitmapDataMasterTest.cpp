/*
 * Checks the picture cache, which finds pictures by name through rt::Library and hands out shared
 * bitmap data, and the disposer that takes display trees apart without destroying that data. The
 * cache tests write small PNGs into a temporary package and add or delete them midway, so a result
 * tells whether it came from disk or from memory. Comparing the returned pointers shows that data
 * is shared. The disposer tests build their trees in memory and need no files.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "runtime/Library.h"
#include "runtime/MovieClip.h"
#include "runtime/Text.h"

namespace fs = std::filesystem;

namespace {

// An app package with a few pictures of its own.
struct PictureLibrary {
    // The process id and test name keep parallel runs and tests out of each other's folders.
    // current_test_info() is null outside a running test, so create this only inside a test body.
    fs::path dir = fs::temp_directory_path() / ("mirel-pictures-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    PictureLibrary() { fs::create_directories(dir / "pictures"); }
    ~PictureLibrary() { fs::remove_all(dir); }
    void add(const std::string& name, int w = 4, int h = 2) {
        // On failure ASSERT_TRUE leaves only add(), not the calling test, which goes on without
        // the picture.
        ASSERT_TRUE(
            rt::BitmapData(w, h, rt::Color::rgb(0x336699)).savePng((dir / "pictures" / (name + ".png")).string()));
    }
};

}  // namespace

TEST(BitmapDataMaster, SharesOnePictureAndRetriesMissingOnes) {
    PictureLibrary pics;
    pics.add("MAP_CHIP_BMP_9");
    rt::Library lib(pics.dir);
    BitmapDataMaster cache(lib);
    EXPECT_FALSE(cache.mouseEnabled());
    EXPECT_FALSE(cache.mouseChildren());

    const auto a = cache.getMapChipBmp(9);
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.getMapChipBmp(9), a);  // the same data, not a copy
    EXPECT_EQ(a->width(), 4);

    // Asked twice so that a miss remembered by the first call would show up once the file exists.
    EXPECT_FALSE(cache.getObjectBmp(12));
    EXPECT_FALSE(cache.getObjectBmp(12));
    pics.add("MAP_OBJECT_BMP_12");
    EXPECT_TRUE(cache.getObjectBmp(12));  // a missing picture is looked up again
}

TEST(BitmapDataMaster, WarmsTheTownAheadAFewAtATime) {
    PictureLibrary pics;
    for (const char* name : {"MAP_CHIP_BMP_1", "MAP_OBJECT_BMP_7", "MAP_OBJECT_BMP_8", "MAP_SHADOW_BMP_SMALL",
                             "CHARACTER_BMP_1_1", "SELECT_BMP_TUTORIAL"})
        pics.add(name);
    rt::Library lib(pics.dir);
    BitmapDataMaster cache(lib);
    EXPECT_FALSE(cache.warmTown(2));  // nothing listed yet
    // Warming follows this order. The select card is listed on purpose: it is no town picture, so
    // it must neither be loaded nor keep the town from being finished.
    cache.setTownPictures(
        {"MAP_CHIP_BMP_1", "MAP_OBJECT_BMP_7", "MAP_OBJECT_BMP_8", "SELECT_BMP_TUTORIAL", "MAP_SHADOW_BMP_SMALL"});
    const auto asked = cache.getObjectBmp(8);  // already in the cache: not decoded again, not counted

    EXPECT_TRUE(cache.warmTown(2));  // the chip and object 7
    EXPECT_FALSE(cache.townWarm());
    EXPECT_FALSE(cache.warmTown(2));  // object 8 is passed over, the shadow ends the town
    EXPECT_TRUE(cache.townWarm());
    EXPECT_FALSE(cache.warmTown(2));

    // What was warmed is served from the cache, the same data as every later request;
    // pictures that are not the town's were left for their first request.
    fs::remove_all(pics.dir / "pictures");
    // The folder is now empty, so any picture returned below must come from memory and any miss
    // was never loaded.
    fs::create_directories(pics.dir / "pictures");
    EXPECT_EQ(cache.getObjectBmp(8), asked);
    ASSERT_TRUE(cache.getMapChipBmp(1));
    EXPECT_EQ(cache.getMapChipBmp(1), cache.getMapChipBmp(1));
    EXPECT_TRUE(cache.getObjectBmp(7));
    // Object 505 has no shadow picture of its own here; it is served by MAP_SHADOW_BMP_SMALL,
    // warmed above.
    EXPECT_TRUE(cache.getShadowBmp(505));
    EXPECT_FALSE(cache.getCharBmp(1, 1));
    EXPECT_FALSE(cache.getSelectBmp("SELECT_BMP_TUTORIAL"));
}

TEST(BitmapDataMaster, EpisodeCardsFallBackToTheTutorialCard) {
    PictureLibrary pics;
    pics.add("SELECT_BMP_TUTORIAL");
    pics.add("SELECT_GRAY_BMP_TUTORIAL");
    pics.add("SELECT_BMP_HANABI", 8, 8);
    rt::Library lib(pics.dir);
    BitmapDataMaster cache(lib);
    const auto tutorial = cache.getSelectBmp("SELECT_BMP_NONE");
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(cache.getSelectBmp("SELECT_BMP_NONE"), tutorial);
    EXPECT_EQ(cache.getSelectBmp("SELECT_BMP_TUTORIAL"), tutorial);
    // Drawn 8 wide against the default 4, so the width proves that the episode's own card came
    // back and not the fallback.
    EXPECT_EQ(cache.getSelectBmp("SELECT_BMP_HANABI")->width(), 8);
    EXPECT_TRUE(cache.getSelectGrayBmp("SELECT_GRAY_BMP_NONE"));
    EXPECT_NE(cache.getSelectGrayBmp("SELECT_GRAY_BMP_NONE"), tutorial);
}

TEST(BitmapDataMaster, ShadowKindsAndWays) {
    struct Case {
        int object;
        bool balloon;
        const char* kind;
    };
    // Object 503 shows the balloon flag at work: CHARACTER without it, SMALL with it. 537 is SMALL
    // even without a balloon, 800 and 900 use CHARACTER, and 12 and 799 give their own number as
    // the kind.
    const Case cases[] = {{900, false, "CHARACTER"}, {900, true, "CHARACTER"},  {800, false, "CHARACTER"},
                          {500, true, "SMALL"},      {503, false, "CHARACTER"}, {503, true, "SMALL"},
                          {537, false, "SMALL"},     {12, false, "12"},         {799, false, "799"}};
    for (const Case& c : cases) EXPECT_EQ(BitmapDataMaster::shadowKind(c.object, c.balloon), c.kind) << c.object;
    EXPECT_EQ(BitmapDataMaster::wayOf("D"), 1);
    EXPECT_EQ(BitmapDataMaster::wayOf("R"), 2);
    EXPECT_EQ(BitmapDataMaster::wayOf("U"), 3);
    EXPECT_EQ(BitmapDataMaster::wayOf("L"), 4);
}

TEST(McInBmpDisposer, TearsTheWholeSubtreeDownAndKeepsSharedPixelsWhole) {
    auto shared = std::make_shared<rt::BitmapData>(3, 3, rt::Color::rgb(0xFF0000));
    auto root = std::make_shared<rt::Container>();
    auto clip = std::make_shared<rt::MovieClip>();
    auto inner = std::make_shared<rt::Container>();
    auto bmp = std::make_shared<rt::Bitmap>(shared);
    auto stillShown = std::make_shared<rt::Bitmap>(shared);  // another holder, elsewhere
    auto text = std::make_shared<rt::TextField>();
    root->addChild(clip);
    clip->addChild(inner);
    inner->addChild(bmp);
    inner->addChild(text);
    for (int i = 0; i < 600; ++i) root->addChild(std::make_shared<rt::Shape>());
    auto parent = std::make_shared<rt::Container>();
    parent->addChild(root);
    clip->play();

    McInBmpDisposer().deleteDisplayObject(root);
    EXPECT_EQ(root->numChildren(), 0);  // every child, not the first 500
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_FALSE(clip->isPlaying());
    // The bitmap lets go of its data, but the data itself stays undisposed because stillShown
    // holds the same pixels.
    EXPECT_EQ(bmp->data(), nullptr);
    EXPECT_EQ(text->parent(), nullptr);
    EXPECT_FALSE(shared->disposed());
    EXPECT_EQ(stillShown->data(), shared);
    EXPECT_EQ(shared->pixel(1, 1), rt::Color::rgb(0xFF0000));
}

TEST(McInBmpDisposer, EmptiesInPlaceWithoutParentDelete) {
    McInBmpDisposer d;
    d.deleteDisplayObject(nullptr);

    auto parent = std::make_shared<rt::Container>();
    auto frame = std::make_shared<rt::Container>();
    auto text = std::make_shared<rt::TextField>();
    parent->addChild(frame);
    parent->addChild(text);
    frame->addChild(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(2, 2)));

    // With false the container is emptied but stays in its parent, ready to be filled again.
    d.deleteDisplayObject(frame, false);
    EXPECT_EQ(frame->parent(), parent.get());
    EXPECT_EQ(frame->numChildren(), 0);
    d.deleteDisplayObject(text, false);  // other kinds always leave their parent
    EXPECT_EQ(text->parent(), nullptr);
}
