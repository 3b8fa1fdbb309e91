/*
 * Checks the clip format from its YAML text up to living clips. The first tests feed strings to
 * parseClipFile and compare the resulting symbols, or the exact text of the first error. The
 * Library tests write a small package of pictures and clips to a temporary directory, then load it
 * whole or through an index and make clips from it. The sample kCover serves both groups, so a
 * change to it affects the parser test's expected values as well as the Library tests. The last
 * test reads the application's real package.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/BitmapData.h"
#include "runtime/ClipData.h"
#include "runtime/Library.h"
#include "runtime/MovieClip.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// Errors are appended as text to the caller's list, in the form file:line: message. The fixed file
// name is why the expected messages begin with cover.yaml.
std::vector<std::shared_ptr<ClipSymbol>> parse(const std::string& yaml, std::vector<std::string>& errors) {
    std::vector<ClipParseError> e;
    auto out = parseClipFile(yaml, "cover.yaml", e);
    for (auto& x : e) errors.push_back(x.text());
    return out;
}

const char* kCover = R"(symbol: Loading
frames: 18
labels: {closed: 10}
layers:
  - name: cover
    keys:
      - {frame: 1, picture: LOADING_BG, x: -360, y: -635}
      - {frame: 2, alpha: 0, tween: true}
      - {frame: 10, alpha: 1, color: {red: 0.5, redOffset: 255}}
      - {frame: 12, empty: true}
      - frame: 13
        text: {size: 30, color: "#ff8000", align: center, width: 300, html: "<b>よる</b>"}
  - keys:
      - {frame: 1, rect: {width: 640, height: 1120, color: "#102030", alpha: 0.5}}
      - {frame: 3, clip: Spinner, gotoFrame: 2, scale: 2}
actions:
  1: [stop, hide, {moveTo: [-3000, 0]}]
  2: [show, {moveTo: [320, 560]}]
  closed: [{gotoAndPlay: 11}]
  18: [stop, removeSelf]
---
symbol: Spinner
layers:
  - keys:
      - {frame: 1, group: true}
      - {frame: 4, rotation: 90}
)";

}  // namespace

TEST(ClipData, ReadsEveryPartOfTheFormat) {
    std::vector<std::string> errors;
    auto symbols = parse(kCover, errors);
    // The streamed errors.front() is evaluated only when the check fails, that is, when the list
    // has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(symbols.size(), 2u);
    const ClipSymbol& s = *symbols[0];
    EXPECT_EQ(s.name, "Loading");
    EXPECT_EQ(s.frames, 18);
    EXPECT_EQ(s.labels.at("closed"), 10);
    ASSERT_EQ(s.layers.size(), 2u);
    const auto& keys = s.layers[0].keys;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(s.layers[0].name, "cover");
    EXPECT_EQ(keys[0].picture, "LOADING_BG");
    EXPECT_EQ(keys[0].x, -360);
    EXPECT_EQ(keys[0].line, 7);
    EXPECT_TRUE(keys[1].tween);
    EXPECT_EQ(keys[2].color->redMultiplier, 0.5);
    EXPECT_EQ(keys[2].color->redOffset, 255);
    EXPECT_TRUE(keys[3].empty);
    ASSERT_TRUE(keys[4].text);
    EXPECT_EQ(keys[4].text->color, Color::rgb(0xff8000));
    EXPECT_EQ(keys[4].text->align, "center");
    EXPECT_EQ(keys[4].text->html, "<b>よる</b>");
    EXPECT_EQ(keys[4].text->height, 30);  // default kept
    const auto& rect = s.layers[1].keys[0].rect;
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->first, (Rect{0, 0, 640, 1120}));
    // An alpha of 0.5 becomes 128 on the 0..255 scale: 127.5 rounded up.
    EXPECT_EQ(rect->second, Color::rgb(0x102030, 128));
    EXPECT_EQ(s.layers[1].keys[1].clip, "Spinner");
    EXPECT_EQ(s.layers[1].keys[1].gotoFrame, 2);
    // A single scale in the file sets both axes; scaleY stands for the pair here.
    EXPECT_EQ(s.layers[1].keys[1].scaleY, 2);

    using K = FrameAction::Kind;
    ASSERT_EQ(s.actions.at(1).size(), 3u);
    EXPECT_EQ(s.actions.at(1)[2].kind, K::MoveTo);
    EXPECT_EQ(s.actions.at(1)[2].x, -3000);
    EXPECT_EQ(s.actions.at(10)[0].kind, K::GotoAndPlay);  // keyed by its label
    EXPECT_EQ(s.actions.at(10)[0].frame, 11);
    EXPECT_EQ(s.actions.at(18)[1].kind, K::RemoveSelf);

    EXPECT_EQ(symbols[1]->frames, 4);  // no frames given: the last one used
}

TEST(ClipData, FaultsNameTheirFileAndLine) {
    struct Case {
        const char* yaml;
        const char* error;
    };
    const Case cases[] = {
        {"symbol: A\nframes: 2\nlayers:\n  - keys:\n      - {frame: 1, pictur: X}\n",
         "cover.yaml:5: unknown field \"pictur\" in a key"},
        {"symbol: A\nlayers:\n  - keys:\n      - {frame: one, picture: X}\n",
         "cover.yaml:4: frame must be a whole number"},
        {"symbol: A\nlayers:\n  - keys:\n      - {frame: 1, picture: X, clip: Y}\n",
         "cover.yaml:4: a key may start only one child (picture, clip, text, rect or group)"},
        {"symbol: A\nlayers:\n  - keys:\n      - {frame: 1, picture: X}\n      - {frame: 1, x: 3}\n",
         "cover.yaml:5: key frame 1 does not come after frame 1"},
        {"symbol: A\nlayers:\n  - keys:\n      - {frame: 2, x: 3}\n",
         "cover.yaml:4: this key changes a child, but no key before it makes one"},
        {"symbol: A\nlayers:\n  - keys:\n      - {frame: 1, picture: X, tween: true}\n",
         "cover.yaml:4: tween needs a following key that changes the same child"},
        {"symbol: A\nlayers:\n  - keys:\n      - frame: 1\n        rect: {width: 5, height: 5, color: red}\n",
         "cover.yaml:5: color must be a colour \"#rrggbb\""},
        {"symbol: A\nframes: 3\nactions:\n  2: [stop, jump]\n", "cover.yaml:4: unknown action \"jump\""},
        {"symbol: A\nframes: 3\nactions:\n  2: [{gotoAndPlay: 9}]\n",
         "cover.yaml:4: gotoAndPlay frame 9 is outside 1..3"},
        {"symbol: A\nframes: 3\nlabels: {end: 5}\n", "cover.yaml:2: frames is 3 but frame 5 is used"},
        {"symbol: A\nframes: 2\nactions:\n  1: [{moveTo: [1]}]\n", "cover.yaml:4: moveTo must be [x, y]"},
        {"symbol: A\nlayer: []\n", "cover.yaml:2: unknown field \"layer\" in a symbol"},
        {"frames: 2\n", "cover.yaml:1: a symbol needs a name (symbol: NAME)"},
        {"symbol: A\n---\nsymbol: A\n", "cover.yaml:3: symbol \"A\" is defined twice"},
        {"symbol: A\nlayers: [\n", "cover.yaml:3: end of sequence flow not found"},
    };
    // Only the first error is compared, so a fault may bring further ones after it. The YAML is
    // printed on failure to tell the cases apart.
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        parse(c.yaml, errors);
        ASSERT_FALSE(errors.empty()) << c.yaml;
        EXPECT_EQ(errors.front(), c.error) << c.yaml;
    }
}

TEST(Library, PicturesAndClipsFromThePackage) {
    const fs::path dir = fs::path(::testing::TempDir()) / "mirel-library";
    // A failed ASSERT returns before the clean-up at the end, so leftovers of an earlier run are
    // cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    fs::create_directories(dir / "clips");
    BitmapData(4, 2, Color::rgb(0x336699)).savePng((dir / "pictures" / "LOADING_BG.png").string());
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(dir / "clips" / "cover.yaml") << kCover;
    std::ofstream(dir / "clips" / "broken.yaml") << "symbol: Broken\nframes: [\n";
    std::ofstream(dir / "clips" / "notes.txt") << "not a clip";

    Library lib(dir);
    const auto faults = lib.loadClips();
    ASSERT_EQ(faults.size(), 1u);
    // Searching backwards from position 0 can match only there, so this tests for a prefix. The
    // single fault also shows that notes.txt was passed over.
    EXPECT_EQ(faults[0].rfind("broken.yaml:", 0), 0u) << faults[0];

    EXPECT_TRUE(lib.hasPicture("LOADING_BG"));
    EXPECT_FALSE(lib.hasPicture("NOPE"));
    EXPECT_EQ(lib.picture("NOPE"), nullptr);
    auto shared = lib.picture("LOADING_BG");
    EXPECT_EQ(lib.picture("LOADING_BG"), shared);      // one shared copy
    EXPECT_NE(lib.loadPicture("LOADING_BG"), shared);  // a fresh decode

    auto clip = lib.createClip("Loading");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->symbolName(), "Loading");
    auto cover = clip->child<Bitmap>("cover");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->data(), shared);
    EXPECT_EQ(cover->width(), 4);

    clip->gotoAndStop(3);  // the nested clip starts, stopped on its frame 2
    ClipPtr spinner;
    // The layer that holds the spinner has no name, so the child is found by its kind.
    for (auto& c : clip->children())
        if (c->kind() == DisplayKind::Clip) spinner = std::static_pointer_cast<MovieClip>(c);
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->symbolName(), "Spinner");
    EXPECT_EQ(spinner->currentFrame(), 2);
    EXPECT_EQ(spinner->scaleX(), 2);

    // A teardown that disposed the shared copy does not leave later clips blank.
    shared->dispose();
    // The library has to see that its shared copy was disposed and supply usable data again. The
    // clip itself is a temporary that ends with this statement; the returned pointer keeps the
    // bitmap.
    auto again = lib.createClip("Loading")->child<Bitmap>("cover");
    ASSERT_TRUE(again && again->data());
    EXPECT_FALSE(again->data()->disposed());
    EXPECT_EQ(again->data()->width(), 4);
    fs::remove_all(dir);
}

// With the package's index a clip file is read when one of its clips is first made; the
// index cannot point outside the clip directory.
TEST(Library, IndexedClipsAreReadOnFirstUse) {
    const fs::path dir = fs::path(::testing::TempDir()) / "mirel-library-index";
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    fs::create_directories(dir / "clips");
    BitmapData(4, 2, Color::rgb(0x336699)).savePng((dir / "pictures" / "LOADING_BG.png").string());
    std::ofstream(dir / "clips" / "cover.yaml") << kCover;
    // This file is valid and does exist, so a null result for Elsewhere means that the path was
    // refused, not that nothing was found.
    std::ofstream(dir / "outside.yaml") << kCover;
    // A line holds a symbol name and its file. Gone names an absent file, Broken one that does not
    // parse, and Moved a file that parses but defines no such symbol.
    std::ofstream(dir / "clips" / Library::kClipIndex)
        << "Loading cover.yaml\nSpinner cover.yaml\nElsewhere ../outside.yaml\nGone gone.yaml\nmalformed\n"
        << "Broken broken.yaml\nMoved cover.yaml\n";
    std::ofstream(dir / "clips" / "broken.yaml") << "Broken:\n  children: [ {name: a, \n";

    Library lib(dir);
    // Bad entries are no fault at this point; they show when their symbol is asked for.
    EXPECT_TRUE(lib.indexClips().empty());
    std::ofstream(dir / "clips" / "cover.yaml", std::ios::app) << "\n";  // read later, not now
    auto clip = lib.createClip("Loading");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->child<Bitmap>("cover"));
    EXPECT_TRUE(lib.symbol("Spinner")) << "the file's other symbols came with it";
    EXPECT_EQ(lib.symbol("Elsewhere"), nullptr);
    // A clip the index promises and its file cannot give is a damaged package: it ends the
    // run with a line that names the file, every time it is asked for.
    for (const auto& [name, file] : std::vector<std::pair<std::string, std::string>>{
             {"Gone", "gone.yaml"}, {"Broken", "broken.yaml"}, {"Moved", "cover.yaml"}}) {
        // Asking twice makes sure that the first failure is not remembered as a plain unknown
        // symbol, which would give null without an error.
        for (int asked = 0; asked < 2; ++asked) {
            try {
                (void)lib.symbol(name);
                ADD_FAILURE() << name << " gave no error";
            } catch (const PackageError& e) {
                EXPECT_NE(std::string(e.what()).find("clips/" + file), std::string::npos) << e.what();
            }
        }
    }

    // Without an index every file is read at once, as before.
    fs::remove(dir / "clips" / Library::kClipIndex);
    // Without the index this file would be read too and reported as a fault.
    fs::remove(dir / "clips" / "broken.yaml");
    Library plain(dir);
    EXPECT_TRUE(plain.indexClips().empty());
    // With the file gone, the clip below can come only from what indexClips() has already read.
    fs::remove(dir / "clips" / "cover.yaml");
    EXPECT_TRUE(plain.createClip("Loading"));
    fs::remove_all(dir);
}

// The package's own clips read without a fault, and the loading cover keeps the frames
// that the scene switcher counts on.
TEST(Library, PackagedClipsLoadAndTheCoverKeepsItsFrames) {
    Library lib(MIREL_TEST_APP_DIR);
    const auto faults = lib.loadClips();
    EXPECT_TRUE(faults.empty()) << faults.front();
    // A new cover has already run its frame 1 actions: it is stopped, hidden and parked at x
    // -3000.
    auto cover = lib.createClip("Loading");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->totalFrames(), 18);
    EXPECT_FALSE(cover->visible());
    EXPECT_FALSE(cover->isPlaying());
    EXPECT_EQ(cover->x(), -3000);
    auto pages = cover->child<MovieClip>("_in");
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->totalFrames(), 2);
    EXPECT_FALSE(pages->isPlaying());

    // A plain container is enough here, as the jumps act at once without a running stage. It gives
    // the cover a parent to leave on frame 18.
    auto parent = std::make_shared<Container>();
    parent->addChild(cover);
    cover->gotoAndPlay(2);
    EXPECT_TRUE(cover->visible());
    EXPECT_EQ(cover->x(), 320);
    EXPECT_EQ(cover->y(), 560);
    cover->gotoAndStop(18);
    EXPECT_EQ(cover->parent(), nullptr);
}
