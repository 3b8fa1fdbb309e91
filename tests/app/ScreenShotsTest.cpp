// Pictures of the screens at the three display shapes, for looking at by eye. Written
// only when MIREL_SCREENS_DIR names a directory; otherwise the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AlbumScene.h"
#include "AppFixture.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "pop/AlbumPop.h"
#include "pop/MenuPop.h"
#include "pop/PhotoGetPop.h"
#include "pop/ResultPop.h"
#include "runtime/Renderer.h"
#include "system/BaseSharedObject.h"
#include "system/DataIkouPop.h"
#include "system/SceneController.h"

using namespace apptest;

namespace {

// Runs a headless game at each display shape and saves PNG files named after the shape and the
// screen. The first test is one long walk from the title through the select, the album and its
// popups to the menu and the transfer panels, so each picture depends on the state the earlier
// steps left. The second puts the result and photo popups straight onto Main and drives their
// loops itself. Both build a new app per shape, so no progress carries over, and they assert next
// to nothing because the pictures are judged by eye.
struct Shape {
    const char* name;
    int w, h;
};
// The second shape is 150 taller than the first and the third 200 wider, so each stretches one
// side only.
constexpr Shape kShapes[] = {{"640x1120", 640, 1120}, {"640x1270", 640, 1270}, {"840x1120", 840, 1120}};

// Puts the first four episodes at different steps, so that one picture of the select shows them
// side by side: 1 at STEP_CLEAR, 2 at STEP_NAZOTOKI, 3 at STEP_TAIKI and 4 at STEP_KAIHO_TAIKI.
// Episodes 1 to 3 are taken through the earlier steps first. Only photo 1 gets a status, which the
// album pictures rely on.
void progress(Pro& pro) {
    pro.tutorialEnd();
    for (int i = 1; i <= 3; ++i) pro.changeStageStep(i, Tables::STEP_KAIHO_TAIKI);
    for (int i = 1; i <= 3; ++i) pro.changeStageStep(i, Tables::STEP_TAIKI);
    pro.changeStageStep(1, Tables::STEP_CLEAR);
    pro.changeStageStep(2, Tables::STEP_NAZOTOKI);
    pro.changeStageStep(4, Tables::STEP_KAIHO_TAIKI);
    pro.setPhotoStat(1);
}

// Taps the named button of the transfer panel that is up, as a finger would.
void tap(HeadlessApp& app, const char* button) {
    for (const auto& panel : DataIkouPop::instance()->popMc()->children()) {
        auto clip = std::dynamic_pointer_cast<rt::Container>(panel);
        // Hidden panels are passed over, as is anything without that button. If no panel matches,
        // nothing is tapped and the next picture shows the panel as it was.
        if (!panel->visible() || !clip || !clip->childByName(button)) continue;
        const rt::Rect b = clip->childByName(button)->getBounds(nullptr);
        const rt::PixelPoint p{static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2)};
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, p);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, p);
        app.frames(2);
        return;
    }
}

}  // namespace

TEST(ScreenShots, EveryScreenAtEveryDisplayShape) {
    const char* dir = std::getenv("MIREL_SCREENS_DIR");
    // The skip returns from the test at once, before any app is built. A directory that is named
    // is used as it stands; nothing here creates it.
    if (dir == nullptr) GTEST_SKIP() << "MIREL_SCREENS_DIR not set";
    for (const Shape& shape : kShapes) {
        rt::HeadlessHost::Options o;
        o.drawable = {shape.w, shape.h};
        HeadlessApp app(o, 10);
        // In the start-up test the cover is gone after 18 frames, so 40 leave the title in full
        // view.
        app.frames(40);
        const std::string base = std::string(dir) + "/" + shape.name + "-";
        app.runtime().renderer()->saveScreenshot(base + "title.png");
        progress(*app.main().pro);
        app.main().sceneController->toScene(SceneClass::SelectScene);
        // Caught 34 frames after the change was asked for, while the scene is still opening; the
        // next picture follows 40 frames later.
        app.frames(34);
        app.runtime().renderer()->saveScreenshot(base + "select-opening.png");
        app.frames(40);
        app.runtime().renderer()->saveScreenshot(base + "select.png");
        app.main().sceneController->toScene(SceneClass::AlbumScene);
        app.frames(60);
        app.runtime().renderer()->saveScreenshot(base + "album.png");
        auto album = std::dynamic_pointer_cast<AlbumScene>(app.main().sceneController->currentScene());
        ASSERT_TRUE(album);
        const auto photo = album->page()->waku(1)->getBounds(nullptr);
        // The tap lands 60 in from the frame's top left corner: a frame at (100, 200) would be
        // tapped at (160, 260).
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown,
                                {static_cast<int>(photo.x + 60), static_cast<int>(photo.y + 60)});
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp,
                                {static_cast<int>(photo.x + 60), static_cast<int>(photo.y + 60)});
        app.frames(4);
        app.runtime().renderer()->saveScreenshot(base + "album-photo.png");
        // The other two variants of the popup, as the field shows them.
        album->albumPop()->popFooterClose();
        // Photo 2 has no status from progress(), so the popup opens differently than it did for
        // photo 1.
        album->albumPop()->ini(2);
        album->albumPop()->popOpen();
        app.frames(2);
        app.runtime().renderer()->saveScreenshot(base + "album-offer.png");
        album->albumPop()->popFooterClose();
        // The hint status has to be set before popOpen() for the map to show. ini() is not called
        // again, so the popup stays on photo 2.
        app.main().pro->setPhotoHintStat(2);
        album->albumPop()->setIconPos(60, 50);
        album->albumPop()->popOpen();
        app.frames(2);
        app.runtime().renderer()->saveScreenshot(base + "album-map.png");
        auto menu = std::make_shared<MenuPop>();
        album->addChild(menu);
        // The menu is added by hand, so its loop is run from here. The callback shares ownership
        // of the menu and runs as long as the handle lives, which is to the end of this shape.
        rt::Handle loop = app.runtime().onFrame([menu] { menu->play_loop(); });
        const auto mb = menu->menuButton()->getBounds(nullptr);
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown,
                                {static_cast<int>(mb.x + mb.width / 2), static_cast<int>(mb.y + mb.height / 2)});
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp,
                                {static_cast<int>(mb.x + mb.width / 2), static_cast<int>(mb.y + mb.height / 2)});
        app.frames(30);
        app.runtime().renderer()->saveScreenshot(base + "menu.png");
        DataIkouPop::show();
        app.frames(2);
        app.runtime().renderer()->saveScreenshot(base + "transfer-start.png");
        // The saved values change while the popup is up, so it is closed and shown again below to
        // open with them.
        app.main().so->data.set("dataikou", 1);
        app.main().so->data.set("savekey", "Kq7wZ2pM");
        app.main().so->data.set("rand_id", "4821");
        DataIkouPop::close();
        DataIkouPop::show();
        app.frames(2);
        app.runtime().renderer()->saveScreenshot(base + "transfer-key.png");
        DataIkouPop::close();
        // Back to 0, so that the popup opens on its start panel, where the next taps find their
        // buttons.
        app.main().so->data.set("dataikou", 0);
        DataIkouPop::show();
        tap(app, "okuruBtn");
        app.runtime().renderer()->saveScreenshot(base + "transfer-send.png");
        DataIkouPop::close();
        DataIkouPop::show();
        // The first tap has to bring up the receiving panel, since the second finds its button on
        // a visible panel only.
        tap(app, "torikomuBtn");
        tap(app, "jusinBtn");  // empty entries: both marks
        app.runtime().renderer()->saveScreenshot(base + "transfer-receive.png");
        DataIkouPop::close();
    }
}

TEST(ScreenShots, ResultAndPhotoTakenAtEveryDisplayShape) {
    const char* dir = std::getenv("MIREL_SCREENS_DIR");
    if (dir == nullptr) GTEST_SKIP() << "MIREL_SCREENS_DIR not set";
    for (const Shape& shape : kShapes) {
        rt::HeadlessHost::Options o;
        o.drawable = {shape.w, shape.h};
        // The package's own episode, so that its title and photo show.
        HeadlessApp app(o, 1, [](FixturePackage& pkg) {
            namespace fs = std::filesystem;
            for (const auto& entry : fs::directory_iterator(fs::path(MIREL_TEST_APP_DIR) / "textfile")) {
                // copy_file fails when the target exists, so the fixture's file of that name goes
                // first; removing one that is not there is no error.
                fs::remove(pkg.dir.path / "textfile" / entry.path().filename());
                fs::copy_file(entry.path(), pkg.dir.path / "textfile" / entry.path().filename());
            }
        });
        app.frames(40);
        const std::string base = std::string(dir) + "/" + shape.name + "-";
        auto result = std::make_shared<ResultPop>();
        app.main().addChild(result);
        rt::Handle loop = app.runtime().onFrame([result] { result->play_loop(); });
        result->setStartAnim(1, Tables::SECTION_3);
        // The frame limit keeps a popup that never settles from hanging the run; the picture is
        // then taken as things stand.
        for (int n = 0; n < 1000 && result->getPopStep() != ResultPop::STEP_TAIKI; ++n) app.frames(1);
        app.runtime().renderer()->saveScreenshot(base + "result.png");
        result->_remove();
        app.main().removeChild(result.get());
        // Dropping the handle ends the calls to play_loop() and lets go of the popup. No frame
        // runs between _remove() and this line, so the loop never sees a removed popup.
        loop = {};

        auto photo = std::make_shared<PhotoGetPop>();
        app.main().addChild(photo);
        loop = app.runtime().onFrame([photo] { photo->play_loop(); });
        photo->setStartAnim(1);
        // Stops as soon as the shutter reports 2, to catch it in mid-movement; the loop after the
        // picture then runs on to the popup's resting part.
        for (int n = 0; n < 100 && photo->shutter()->getMoveFlg() != 2; ++n) app.frames(1);
        app.runtime().renderer()->saveScreenshot(base + "photo-shutter.png");
        for (int n = 0; n < 1000 && photo->getPopPartFlg() != PhotoGetPop::PART_TAIKI; ++n) app.frames(1);
        app.runtime().renderer()->saveScreenshot(base + "photo-taken.png");
        photo->_remove();
    }
}
