// Text fields: content, layout and editing. The mark-up lives in TextHtml.cpp, the
// faces in Fonts.cpp.
//
// Layout is made on demand and kept until the content, the field's shape or the set
// of fonts changes. Lines come from the content's breaks and, with word wrap, from
// measuring character by character: Japanese has no spaces to break at, so a line
// breaks before the first character that would overflow it, unless that character
// may not begin a line (closing punctuation, the long vowel mark, small kana), in
// which case the character before it moves down too.

#include <algorithm>

#include "runtime/TextContent.h"

namespace rt {

namespace {

bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．」』）！？ー…‥】〕〉》〗〙〟・：；ゝゞヽヾ々〜～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?)]}:"
        U";";
    return kClosing.find(c) != std::u32string_view::npos;
}

struct Char {
    char32_t c;
    const TextFormat* format;
};

bool sameFormat(const Char& a, const Char& b) { return a.format == b.format || *a.format == *b.format; }

// The text a run shows: a tab as spaces, other control characters left out.
std::string shownText(const std::vector<Char>& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const char32_t c = chars[i].c;
        if (c == '\t')
            out += "    ";
        else if (c >= 0x20 && c != 0x7F)
            text::appendUtf8(out, c);
    }
    return out;
}

// Width of a stretch of characters, measured run by run.
double measureRange(const std::vector<Char>& chars, std::size_t from, std::size_t to) {
    double w = 0;
    for (std::size_t i = from; i < to;) {
        std::size_t j = i + 1;
        while (j < to && sameFormat(chars[j], chars[i])) ++j;
        w += Fonts::measure(shownText(chars, i, j), *chars[i].format).width;
        i = j;
    }
    return w;
}

// Where the lines of a paragraph end, wrapped to `width`. A line's stretch widens
// with every character, so the longest stretch that fits is searched for, galloping
// out and then halving, rather than measured one character at a time.
std::vector<std::size_t> wrapPoints(const std::vector<Char>& chars, double width) {
    std::vector<std::size_t> ends;
    const std::size_t n = chars.size();
    std::size_t start = 0;
    while (start < n) {
        auto fits = [&](std::size_t end) { return measureRange(chars, start, end) <= width; };
        // A character wider than the whole line still gets a line of its own.
        std::size_t good = start + 1, bad = n + 1;
        for (std::size_t step = 8; good < n; step *= 2) {
            const std::size_t probe = std::min(n, good + step);
            if (!fits(probe)) {
                bad = probe;
                break;
            }
            good = probe;
        }
        while (bad - good > 1) {
            const std::size_t mid = good + (bad - good) / 2;
            (fits(mid) ? good : bad) = mid;
        }
        std::size_t end = good;
        if (end < n) {
            while (end > start + 1 && mayNotStartLine(chars[end].c)) --end;
            if (mayNotStartLine(chars[end].c)) end = good;  // a line of such marks breaks where it must
        }
        ends.push_back(end);
        start = end;
    }
    return ends;
}

double alignedX(TextFormat::Align align, double fieldWidth, double lineWidth) {
    switch (align) {
        case TextFormat::Align::Center:
            return (fieldWidth - lineWidth) / 2;
        case TextFormat::Align::Right:
            return fieldWidth - lineWidth;
        case TextFormat::Align::Left:
            break;
    }
    return 0;
}

// Height and ascent of a line with no text, from the format of its break.
void emptyLineMetrics(TextLine& line, const TextFormat& f) {
    const Fonts::Metrics m = Fonts::measure("", f);
    line.height = m.lineHeight + f.leading;
    line.ascent = m.ascent;
}

}  // namespace

TextField::TextField() : DisplayObject(DisplayKind::Text) {}
TextField::~TextField() = default;

void TextField::changed() {
    ++version_;
    markDirty();
}

// ---------------------------------------------------------------- content

std::string TextField::text() const { return text::plainText(spans_); }

void TextField::setText(const std::string& plain) {
    spans_.clear();
    text::appendSpan(spans_, text::normaliseBreaks(plain), format_);
    changed();
}

std::string TextField::htmlText() const { return text::toHtml(spans_, format_); }

void TextField::setHtmlText(const std::string& html) {
    spans_ = text::parseHtml(html, format_);
    changed();
}

void TextField::appendText(const std::string& plain) {
    if (plain.empty()) return;
    text::appendSpan(spans_, text::normaliseBreaks(plain), format_);
    changed();
}

void TextField::setDefaultFormat(const TextFormat& f) {
    if (f == format_) return;
    const TextFormat old = format_;
    auto restyle = [&]<typename T>(T TextFormat::*member, Span& s) {
        if (s.format.*member == old.*member) s.format.*member = f.*member;
    };
    std::vector<Span> restyled;
    for (Span& s : spans_) {
        restyle(&TextFormat::font, s);
        restyle(&TextFormat::size, s);
        restyle(&TextFormat::color, s);
        restyle(&TextFormat::bold, s);
        restyle(&TextFormat::align, s);
        restyle(&TextFormat::leading, s);
        text::appendSpan(restyled, s.utf8, s.format);
    }
    spans_ = std::move(restyled);
    format_ = f;
    changed();
}

int TextField::length() const { return text::utf16Length(text()); }

// ---------------------------------------------------------------- shape

void TextField::setFieldSize(double w, double h) {
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    changed();
}

void TextField::setMultiline(bool v) {
    if (v == multiline_) return;
    multiline_ = v;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    changed();
}

// ---------------------------------------------------------------- layout

double TextField::textWidth() const { return layout().width; }
double TextField::textHeight() const { return layout().height; }
int TextField::numLines() const { return std::max(1, static_cast<int>(layout().lines.size())); }

const TextLayout& TextField::layout() const {
    if (!layout_ || layoutVersion_ != version_ || layoutFonts_ != text::fontsGeneration()) buildLayout();
    return *layout_;
}

void TextField::buildLayout() const {
    auto out = std::make_unique<TextLayout>();
    double top = 0;

    auto addLine = [&](TextLine line, TextFormat::Align align) {
        const double x0 = alignedX(align, width_, line.width);
        for (TextRun& r : line.runs) {
            r.x += x0;
            r.baseline = top + line.ascent;
        }
        line.top = top;
        top += line.height;
        out->width = std::max(out->width, line.width);
        out->lines.push_back(std::move(line));
    };

    auto layParagraph = [&](const std::vector<Char>& chars, const TextFormat& breakFormat) {
        if (chars.empty()) {
            TextLine line;
            emptyLineMetrics(line, breakFormat);
            addLine(std::move(line), breakFormat.align);
            return;
        }
        const std::vector<std::size_t> ends =
            wordWrap_ && width_ > 0 ? wrapPoints(chars, width_) : std::vector<std::size_t>{chars.size()};
        std::size_t start = 0;
        for (std::size_t end : ends) {
            TextLine line;
            for (std::size_t i = start; i < end;) {
                std::size_t j = i + 1;
                while (j < end && sameFormat(chars[j], chars[i])) ++j;
                TextRun run;
                run.utf8 = shownText(chars, i, j);
                run.format = *chars[i].format;
                const Fonts::Metrics m = Fonts::measure(run.utf8, run.format);
                run.x = line.width;
                run.width = m.width;
                line.width += m.width;
                line.height = std::max(line.height, m.lineHeight + run.format.leading);
                line.ascent = std::max(line.ascent, m.ascent);
                line.runs.push_back(std::move(run));
                i = j;
            }
            addLine(std::move(line), chars[start].format->align);
            start = end;
        }
    };

    std::vector<Char> paragraph;
    const TextFormat* breakFormat = &format_;  // the format of the break that began the paragraph
    for (const Span& s : spans_) {
        for (char32_t c : text::decode(s.utf8)) {
            if (c == '\r') {
                layParagraph(paragraph, *breakFormat);
                paragraph.clear();
                breakFormat = &s.format;
            } else {
                paragraph.push_back({c, &s.format});
            }
        }
    }
    // Empty content has no lines; a break at the end leaves an empty last line.
    if (!paragraph.empty() || !spans_.empty()) layParagraph(paragraph, *breakFormat);
    out->height = top;

    // While an editable field has the focus, a caret stands after the text. It is
    // not part of the text's measured size.
    if (editable_ && focused_) {
        if (out->lines.empty()) {
            TextLine line;
            emptyLineMetrics(line, format_);
            out->lines.push_back(std::move(line));
        }
        TextLine& last = out->lines.back();
        const double x =
            last.runs.empty() ? alignedX(format_.align, width_, 0) : last.runs.back().x + last.runs.back().width;
        last.runs.push_back(TextRun{
            .utf8 = std::string(1, '|'), .format = format_, .x = x, .baseline = last.top + last.ascent, .width = 0});
    }

    layout_ = std::move(out);
    layoutVersion_ = version_;
    layoutFonts_ = text::fontsGeneration();
}

// ---------------------------------------------------------------- editing

void TextField::setEditable(bool v) {
    if (v == editable_) return;
    editable_ = v;
    changed();
}

bool TextField::allowed(char32_t c) const {
    if (restrict_.empty()) return true;
    const std::u32string r = text::decode(restrict_);
    bool include = true;
    bool result = r.front() == U'^';  // a list that starts by refusing allows the rest
    for (std::size_t i = 0; i < r.size(); ++i) {
        char32_t lo = r[i];
        if (lo == U'^') {
            include = !include;
            continue;
        }
        if (lo == U'\\' && i + 1 < r.size()) lo = r[++i];
        char32_t hi = lo;
        if (i + 2 < r.size() && r[i + 1] == U'-') {
            hi = r[i + 2];
            if (hi == U'\\' && i + 3 < r.size()) hi = r[++i + 2];
            i += 2;
        }
        if (c >= lo && c <= hi) result = include;
    }
    return result;
}

void TextField::onTextInput(const std::string& utf8) {
    if (!editable_) return;
    int units = length();
    std::string add;
    for (char32_t c : text::decode(text::normaliseBreaks(utf8))) {
        if (c == '\r') {
            if (!multiline_) continue;
        } else if (c < 0x20 || c == 0x7F || !allowed(c)) {
            continue;
        }
        const int n = c >= 0x10000 ? 2 : 1;
        if (maxChars_ > 0 && units + n > maxChars_) break;
        units += n;
        text::appendUtf8(add, c);
    }
    if (add.empty()) return;
    text::appendSpan(spans_, add, format_);
    changed();
}

void TextField::onBackspace() {
    if (!editable_) return;
    while (!spans_.empty() && spans_.back().utf8.empty()) spans_.pop_back();
    if (spans_.empty()) return;
    std::string& s = spans_.back().utf8;
    std::size_t cut = s.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s.erase(cut);
    if (s.empty()) spans_.pop_back();
    changed();
}

void TextField::onFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (editable_) changed();
}

}  // namespace rt
