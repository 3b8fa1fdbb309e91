#pragma once
// Clip symbols: timelines authored as data (content/clips/*.yaml) and read at run time.
//
//   symbol: Loading              # the name code and other clips create it by
//   frames: 18
//   labels: {closed: 10}
//   layers:                      # bottom first
//     - name: cover              # instance name of the layer's child
//       keys:
//         - {frame: 1, picture: LOADING_BG, x: -360, y: -635}
//         - {frame: 2, alpha: 0, tween: true}   # properties eased linearly to the next key
//         - {frame: 10, alpha: 1}
//   actions:
//     1: [stop, hide, {moveTo: [-3000, 0]}]
//     18: [stop, removeSelf]
//
// A key starts a new child when it names its content (picture, clip, text, rect, group);
// a key without content changes the child of the key before. `empty: true` ends the
// layer's child until the next key with content. Every field of the format, with its
// default, is listed at the top of ClipData.cpp.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {

struct TextSpec {
    std::string font = "_ゴシック";
    double size = 24;
    Color color = Color::rgb(0x000000);
    std::string align = "left";  // left, center, right
    double width = 100;
    double height = 30;
    bool multiline = false;
    bool wordWrap = false;
    bool input = false;
    double leading = 0;
    std::string html;  // initial text, simple HTML
};

struct KeyFrame {
    int frame = 1;
    // Content: exactly one of these starts a new child.
    std::optional<std::string> picture;  // a library picture
    std::optional<std::string> clip;     // a library clip symbol
    std::optional<TextSpec> text;
    std::optional<std::pair<Rect, Color>> rect;  // a filled rectangle (Shape)
    bool group = false;                          // an empty container
    bool empty = false;
    // Properties; absent ones keep the previous key's value (or the default).
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    std::optional<ColorTransform> color;
    std::optional<int> gotoFrame;  // for a nested clip: stop it on this frame when the key starts
    bool tween = false;
    int line = 0;  // line in the source file, for messages
};

struct Layer {
    std::string name;
    std::vector<KeyFrame> keys;  // ascending frames
};

// A frame action of the data: stop, play, hide, show, moveTo [x, y], removeSelf, gotoAndPlay n, gotoAndStop n.
struct FrameAction {
    enum class Kind { Stop, Play, Hide, Show, MoveTo, RemoveSelf, GotoAndPlay, GotoAndStop } kind = Kind::Stop;
    double x = 0, y = 0;
    int frame = 1;
};

struct ClipSymbol {
    std::string name;
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<Layer> layers;
    std::map<int, std::vector<FrameAction>> actions;
    std::string source;  // file it came from
};

struct ClipParseError {
    std::string file;
    int line = 0;
    std::string message;
    [[nodiscard]] std::string text() const;  // "file:line: message"
};

// Reads every symbol of one clip file. Throws nothing: faults are appended to `errors`.
std::vector<std::shared_ptr<ClipSymbol>> parseClipFile(const std::string& yamlText, const std::string& fileName,
                                                       std::vector<ClipParseError>& errors);

}  // namespace rt
