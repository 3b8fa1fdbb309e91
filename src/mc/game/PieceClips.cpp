/*
 * Builds the frame counts, labels and frame actions that the field's animated pieces run on. Apart
 * from still(), each public function builds its symbol once, in a static on the first call, and
 * gives that same const object to later callers, so nothing belonging to a single piece may be
 * kept in it. Labels are the entry points, and the actions on certain frames then hold, loop, show
 * or hide the clip.
 */
#include "mc/game/PieceClips.h"

namespace piececlips {
namespace {

using Kind = rt::FrameAction::Kind;

rt::FrameAction act(Kind k, int frame = 1) {
    rt::FrameAction a;
    a.kind = k;
    a.frame = frame;
    return a;
}

std::shared_ptr<rt::ClipSymbol> make(const char* name, int frames) {
    auto s = std::make_shared<rt::ClipSymbol>();
    s->name = name;
    s->frames = frames;
    s->source = "code";
    return s;
}

}  // namespace

std::shared_ptr<const rt::ClipSymbol> character() {
    static const auto s = [] {
        auto c = make("CharacterMC", 4);
        c->labels = {{"STOP_DOWN", 1}, {"STOP_RIGHT", 2}, {"STOP_UP", 3}, {"STOP_LEFT", 4}};
        for (int f = 1; f <= 4; ++f) c->actions[f] = {act(Kind::Stop)};
        return c;
    }();
    return s;
}

std::shared_ptr<const rt::ClipSymbol> player() {
    static const auto s = [] {
        constexpr int n = PLAYER_WALK_FRAMES;
        auto c = make("PlayerMC", 4 + 4 * n);
        c->labels = {{"STOP_RIGHT", 1}, {"STOP_LEFT", 2},     {"STOP_UP", 3},         {"STOP_DOWN", 4},
                     {"GOTO_RIGHT", 5}, {"GOTO_LEFT", 5 + n}, {"GOTO_UP", 5 + 2 * n}, {"GOTO_DOWN", 5 + 3 * n}};
        for (int f = 1; f <= 4; ++f) c->actions[f] = {act(Kind::Stop)};
        // Loop w runs from frame 5 + w * n to 4 + (w + 1) * n, and its last frame jumps back to
        // its first. With n = 4, w = 1 covers frames 9 to 12: frame 12 returns to 9, where
        // GOTO_LEFT points.
        for (int w = 0; w < 4; ++w) c->actions[4 + (w + 1) * n] = {act(Kind::GotoAndPlay, 5 + w * n)};
        return c;
    }();
    return s;
}

std::shared_ptr<const rt::ClipSymbol> balloon() {
    static const auto s = [] {
        auto c = make("EventMC", 16);
        c->labels = {{"FUKIDASHI_INI", 1}, {"FUKIDASHI_OPEN", 2}, {"FUKIDASHI_STOP", 9}, {"FUKIDASHI_CLOSE", 10}};
        c->actions[1] = {act(Kind::Stop), act(Kind::Hide)};
        // Frame 1 leaves the clip hidden, so opening must show it again before the run to frame 9.
        c->actions[2] = {act(Kind::Show)};
        c->actions[9] = {act(Kind::Stop), act(Kind::Show)};  // also reached by a jump
        c->actions[10] = {act(Kind::Show)};
        c->actions[16] = {act(Kind::Stop), act(Kind::Hide)};
        return c;
    }();
    return s;
}

std::shared_ptr<const rt::ClipSymbol> tellBox() {
    static const auto s = [] {
        auto c = make("AnimTellBoxMC", 47);
        c->labels = {{"NO_CHAR", 1}, {"CHAR_ENTER", 2}, {"CHAR_EXIST", 20}, {"CHAR_EXIT", 21}};
        c->actions[1] = {act(Kind::Stop)};
        c->actions[20] = {act(Kind::Stop)};
        // Ends the run that starts at CHAR_EXIT. Without this stop the clip would run on into
        // frames 42 to 47.
        c->actions[41] = {act(Kind::Stop)};
        c->actions[47] = {act(Kind::Stop)};
        return c;
    }();
    return s;
}

std::shared_ptr<const rt::ClipSymbol> tellBoxPerson() {
    static const auto s = [] {
        auto c = make("TellBoxPerson", 3);
        for (int f = 1; f <= 3; ++f) c->actions[f] = {act(Kind::Stop)};
        return c;
    }();
    return s;
}

std::shared_ptr<const rt::ClipSymbol> funsui() {
    // No frame has an action, so nothing in the timeline stops it.
    static const auto s = make("AnimFunsuiMC", FUNSUI_FRAMES);
    return s;
}

// Makes a new symbol on every call, since the name varies; a caller that wants to share one must
// keep the pointer.
std::shared_ptr<const rt::ClipSymbol> still(const char* name) {
    auto c = make(name, 1);
    c->actions[1] = {act(Kind::Stop)};
    return c;
}

}  // namespace piececlips
