#pragma once
// A player's hand on a headless app of the real episodes: taps at points and on display
// objects, frames until something holds, and talk windows tapped through. A fixture that
// holds a HeadlessApp named `app` takes these by deriving from PlayByTaps<itself>.
#include <filesystem>
#include <functional>
#include <memory>

#include "AppFixture.h"
#include "GameScene.h"
#include "OperateScene.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/StoryTalk.h"
#include "system/SceneController.h"

namespace apptest {

// The package's own episode data in place of the fixture's.
inline void realEpisodes(FixturePackage& pkg) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(MIREL_TEST_APP_DIR) / "textfile")) {
        const fs::path to = pkg.dir.path / "textfile" / entry.path().filename();
        fs::remove(to);
        fs::copy_file(entry.path(), to);
    }
}

template <class Self>
struct PlayByTaps {
    HeadlessApp& game() { return static_cast<Self&>(*this).app; }
    SceneController& scenes() { return *game().main().sceneController; }
    // The scene standing now as S, or null while a change runs or another stands.
    template <typename S>
    std::shared_ptr<S> current() {
        return scenes().isChanging() ? nullptr : std::dynamic_pointer_cast<S>(scenes().currentScene());
    }
    void tapAt(rt::Point at) {
        game().host->injectPointer(rt::HostEvent::Kind::PointerDown, {static_cast<int>(at.x), static_cast<int>(at.y)});
        game().frames(1);
        game().host->injectPointer(rt::HostEvent::Kind::PointerUp, {static_cast<int>(at.x), static_cast<int>(at.y)});
        game().frames(1);
    }
    void tap(const rt::DisplayObject& d) {
        const rt::Rect b = d.getBounds(nullptr);
        tapAt({b.x + b.width / 2, b.y + b.height / 2});
    }
    // Frames until `done`; false after `limit` frames.
    bool until(const std::function<bool()>& done, int limit = 3000) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            game().frames(1);
        }
        return done();
    }
    // Taps the talk window every few frames until `done`; false after `maxTaps`.
    bool talkUntil(const std::function<bool()>& done, int maxTaps = 400) {
        for (int n = 0; n < maxTaps; ++n) {
            if (done()) return true;
            if (auto story = current<GameScene>(); story && story->talk() && story->talk()->hitArea())
                tap(*story->talk()->hitArea());
            else if (auto field = current<OperateScene>(); field && field->dialogue() && field->dialogue()->hitArea())
                tap(*field->dialogue()->hitArea());
            game().frames(6);
        }
        return done();
    }
};

}  // namespace apptest
