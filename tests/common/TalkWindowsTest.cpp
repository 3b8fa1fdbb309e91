// The talk windows the content checker measures speeches against are the windows the game
// types into: each named clip is in the package, with its speech field at the default size.
// A window renamed or resized in its clip without the table following would let the checker
// pass lines that wrap on screen.
#include <gtest/gtest.h>

#include "common/TalkWindows.h"
#include "runtime/Library.h"

namespace {

TEST(TalkWindows, EachWindowIsAPackagedClipWithItsSpeechFieldAtTheDefaultSize) {
    rt::Library lib(MIREL_TEST_APP_DIR);
    ASSERT_TRUE(lib.loadClips().empty());
    for (const talkwindow::Window& w : {talkwindow::kStory, talkwindow::kField}) {
        SCOPED_TRACE(w.symbol);
        const auto sym = lib.symbol(w.symbol);
        ASSERT_TRUE(sym);
        const rt::TextSpec* text = nullptr;
        for (const rt::Layer& layer : sym->layers)
            if (layer.name == w.speechLayer)
                for (const rt::KeyFrame& k : layer.keys)
                    if (k.text && !text) text = &*k.text;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->width, w.width);
        EXPECT_EQ(text->size, w.fontSize);
    }
}

}  // namespace
