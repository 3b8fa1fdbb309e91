// Clip files: one or more symbols in YAML, separated by "---". Every field:
//
//   symbol: NAME               required; the name createClip() takes
//   frames: 18                 optional; default the last frame any key, label or action uses
//   labels: {open: 2, shut: 11}
//   layers:                    bottom first; each layer holds at most one child at a time
//     - name: cover            optional; the child's instance name (childByName finds it)
//       keys:                  ascending frames; a key holds from its frame to the next key
//         - frame: 1           required, 1..frames
//           # content: at most one of these; it starts a new child
//           picture: NAME      a picture of the package (pictures/NAME.png)
//           clip: NAME         a nested clip symbol, playing from its frame 1
//           gotoFrame: 3       with clip: stop the nested clip on this frame instead
//           text: {font: _ゴシック, size: 24, color: "#000000", align: left|center|right,
//                  width: 100, height: 30, multiline: false, wordWrap: false,
//                  input: false, leading: 0, html: "<b>text</b>"}
//           rect: {x: 0, y: 0, width: 640, height: 1120, color: "#000000", alpha: 1}
//           group: true        an empty container (for code to fill)
//           empty: true        no child from here until the next key with content
//           # properties: absent ones keep the value of the key before (defaults below)
//           x: 0, y: 0, scaleX: 1, scaleY: 1, scale: 1 (sets both), rotation: 0 (degrees),
//           alpha: 1, visible: true,
//           color: {red: 1, green: 1, blue: 1, alpha: 1,           multipliers
//                   redOffset: 0, greenOffset: 0, blueOffset: 0, alphaOffset: 0}   -255..255
//           tween: true        ease every property linearly towards the next key
//   actions:                   run when the timeline enters the frame, in order
//     1: [stop, hide, {moveTo: [-3000, 0]}]
//     shut: [play]             a label names its frame
//     18: [stop, removeSelf]   also: play, show, {gotoAndPlay: 2}, {gotoAndStop: open}
//
// A key without content changes the child of the key before it. Every fault is reported
// as "file:line: message"; unknown fields and wrong types are faults, not ignored.

#include "runtime/ClipData.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace rt {

// Gives the form editors can jump to, such as "door.yaml:12: a key needs a frame".
std::string ClipParseError::text() const { return file + ":" + std::to_string(line) + ": " + message; }

namespace {

// Turns YAML nodes into clip structures and collects faults on the way. A bad value is recorded
// and its field left unset or at its default, so reading goes on and one run can report many
// faults. It holds references, so the file name and the error list must outlive it.
struct Reader {
    const std::string& file;
    std::vector<ClipParseError>& errors;
    bool failed = false;

    // yaml-cpp counts lines from 0, people from 1.
    static int lineOf(const YAML::Node& n) { return n.Mark().line + 1; }

    void error(const YAML::Node& at, const std::string& message) {
        errors.push_back({file, lineOf(at), message});
        failed = true;
    }

    bool isMap(const YAML::Node& n, const std::string& what) {
        if (n.IsMap()) return true;
        error(n, what + " must be a mapping");
        return false;
    }

    bool isList(const YAML::Node& n, const std::string& what) {
        if (n.IsSequence()) return true;
        error(n, what + " must be a list");
        return false;
    }

    // The whole scalar has to be consumed: "1.5" and "1e3" pass, while "12px" stops at the p and
    // is a fault. The empty test is needed because strtod on an empty text also ends at the
    // terminator.
    std::optional<double> number(const YAML::Node& n, const std::string& what) {
        if (n.IsScalar()) {
            const std::string& s = n.Scalar();
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            if (!s.empty() && end && *end == '\0') return v;
        }
        error(n, what + " must be a number");
        return std::nullopt;
    }

    // Base 10 is fixed, so "010" is ten and not octal eight. "2.5" stops at the point and is
    // refused rather than cut to 2.
    std::optional<int> integer(const YAML::Node& n, const std::string& what) {
        if (n.IsScalar()) {
            const std::string& s = n.Scalar();
            char* end = nullptr;
            const long v = std::strtol(s.c_str(), &end, 10);
            if (!s.empty() && end && *end == '\0') return static_cast<int>(v);
        }
        error(n, what + " must be a whole number");
        return std::nullopt;
    }

    // Works on the scalar's text, so a quoted "true" counts too, but other spellings such as
    // "True" or "on" are faults.
    std::optional<bool> boolean(const YAML::Node& n, const std::string& what) {
        if (n.IsScalar()) {
            const std::string& s = n.Scalar();
            if (s == "true" || s == "yes") return true;
            if (s == "false" || s == "no") return false;
        }
        error(n, what + " must be true or false");
        return std::nullopt;
    }

    // Any scalar that isn't empty will do, so a name written as 12 arrives as "12". A field with
    // nothing after its colon is a null node, not a scalar, and is refused.
    std::optional<std::string> text(const YAML::Node& n, const std::string& what) {
        if (n.IsScalar() && !n.Scalar().empty()) return n.Scalar();
        error(n, what + " must be a text");
        return std::nullopt;
    }

    // The value needs its quotes in the file, since YAML takes a # after a space as the start of a
    // comment and would leave the field null. Seven characters are the # and six digits: "#ff8000"
    // becomes 0xff8000.
    std::optional<Color> color(const YAML::Node& n, const std::string& what) {
        if (n.IsScalar()) {
            const std::string& s = n.Scalar();
            if (s.size() == 7 && s[0] == '#') {
                char* end = nullptr;
                const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
                if (end && *end == '\0') return Color::rgb(static_cast<std::uint32_t>(v));
            }
        }
        error(n, what + " must be a colour \"#rrggbb\"");
        return std::nullopt;
    }

    // Runs `field` for each entry of a mapping; names outside `known` are faults.
    template <typename Fn>
    void fields(const YAML::Node& map, const std::set<std::string>& known, const std::string& what, Fn field) {
        for (const auto& kv : map) {
            const std::string name = kv.first.Scalar();
            if (!known.count(name)) {
                error(kv.first, std::string("unknown field \"").append(name).append("\" in ").append(what));
                // Skips just this entry, so the known fields beside a misspelt one are still read.
                continue;
            }
            field(name, kv.second);
        }
    }

    // Returns a usable TextSpec even after faults: a field that fails keeps the default it was
    // built with, and the fault is already in the list.
    TextSpec textSpec(const YAML::Node& n) {
        TextSpec t;
        if (!isMap(n, "text")) return t;
        static const std::set<std::string> known{"font",      "size",     "color", "align",   "width", "height",
                                                 "multiline", "wordWrap", "input", "leading", "html"};
        fields(n, known, "text", [&](const std::string& k, const YAML::Node& v) {
            if (k == "font") {
                if (auto s = text(v, "font")) t.font = *s;
            } else if (k == "size") {
                if (auto d = number(v, "size")) t.size = *d;
            } else if (k == "color") {
                if (auto c = color(v, "color")) t.color = *c;
            } else if (k == "align") {
                if (auto s = text(v, "align")) {
                    if (*s == "left" || *s == "center" || *s == "right") {
                        t.align = *s;
                    } else {
                        error(v, "align must be left, center or right");
                    }
                }
            } else if (k == "width") {
                if (auto d = number(v, "width")) t.width = *d;
            } else if (k == "height") {
                if (auto d = number(v, "height")) t.height = *d;
            } else if (k == "multiline") {
                if (auto b = boolean(v, "multiline")) t.multiline = *b;
            } else if (k == "wordWrap") {
                if (auto b = boolean(v, "wordWrap")) t.wordWrap = *b;
            } else if (k == "input") {
                if (auto b = boolean(v, "input")) t.input = *b;
            } else if (k == "leading") {
                if (auto d = number(v, "leading")) t.leading = *d;
            } else if (k == "html") {
                // Read directly instead of through text(), which refuses an empty string: html: ""
                // is a valid way to ask for a field without text.
                if (v.IsScalar()) {
                    t.html = v.Scalar();
                } else {
                    error(v, "html must be a text");
                }
            }
        });
        return t;
    }

    std::pair<Rect, Color> rectSpec(const YAML::Node& n) {
        std::pair<Rect, Color> r{{0, 0, 0, 0}, Color::rgb(0x000000)};
        if (!isMap(n, "rect")) return r;
        static const std::set<std::string> known{"x", "y", "width", "height", "color", "alpha"};
        // Tests just that both fields are there. A width that is present but no number is reported
        // by number(), so it does not also draw the message about a missing size.
        bool sized = n["width"].IsDefined() && n["height"].IsDefined();
        fields(n, known, "rect", [&](const std::string& k, const YAML::Node& v) {
            if (k == "color") {
                if (auto c = color(v, "color")) {
                    // The new colour replaces all four channels, so the alpha is saved around it.
                    // This way "color" and "alpha" may stand in either order without one undoing
                    // the other.
                    const auto a = r.second.a;
                    r.second = *c;
                    r.second.a = a;
                }
            } else if (k == "alpha") {
                // Takes 0..1 to a byte: 0.5 x 255 is 127.5 and rounds to 128, and 1.7 is clamped
                // to 1 and gives 255. Without the clamp the cast to eight bits could wrap.
                if (auto d = number(v, "alpha"))
                    r.second.a = static_cast<std::uint8_t>(std::lround(std::clamp(*d, 0.0, 1.0) * 255));
            } else if (auto d = number(v, k)) {
                if (k == "x") r.first.x = *d;
                if (k == "y") r.first.y = *d;
                if (k == "width") r.first.width = *d;
                if (k == "height") r.first.height = *d;
            }
        });
        if (!sized) error(n, "rect needs a width and a height");
        return r;
    }

    // Multipliers and offsets are taken as written, with no range check. A value that is no number
    // ends the callback for that field alone, and the others are still applied.
    ColorTransform colorSpec(const YAML::Node& n) {
        ColorTransform ct;
        if (!isMap(n, "color")) return ct;
        static const std::set<std::string> known{"red",       "green",       "blue",       "alpha",
                                                 "redOffset", "greenOffset", "blueOffset", "alphaOffset"};
        fields(n, known, "color", [&](const std::string& k, const YAML::Node& v) {
            auto d = number(v, k);
            if (!d) return;
            if (k == "red") ct.redMultiplier = *d;
            if (k == "green") ct.greenMultiplier = *d;
            if (k == "blue") ct.blueMultiplier = *d;
            if (k == "alpha") ct.alphaMultiplier = *d;
            if (k == "redOffset") ct.redOffset = *d;
            if (k == "greenOffset") ct.greenOffset = *d;
            if (k == "blueOffset") ct.blueOffset = *d;
            if (k == "alphaOffset") ct.alphaOffset = *d;
        });
        return ct;
    }

    // Answers nothing only when the node is no mapping. A key with faults is still returned, so
    // that symbol() can go on to compare it with its neighbours. The properties stay optional to
    // keep "absent" apart from a written 0.
    std::optional<KeyFrame> key(const YAML::Node& n) {
        if (!isMap(n, "a key")) return std::nullopt;
        KeyFrame k;
        // Kept because the checks in symbol() run on KeyFrames, when the YAML node is no longer at
        // hand; errorAt() reports with this number.
        k.line = lineOf(n);
        bool hasFrame = false;
        int contents = 0;
        static const std::set<std::string> known{"frame", "picture",  "clip",  "gotoFrame", "text",   "rect",
                                                 "group", "empty",    "x",     "y",         "scaleX", "scaleY",
                                                 "scale", "rotation", "alpha", "visible",   "color",  "tween"};
        fields(n, known, "a key", [&](const std::string& f, const YAML::Node& v) {
            if (f == "frame") {
                if (auto i = integer(v, "frame")) {
                    k.frame = *i;
                    hasFrame = true;
                }
            } else if (f == "picture") {
                // The field counts as content even when its value is faulty, so a bad picture name
                // beside a clip reports both the name and the clash.
                k.picture = text(v, "picture");
                ++contents;
            } else if (f == "clip") {
                k.clip = text(v, "clip");
                ++contents;
            } else if (f == "text") {
                k.text = textSpec(v);
                ++contents;
            } else if (f == "rect") {
                k.rect = rectSpec(v);
                ++contents;
            } else if (f == "group") {
                if (auto b = boolean(v, "group")) k.group = *b;
                // "group: false" starts nothing and so does not count as content.
                if (k.group) ++contents;
            } else if (f == "empty") {
                if (auto b = boolean(v, "empty")) k.empty = *b;
            } else if (f == "gotoFrame") {
                k.gotoFrame = integer(v, "gotoFrame");
            } else if (f == "x") {
                k.x = number(v, f);
            } else if (f == "y") {
                k.y = number(v, f);
            } else if (f == "scaleX") {
                k.scaleX = number(v, f);
            } else if (f == "scaleY") {
                k.scaleY = number(v, f);
            } else if (f == "scale") {
                // Fills both axes, so the field read last wins: "scale: 2" followed by "scaleX: 3"
                // gives 3 across and 2 down.
                if (auto d = number(v, f)) k.scaleX = k.scaleY = *d;
            } else if (f == "rotation") {
                k.rotation = number(v, f);
            } else if (f == "alpha") {
                k.alpha = number(v, f);
            } else if (f == "visible") {
                k.visible = boolean(v, f);
            } else if (f == "color") {
                k.color = colorSpec(v);
            } else if (f == "tween") {
                if (auto b = boolean(v, f)) k.tween = *b;
            }
        });
        if (!hasFrame) error(n, "a key needs a frame");
        if (contents > 1) error(n, "a key may start only one child (picture, clip, text, rect or group)");
        if (k.empty && contents > 0) error(n, "an empty key cannot have content");
        // Looks at the node rather than at k.clip, so a clip whose name was refused does not bring
        // a second, misleading fault about gotoFrame.
        if (k.gotoFrame && !n["clip"].IsDefined()) error(n, "gotoFrame needs a clip");
        return k;
    }

    // Labels are tried before numbers, so a label spelt "12" wins over frame 12. The symbol's
    // labels must be filled before this is called. The range is not checked here: a number comes
    // back as written and the callers compare it with the frame count.
    std::optional<int> frameRef(const YAML::Node& n, const ClipSymbol& s, const std::string& what) {
        if (n.IsScalar() && s.labels.count(n.Scalar())) return s.labels.at(n.Scalar());
        if (n.IsScalar()) {
            char* end = nullptr;
            const long v = std::strtol(n.Scalar().c_str(), &end, 10);
            if (!n.Scalar().empty() && end && *end == '\0') return static_cast<int>(v);
        }
        error(n, what + " must be a frame number or a label of this symbol");
        return std::nullopt;
    }

    // Appends one action to `out`, keeping the file's order. s.frames must be final by now, since
    // goto targets are compared with it.
    void action(const YAML::Node& n, const ClipSymbol& s, std::vector<FrameAction>& out) {
        using K = FrameAction::Kind;
        if (n.IsScalar()) {
            static const std::map<std::string, K> simple{{"stop", K::Stop},
                                                         {"play", K::Play},
                                                         {"hide", K::Hide},
                                                         {"show", K::Show},
                                                         {"removeSelf", K::RemoveSelf}};
            auto it = simple.find(n.Scalar());
            if (it == simple.end()) {
                error(n, "unknown action \"" + n.Scalar() + "\"");
                return;
            }
            out.push_back({it->second});
            return;
        }
        // A mapping of two entries is refused: each action is its own list item, which leaves no
        // doubt about which runs first.
        if (!n.IsMap() || n.size() != 1) {
            error(n, "an action is a name or one of {moveTo: [x, y]}, {gotoAndPlay: frame}, {gotoAndStop: frame}");
            return;
        }
        const auto kv = *n.begin();
        const std::string name = kv.first.Scalar();
        if (name == "moveTo") {
            if (!kv.second.IsSequence() || kv.second.size() != 2) {
                error(kv.second, "moveTo must be [x, y]");
                return;
            }
            auto x = number(kv.second[0], "moveTo x");
            auto y = number(kv.second[1], "moveTo y");
            // Added only when both numbers were read, so no half-filled move gets into the list.
            if (x && y) out.push_back({K::MoveTo, *x, *y});
        } else if (name == "gotoAndPlay" || name == "gotoAndStop") {
            if (auto f = frameRef(kv.second, s, name)) {
                FrameAction a{name == "gotoAndPlay" ? K::GotoAndPlay : K::GotoAndStop};
                a.frame = *f;
                // An outside target is reported and the action is added all the same; the error
                // list is what marks the symbol as faulty.
                if (*f < 1 || *f > s.frames)
                    error(kv.second,
                          name + " frame " + std::to_string(*f) + " is outside 1.." + std::to_string(s.frames));
                out.push_back(a);
            }
        } else {
            error(kv.first, "unknown action \"" + name + "\"");
        }
    }

    // Works in a fixed order: labels and layers are read first, then the action frames are scanned
    // for the highest one, then the frame count is settled, and only then are ranges checked and
    // actions parsed. Parsing actions earlier would compare goto targets with an unsettled count.
    // Null comes back only for a document that is no mapping or has no symbol field.
    std::shared_ptr<ClipSymbol> symbol(const YAML::Node& doc) {
        auto s = std::make_shared<ClipSymbol>();
        s->source = file;
        if (!isMap(doc, "a symbol")) return nullptr;
        static const std::set<std::string> known{"symbol", "frames", "labels", "layers", "actions"};
        for (const auto& kv : doc)
            if (!known.count(kv.first.Scalar()))
                error(kv.first, "unknown field \"" + kv.first.Scalar() + "\" in a symbol");

        if (!doc["symbol"]) {
            error(doc, "a symbol needs a name (symbol: NAME)");
            return nullptr;
        }
        // An unusable name leaves s->name empty and reading goes on, so the rest of the symbol is
        // still checked before parseClipFile() drops it.
        if (auto n = text(doc["symbol"], "symbol")) s->name = *n;
        // Starts at 1 so that a symbol without keys, labels or actions still has one frame.
        int lastUsed = 1;
        std::optional<int> declared;
        if (doc["frames"]) {
            declared = integer(doc["frames"], "frames");
            if (declared && *declared < 1) error(doc["frames"], "frames must be at least 1");
        }

        if (const auto labels = doc["labels"]) {
            if (isMap(labels, "labels"))
                for (const auto& kv : labels)
                    if (auto f = integer(kv.second, "label frame")) {
                        s->labels[kv.first.Scalar()] = *f;
                        lastUsed = std::max(lastUsed, *f);
                    }
        }

        if (const auto layers = doc["layers"]; layers && isList(layers, "layers")) {
            for (const auto& ln : layers) {
                if (!isMap(ln, "a layer")) continue;
                Layer layer;
                // fields() lets just these two names through, so whatever is not the name must be
                // the keys.
                fields(ln, {"name", "keys"}, "a layer", [&](const std::string& f, const YAML::Node& v) {
                    if (f == "name") {
                        if (auto t = text(v, "name")) layer.name = *t;
                    } else if (isList(v, "keys")) {
                        for (const auto& kn : v)
                            if (auto k = key(kn)) layer.keys.push_back(std::move(*k));
                    }
                });
                for (std::size_t i = 0; i < layer.keys.size(); ++i) {
                    const KeyFrame& k = layer.keys[i];
                    lastUsed = std::max(lastUsed, k.frame);
                    // Equal frames are faults too: with keys at 1, 5 and 5, the third is reported.
                    if (i > 0 && k.frame <= layer.keys[i - 1].frame)
                        errorAt(k.line, "key frame " + std::to_string(k.frame) + " does not come after frame " +
                                            std::to_string(layer.keys[i - 1].frame));
                    const bool starts = k.picture || k.clip || k.text || k.rect || k.group;
                    // Looking one key back is enough. After an empty key, a first key with just
                    // "x" is reported; a second such key follows one that is not empty and stays
                    // silent, so a run of them gives one fault.
                    if (!starts && !k.empty && (i == 0 || layer.keys[i - 1].empty))
                        errorAt(k.line, "this key changes a child, but no key before it makes one");
                    if (k.tween) {
                        const bool next = i + 1 < layer.keys.size();
                        const KeyFrame* n = next ? &layer.keys[i + 1] : nullptr;
                        // Easing needs two states of the same child. A next key that is empty or
                        // has content ends that child, and a last key has nothing to ease towards.
                        if (!n || n->empty || n->picture || n->clip || n->text || n->rect || n->group)
                            errorAt(k.line, "tween needs a following key that changes the same child");
                    }
                }
                s->layers.push_back(std::move(layer));
            }
        }

        // A declared count below 1 has been reported already; 1 stands in for it so that the range
        // checks below have a usable upper bound.
        s->frames = declared && *declared >= 1 ? *declared : 1;
        if (const auto actions = doc["actions"]) {
            if (isMap(actions, "actions"))
                for (const auto& kv : actions) {
                    // Faults of the frame are reported when the actions are read below.
                    const std::string& ref = kv.first.Scalar();
                    // A label's frame went into lastUsed when the labels were read.
                    if (s->labels.count(ref)) continue;
                    // A name that is no number gives 0 here, which cannot raise the maximum.
                    lastUsed = std::max(lastUsed, std::atoi(ref.c_str()));
                }
        }
        // With keys at 1 and 10, a label at 11 and an action at 18, the symbol gets 18 frames.
        if (!declared) s->frames = lastUsed;
        if (declared && lastUsed > *declared)
            error(doc["frames"],
                  "frames is " + std::to_string(*declared) + " but frame " + std::to_string(lastUsed) + " is used");

        // The label's node is looked up again because the stored map holds frames but no lines.
        for (const auto& [label, f] : s->labels)
            if (f < 1 || f > s->frames) error(doc["labels"][label], "label \"" + label + "\" is outside the frames");
        // Only the lower bound needs a test here: a key past a declared end has already raised
        // lastUsed above it and been reported through "frames".
        for (const auto& layer : s->layers)
            for (const auto& k : layer.keys)
                if (k.frame < 1) errorAt(k.line, "frames count from 1");

        if (const auto actions = doc["actions"]; actions && actions.IsMap()) {
            for (const auto& kv : actions) {
                auto f = frameRef(kv.first, *s, "an action frame");
                if (!f) continue;
                if (*f < 1 || *f > s->frames)
                    error(kv.first, "action frame " + std::to_string(*f) + " is outside the frames");
                // A label and its number share one list: with "open" on frame 2, actions under
                // "open" and under 2 are appended to the same entry in the order they are read.
                auto& list = s->actions[*f];
                if (kv.second.IsSequence()) {
                    for (const auto& a : kv.second) action(a, *s, list);
                } else {
                    // A lone action may stand without list brackets, as in "shut: play".
                    action(kv.second, *s, list);
                }
            }
        }
        return s;
    }

    // For faults found after a key has been read, when its line number is all that is left of its
    // place in the file.
    void errorAt(int line, const std::string& message) {
        errors.push_back({file, line, message});
        failed = true;
    }
};

}  // namespace

// Returns the symbols in file order and appends faults to `errors` without clearing it. A symbol
// with faults inside it can still be in the result, so a caller has to look at `errors` and not
// just at whether something came back.
std::vector<std::shared_ptr<ClipSymbol>> parseClipFile(const std::string& yamlText, const std::string& fileName,
                                                       std::vector<ClipParseError>& errors) {
    std::vector<std::shared_ptr<ClipSymbol>> out;
    std::vector<YAML::Node> docs;
    try {
        docs = YAML::LoadAll(yamlText);
    } catch (const YAML::Exception& e) {
        // Broken YAML stops the whole text, including documents before the bad spot, since
        // LoadAll() hands over its list only when all of it parses.
        errors.push_back({fileName, e.mark.line + 1, e.msg});
        return out;
    }
    Reader r{fileName, errors};
    std::set<std::string> names;
    for (const auto& doc : docs) {
        if (doc.IsNull()) continue;  // an empty document between separators
        auto s = r.symbol(doc);
        // The cause is already in `errors`: a null symbol and an empty name each had their fault
        // recorded by symbol().
        if (!s || s->name.empty()) continue;
        // The first definition is kept and later ones of the same name are reported and dropped.
        // Names are compared within this one text only.
        if (!names.insert(s->name).second) {
            r.error(doc["symbol"], "symbol \"" + s->name + "\" is defined twice");
            continue;
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace rt
