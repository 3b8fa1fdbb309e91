#pragma once
// Text fields with a small HTML subset: <font color="#rrggbb" size="n" face="...">,
// <b>, <br>, <p align="...">, "\n" and the entities &lt; &gt; &amp; &quot; &#NNN;;
// attribute quotes may be single, double or absent and names any case. Unknown tags
// are dropped; a "<" that opens no well-formed tag is shown as text. Layout measures
// with the real fonts, so widths are known also for fields that are not on the stage.

#include <memory>
#include <string>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Display.h"

namespace rt {

struct TextFormat {
    std::string font = "_ゴシック";  // a family name; "_ゴシック" is the bundled rounded gothic
    double size = 24;
    Color color = Color::rgb(0x000000);
    bool bold = false;
    enum class Align { Left, Center, Right } align = Align::Left;
    double leading = 0;  // extra pixels between lines
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// One laid-out run: a stretch of one format on one line.
struct TextRun {
    std::string utf8;
    TextFormat format;
    double x = 0;         // left edge, field coordinates
    double baseline = 0;  // baseline, field coordinates
    double width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    double top = 0, height = 0, ascent = 0, width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    double width = 0;   // widest line
    double height = 0;  // all lines
};

class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    [[nodiscard]] std::string text() const;  // plain text; line breaks as "\r"
    void setText(const std::string& plain);
    [[nodiscard]] std::string htmlText() const;  // mark-up of the content, sizes as SIZE attributes
    void setHtmlText(const std::string& html);
    void appendText(const std::string& plain);

    // The format of plain text and of text outside any tag. Changing it restyles the
    // content wherever it still carries the old default's value of an attribute.
    [[nodiscard]] const TextFormat& defaultFormat() const { return format_; }
    void setDefaultFormat(const TextFormat& f);

    [[nodiscard]] double fieldWidth() const { return width_; }
    [[nodiscard]] double fieldHeight() const { return height_; }
    void setFieldSize(double w, double h);
    [[nodiscard]] bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    [[nodiscard]] bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);

    // Laid-out text size, as measured with the fonts.
    [[nodiscard]] double textWidth() const;
    [[nodiscard]] double textHeight() const;
    [[nodiscard]] int numLines() const;
    [[nodiscard]] const TextLayout& layout() const;
    // Counted in 16-bit units, as the content's length.
    [[nodiscard]] int length() const;

    // Editable fields: a tap focuses; typed text, backspace and paste edit at the end;
    // maxChars 0 is unlimited. A single-line field takes no line breaks. The restrict
    // string lists the allowed characters, with ranges as "a-z" and "^" before the
    // characters that are then refused ("\\-" and "\\^" stand for themselves).
    [[nodiscard]] bool editable() const { return editable_; }
    void setEditable(bool v);
    [[nodiscard]] int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n; }
    void setRestrict(std::string allowed) { restrict_ = std::move(allowed); }  // empty: anything
    // Keyboard input delivered by the stage to the focused field.
    void onTextInput(const std::string& utf8) override;
    void onBackspace() override;
    void onFocus(bool focused) override;
    [[nodiscard]] bool takesFocus() const override { return editable_; }
    [[nodiscard]] std::uint64_t contentVersion() const { return version_; }

    [[nodiscard]] Rect contentBounds() const override { return {0, 0, width_, height_}; }
    [[nodiscard]] bool hitTestContent(Point local) const override { return contentBounds().contains(local); }

    struct Span;  // one run of the content with its format

private:
    void changed();
    void buildLayout() const;
    [[nodiscard]] bool allowed(char32_t c) const;
    std::vector<Span> spans_;
    TextFormat format_;
    double width_ = 100, height_ = 30;
    bool multiline_ = false, wordWrap_ = false, editable_ = false, focused_ = false;
    int maxChars_ = 0;
    std::string restrict_;
    std::uint64_t version_ = 1;
    mutable std::uint64_t layoutVersion_ = 0, layoutFonts_ = 0;
    mutable std::unique_ptr<TextLayout> layout_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

// Fonts by family name, from the app package's fonts/ directory. Measuring and
// rasterising live here, so that layout works with no window.
class Fonts {
public:
    // Registers the family's font file; the first registered family is the default.
    // Registering a family again replaces its file.
    static void registerFamily(const std::string& family, const std::string& path);
    // The package's own faces from <appDir>/fonts: "Maruberi" (the default, also serving
    // "_ゴシック") and "Klee". False when a file is missing.
    static bool registerPackageFonts(const std::string& appDir);
    static void clear();
    // Width and line metrics of a run at a size (design pixels). A fractional size is
    // measured at the nearest whole size and scaled.
    struct Metrics {
        double width = 0, ascent = 0, descent = 0, lineHeight = 0;
    };
    static Metrics measure(const std::string& utf8, const TextFormat& f);
    // True when every character of the text has a glyph in the family's font.
    static bool hasGlyphs(const std::string& utf8, const std::string& family);
    // The run drawn at `pixelScale` device pixels per design pixel, in its colour with
    // coverage as alpha; the renderer draws it at 1/pixelScale so text stays sharp.
    // The picture's top edge lies measure(run).ascent above the run's baseline. Null
    // for an empty run or when no font can be opened.
    static std::shared_ptr<BitmapData> rasterize(const TextRun& run, double pixelScale);
};

}  // namespace rt
