#pragma once
// The two talk windows a speech is typed into: the shop's (sections 1, 3 and 4) and the
// field's (its talks and the closing scene of section 2). Each is a clip symbol whose
// speech field is the layer `_quoteTxt`; its width and font size are the clip's. A speech
// must fit its window without the typewriter wrapping or scrolling: two rows at most,
// broken by hand at its first "##" (the window breaks there and nowhere else), neither
// wider than the field.
//
// The default sizes are what the windows are drawn for; the content checker measures
// against them only while a package lacks the window's clip.

namespace talkwindow {

struct Window {
    const char* symbol;       // clip symbol of the window
    const char* speechLayer;  // its speech field
    double width;             // default speech field width, design pixels
    double fontSize;          // default font size of the speech
};

inline constexpr Window kStory{"KaiwaWindow", "_quoteTxt", 540, 30};
inline constexpr Window kField{"FieldTalkWindow", "_quoteTxt", 540, 28};

// The speaker's name plates: a rounded plate picture and a centred name field over it. A name
// wider than its field is squeezed sideways to fit (never below kNameMinSqueeze, or it no
// longer reads), and the name keeps kNameCapInset clear of each rounded end of the plate.
struct NamePlate {
    const char* symbol;      // clip symbol of the plate
    const char* nameLayer;   // its name field
    const char* plateLayer;  // its plate picture
    double width;            // default name field width, design pixels
    double fontSize;         // default font size of the name
    double plateWidth;       // default plate width
};

inline constexpr NamePlate kStoryPlate{"KaiwaNamePlate", "_nameTxt", "plate", 232, 24, 260};
inline constexpr NamePlate kFieldPlate{"FieldNamePlate", "_nameTxt", "body", 214, 22, 242};
inline constexpr double kNameMinSqueeze = 0.8;
inline constexpr double kNameCapInset = 14;

// A "LARGE" row is typed at this size.
inline constexpr double kLargeFontSize = 38;
// The typewriter starts a new row once a character would come this close to the edge.
inline constexpr double kEdgeMargin = 3;

}  // namespace talkwindow
