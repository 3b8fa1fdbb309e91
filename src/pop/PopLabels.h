#pragma once
// The frame labels each popup's clip must carry, because the popup acts when its timeline
// enters them: OPEN_END (the opening is done, the dialog takes taps), BUTTONS_IN (the
// buttons show), CHANGE_END (a page change is done) and CLOSE_END (the closing is done and
// the popup parks). A popup finds its frames by these labels only, so a clip may lengthen
// or shorten any run; the bake fails a clip that lacks a label its popup needs.
//
// Header only: the bake reads it too.

#include <array>
#include <string_view>

namespace pop {

struct ClipLabels {
    std::string_view symbol;
    std::array<std::string_view, 3> labels;  // unused places are empty
};

inline constexpr std::string_view OPEN_END = "OPEN_END";
inline constexpr std::string_view BUTTONS_IN = "BUTTONS_IN";
inline constexpr std::string_view CHANGE_END = "CHANGE_END";
inline constexpr std::string_view CLOSE_END = "CLOSE_END";

inline constexpr std::array<ClipLabels, 12> kClipLabels = {{
    {"AfterPop", {BUTTONS_IN, CLOSE_END}},
    {"ConfirmPop", {OPEN_END, CLOSE_END}},
    {"WarpPop", {OPEN_END, CLOSE_END}},
    {"MenuPop", {OPEN_END, CLOSE_END}},
    {"MapTutorialPop", {OPEN_END, CHANGE_END, CLOSE_END}},
    {"TutorialPop", {CLOSE_END}},
    {"SubTutorialPop", {CLOSE_END}},
    {"PhotoTutorialPop", {CLOSE_END}},
    {"NoAdPop", {CLOSE_END}},
    {"SharePop", {CLOSE_END}},
    {"LineAtPop", {CLOSE_END}},
    {"ReviewPop", {CLOSE_END}},
}};

}  // namespace pop
