// The album on the real app, headless: paging by arrows and swipes, frames with and
// without a photo, and the photo popup with its backdrop.
#include <gtest/gtest.h>

#include "AlbumScene.h"
#include "Main.h"
#include "Tables.h"
#include "app/AppFixture.h"
#include "lib/Pro.h"
#include "mc/PhotoMC.h"
#include "pop/AlbumPop.h"
#include "system/SceneController.h"

using namespace apptest;

namespace {

struct AlbumRig {
    HeadlessApp app{quietHost(), 10};  // three pages, the last holding two episodes
    Main& m = app.main();
    std::shared_ptr<AlbumScene> open() {
        app.frames(30);
        m.pro->tutorialEnd();
        m.pro->setPhotoStat(1);
        m.pro->setPhotoStat(6);
        m.pro->lastStageNo = 9;  // the select's page does not carry over
        m.sceneController->toScene(SceneClass::AlbumScene);
        app.frames(40);
        return std::dynamic_pointer_cast<AlbumScene>(m.sceneController->currentScene());
    }
    void press(rt::Point p, bool down) {
        app.host->injectPointer(down ? rt::HostEvent::Kind::PointerDown : rt::HostEvent::Kind::PointerUp,
                                {static_cast<int>(p.x), static_cast<int>(p.y)});
    }
    void tap(const rt::DisplayPtr& d) {
        const auto b = d->getBounds(nullptr);
        const rt::Point c{b.x + b.width / 2, b.y + b.height / 2};
        press(c, true);
        app.frames(1);
        press(c, false);
        app.frames(2);
    }
    void swipe(int x0, int x1) {
        press({static_cast<double>(x0), 560}, true);
        app.frames(1);
        press({static_cast<double>(x1), 560}, false);
        app.frames(2);
    }
};

}  // namespace

TEST(AlbumScene, PagesTurnByArrowAndSwipeWithinTheirBoundsAndRefillEveryFrame) {
    AlbumRig r;
    auto s = r.open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getPageNo(), 1);
    EXPECT_EQ(s->getPageMax(), 3);
    EXPECT_FALSE(s->arrow(false)->visible());
    // Frame 1 holds the taken photo with its pieces; frame 2 only the blank.
    auto w1 = s->page()->waku(1), w2 = s->page()->waku(2);
    EXPECT_TRUE(w1->getIsTouch());
    EXPECT_TRUE(w1->part("_photoMC")->visible());
    EXPECT_FALSE(w2->part("_photoMC")->visible());
    EXPECT_FALSE(w2->part("_dateMC")->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(w2->part("_blankTxt"))->text(), "Episode #02");

    r.swipe(200, 500);  // to the right on page 1: nothing
    EXPECT_EQ(s->getPageNo(), 1);
    r.tap(s->arrow(true));
    EXPECT_EQ(s->getPageNo(), 2);
    // Page 2 holds episodes 5 to 8: the photo of 6 shows, the pieces of page 1's photo are gone.
    EXPECT_EQ(s->page()->waku(1)->getStageNo(), 5);
    EXPECT_FALSE(s->page()->waku(1)->part("_photoMC")->visible());
    EXPECT_TRUE(s->page()->waku(2)->part("_photoMC")->visible());
    r.swipe(500, 200);
    EXPECT_EQ(s->getPageNo(), 3);
    EXPECT_FALSE(s->arrow(true)->visible());
    EXPECT_EQ(s->page()->waku(2)->getUseFlg(), 1);
    EXPECT_EQ(s->page()->waku(3)->getUseFlg(), 0);
    EXPECT_FALSE(s->page()->waku(3)->visible());
    r.swipe(500, 200);  // to the left on the last page: nothing
    EXPECT_EQ(s->getPageNo(), 3);
}

TEST(AlbumScene, APhotoOpensItsPopupWhichHoldsThePagesUntilTheBackdropClosesIt) {
    AlbumRig r;
    auto s = r.open();
    ASSERT_TRUE(s);
    r.tap(s->page()->waku(2));  // no photo: nothing
    EXPECT_EQ(s->albumPop()->getIsStat(), 0);
    r.tap(s->page()->waku(1));
    auto pop = s->albumPop();
    ASSERT_EQ(pop->getIsStat(), 1);
    EXPECT_TRUE(s->backdrop()->visible());
    EXPECT_EQ(pop->getStageNo(), 1);
    EXPECT_TRUE(pop->part("_photoMC")->visible());
    EXPECT_TRUE(pop->part("_shareBtn")->visible());
    EXPECT_FALSE(pop->part("_dogaDialogMC")->visible());
    const std::string link = r.m.domain.empty() ? "" : "\nアプリ→https://" + r.m.domain + "/bv-mirel";
    EXPECT_EQ(pop->getShareStr(),
              "Episode #01「夜桜の写真1」\n-----ステージ型短編ストーリー-----\n【ヨルテミア】" + link);

    r.swipe(500, 200);  // held while the popup is open
    EXPECT_EQ(s->getPageNo(), 1);
    r.tap(s->backdropCloseButton());
    EXPECT_EQ(pop->getIsStat(), 0);
    EXPECT_FALSE(s->backdrop()->visible());
    r.swipe(500, 200);
    EXPECT_EQ(s->getPageNo(), 2);

    r.tap(s->closeButton());
    EXPECT_EQ(s->getSceneStat(), AlbumScene::STEP_END);
    r.app.frames(40);
    EXPECT_EQ(r.m.sceneController->getBeforeClass(), SceneClass::AlbumScene);
}

TEST(AlbumPop, TheVariantFollowsTheProgressAtEveryOpeningAndTheOfferTurnsIntoTheMap) {
    AlbumRig r;
    r.app.frames(30);
    Pro& pro = *r.m.pro;
    AlbumPop pop;
    auto shown = [&](const char* name) { return pop.part(name)->visible(); };
    pop.ini(2);
    pop.popOpen();
    EXPECT_TRUE(shown("_dogaDialogMC"));
    EXPECT_TRUE(shown("_adBtn"));
    EXPECT_TRUE(shown("_episodeTagMC"));
    EXPECT_FALSE(shown("_shareTxt"));
    EXPECT_FALSE(shown("_mapPictureMC"));
    pop.popOpen();  // already open: nothing changes
    EXPECT_TRUE(shown("_dogaDialogMC"));

    // A finished video while the page is open.
    pro.setPhotoHintStat(2);
    pop.changePhotoHintVisible(true);
    EXPECT_TRUE(shown("_mapPictureMC"));
    EXPECT_TRUE(shown("_photoIconMC"));
    EXPECT_FALSE(shown("_episodeTagMC"));
    EXPECT_FALSE(shown("_adBtn"));
    pop.popFooterClose();
    EXPECT_EQ(pop.getIsStat(), 0);

    // The taken photo wins over the unlocked hint.
    pro.setPhotoStat(2);
    pop.popOpen();
    EXPECT_TRUE(shown("_photoMC"));
    EXPECT_TRUE(shown("_shareBtn"));
    EXPECT_FALSE(shown("_mapPictureMC"));
    EXPECT_FALSE(shown("_photoIconMC"));
    pop._remove();
}

TEST(PhotoMC, DateDigitsFollowTheTextAndStayAboveANewPicture) {
    AlbumRig r;
    r.app.frames(30);
    PhotoMC photo;
    photo.changePhoto("EP1");
    photo.setDate("19800318");
    const int expected[] = {2, 10, 9, 1, 1, 4, 2, 9};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(photo.digitFrame(i), expected[i - 1]) << i;
    photo.setDate("1980");  // too short: the digits stay
    EXPECT_EQ(photo.digitFrame(2), 10);
    photo.changePhoto("EP2");
    photo.setDate("20010203");
    int pictures = 0;
    for (const auto& c : photo.children()) pictures += c->name() == "photoBmp";
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(photo.children().back()->name(), "_dateMC");
    EXPECT_EQ(photo.getStageTag(), "EP2");
}

// The package's photo is drawn larger than the mount's window; it is shrunk to sit inside it.
TEST(PhotoMC, APhotoLargerThanTheWindowFitsInsideIt) {
    AlbumRig r;
    r.app.frames(30);
    PhotoMC photo;
    photo.changePhoto("TUTORIAL");
    ASSERT_TRUE(photo.photoBmp->data());
    ASSERT_GT(photo.photoBmp->data()->width(), PhotoMC::PHOTO_W);
    const rt::Rect b = photo.photoBmp->getBounds(&photo);
    EXPECT_GE(b.x, PhotoMC::PHOTO_X - 0.01);
    EXPECT_DOUBLE_EQ(b.y, PhotoMC::PHOTO_Y);
    EXPECT_LE(b.x + b.width, PhotoMC::PHOTO_X + PhotoMC::PHOTO_W + 0.01);
    EXPECT_LE(b.y + b.height, PhotoMC::PHOTO_Y + PhotoMC::PHOTO_H + 0.01);
    EXPECT_NEAR(b.x - PhotoMC::PHOTO_X, PhotoMC::PHOTO_X + PhotoMC::PHOTO_W - (b.x + b.width), 0.01) << "centred";
}
