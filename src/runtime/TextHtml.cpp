// The HTML subset of text fields, read and written, and the UTF-8 helpers under it.
//
// Reading is forgiving: the mark-up comes from game data and from code that glues
// fragments together, so a "<" that does not open a well-formed tag, or an "&" that
// starts no known entity, is simply text. Tags we don't know are dropped.

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/TextContent.h"

namespace rt::text {

// ---------------------------------------------------------------- UTF-8

std::u32string decode(std::string_view s) {
    std::u32string out;
    // No byte yields more than one character, so the byte count is an upper bound and the string
    // never has to grow.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            // A continuation byte with no lead before it (0x80 to 0xBF) or a byte from 0xF8 up
            // can't begin a sequence.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input fails here, before any byte past the end is
        // read. With two bytes left, a three-byte lead has i + 2 equal to the size and is
        // malformed.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes and holds the smallest value that
        // needs that many. The bytes C0 80 decode to 0 with one continuation byte, which is below
        // 0x80, so they are refused.
        if (ok && (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is consumed, so the bytes after it are looked at afresh: E3 41
            // gives U+FFFD and then "A", where skipping the expected length would swallow the
            // letter.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The value is encoded as given, with no range check, so callers pass only real characters: decode
// and readEntity both refuse surrogates and values above 0x10FFFF. U+3042 takes the third branch
// and becomes E3 81 82.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

// Counts what decode yields, so each malformed byte that turns into U+FFFD adds 1.
int utf16Length(std::string_view utf8) {
    int n = 0;
    for (char32_t c : decode(utf8)) n += c >= 0x10000 ? 2 : 1;
    return n;
}

// Working byte by byte is sound because no byte of a multi-byte UTF-8 character equals a line end.
// "a\r\nb\n\rc" becomes "a\rb\r\rc": only the order "\r\n" is a pair, and only within one call's
// string.
std::string normaliseBreaks(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n') continue;  // the "\n" counts
        out += plain[i] == '\n' ? '\r' : plain[i];
    }
    return out;
}

// Empty text adds nothing, so a list built only through here has no empty span and no two
// neighbours of equal format. Reader relies on this when it looks at the last span to see whether
// a line has just ended.
void appendSpan(Spans& spans, std::string_view utf8, const TextFormat& format) {
    if (utf8.empty()) return;
    if (!spans.empty() && spans.back().format == format)
        spans.back().utf8 += utf8;
    else
        spans.push_back({std::string(utf8), format});
}

std::string plainText(const Spans& spans) {
    std::string out;
    for (const auto& s : spans) out += s.utf8;
    return out;
}

// ---------------------------------------------------------------- reading

namespace {

// Only ASCII letters change, whatever the locale, so the bytes of multi-byte characters in names
// and values pass through intact.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Line ends count as space, so a tag may be spread over several lines without breaking the text.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

// The character an entity at s[i] ('&') stands for, and its length; 0 when it is none.
std::size_t readEntity(std::string_view s, std::size_t i, std::string& out) {
    const std::size_t semi = s.find(';', i + 1);
    // The highest character, &#1114111; or &#x10FFFF;, has its semicolon 9 places after the "&",
    // so the limit leaves room for one leading zero. With the semicolon further off, the "&" is
    // plain text.
    if (semi == std::string_view::npos || semi - i > 10) return 0;
    const std::string_view body = s.substr(i + 1, semi - i - 1);
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        std::uint32_t v = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
        // The digits must be used up entirely: "12a" stops early, an empty string is invalid and a
        // value too big for 32 bits reports an error. All of them return 0 with `out` untouched,
        // as every failure here does.
        if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return 0;
        if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
        appendUtf8(out, v);
        return semi - i + 1;
    }
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"},
    };
    // Names match in any case, so &LT; and &lt; are the same.
    const std::string name = lowered(body);
    for (const auto& [n, v] : kNamed) {
        if (name == n) {
            out += v;
            return semi - i + 1;
        }
    }
    return 0;
}

// Decodes attribute values in a single pass. What an entity produced is not scanned again, so
// "&amp;lt;" gives "&lt;" and not "<".
std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            if (const std::size_t n = readEntity(s, i, out)) {
                i += n;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

struct Tag {
    bool closing = false;
    std::string name;                                             // lower case
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case, values decoded
    std::size_t length = 0;                                       // of the whole tag in the source

    // The first of several attributes with the same name wins. Null means absent, while an
    // attribute written without a value gives an empty string. The pointer is good only as long as
    // the tag is.
    [[nodiscard]] const std::string* attribute(std::string_view n) const {
        for (const auto& [k, v] : attributes)
            if (k == n) return &v;
        return nullptr;
    }
};

// Reads a tag at s[i] ('<'); false when the text there is no well-formed tag.
bool readTag(std::string_view s, std::size_t i, Tag& tag) {
    // The scan moves its own index and leaves the caller's position alone, so on failure the "<"
    // can still be shown as text. The tag may be partly filled by then and must not be used.
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '/') {
        tag.closing = true;
        ++j;
    }
    // The letter must follow directly, which keeps "a < b" and "<3" as text.
    if (j >= s.size() || !isAlpha(s[j])) return false;
    const std::size_t nameStart = j;
    while (j < s.size() && (isAlpha(s[j]) || (s[j] >= '0' && s[j] <= '9'))) ++j;
    tag.name = lowered(s.substr(nameStart, j - nameStart));
    // Each turn either reaches the end of the tag or reads one attribute. Running out of input at
    // any point means there was no tag, so an unfinished one shows up as text.
    for (;;) {
        while (j < s.size() && isSpace(s[j])) ++j;
        if (j >= s.size()) return false;
        if (s[j] == '>') break;
        // The slash is skipped without being recorded, so a self-closed tag acts exactly like an
        // opening one.
        if (s[j] == '/' && j + 1 < s.size() && s[j + 1] == '>') {
            ++j;
            break;
        }
        const std::size_t an = j;
        while (j < s.size() && !isSpace(s[j]) && s[j] != '=' && s[j] != '>' && s[j] != '<' && s[j] != '"' &&
               s[j] != '\'' && !(s[j] == '/' && j + 1 < s.size() && s[j + 1] == '>'))
            ++j;
        // This also guarantees progress: a turn that consumed nothing would otherwise repeat
        // forever.
        if (j == an) return false;  // a stray quote, "=" or "<" inside the tag
        std::string name = lowered(s.substr(an, j - an));
        std::string value;
        while (j < s.size() && isSpace(s[j])) ++j;
        if (j < s.size() && s[j] == '=') {
            ++j;
            while (j < s.size() && isSpace(s[j])) ++j;
            if (j >= s.size()) return false;
            if (s[j] == '"' || s[j] == '\'') {
                // Only the same kind of quote ends the value, so it may contain ">" and the other
                // quote.
                const std::size_t close = s.find(s[j], j + 1);
                if (close == std::string_view::npos) return false;
                value = decodeEntities(s.substr(j + 1, close - j - 1));
                j = close + 1;
            } else {
                // An unquoted value keeps a trailing slash: in "size=20/>" it is "20/", which
                // parseSize refuses. If it stops at "<", the next turn rejects the whole tag.
                const std::size_t vs = j;
                while (j < s.size() && !isSpace(s[j]) && s[j] != '>' && s[j] != '<') ++j;
                value = decodeEntities(s.substr(vs, j - vs));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    // Both ways out of the loop leave j on the ">", so the length includes it: for "<br/>" j is i
    // + 4 and the length is 5.
    tag.length = j + 1 - i;
    return true;
}

// After an optional "#" or "0x" there must be exactly six hex digits, so "#FFF" and "red" are
// refused. On failure `out` is unchanged and the text keeps the surrounding colour.
bool parseColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#')
        v.remove_prefix(1);
    else if (v.size() > 2 && v[0] == '0' && lower(v[1]) == 'x')
        v.remove_prefix(2);
    if (v.size() != 6) return false;
    std::uint32_t rgb = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), rgb, 16);
    if (ec != std::errc{} || end != v.data() + v.size()) return false;
    out = Color::rgb(rgb, out.a);
    return true;
}

// "n", or "+n" / "-n" relative to the size in force.
bool parseSize(std::string_view v, double current, double& out) {
    while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
    // Zero marks an absolute size. With 24 in force, "+4" gives 28, "-4" gives 20 and "4" gives 4.
    int sign = 0;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        sign = v[0] == '+' ? 1 : -1;
        v.remove_prefix(1);
    }
    double n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Trailing characters as in "12px" fail the end test. The finite test is needed because
    // from_chars also reads "inf" and "nan".
    if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(n)) return false;
    const double size = sign == 0 ? n : current + sign * n;
    // A result out of range is refused rather than clamped: "-30" at size 24 would be -6, so 24
    // stays.
    if (size < 1 || size > 1000) return false;
    out = size;
    return true;
}

// The value must match as a whole, and an unknown word leaves `out` as it was, so the alignment in
// force carries on.
bool parseAlign(std::string_view v, TextFormat::Align& out) {
    const std::string a = lowered(v);
    if (a == "left")
        out = TextFormat::Align::Left;
    else if (a == "center" || a == "centre")
        out = TextFormat::Align::Center;
    else if (a == "right")
        out = TextFormat::Align::Right;
    else
        return false;
    return true;
}

// Turns mark-up into spans in one pass, with a stack of open tags for the format in force.
// Paragraph breaks are owed rather than written at once: for two paragraphs "a" and "b" the end of
// the first sets owed_, "b" pays it, and the result is "a\rb". The debt left by the last paragraph
// is never paid, so the content gets no trailing break.
class Reader {
public:
    Reader(std::string_view html, const TextFormat& base) : s_(html), lastOpened_(base) {
        // The bottom entry is the format outside any tag. Its empty name matches no tag, and
        // closeTag never removes it, so current() always has an entry to return.
        stack_.emplace_back("", base);
    }

    Spans run() {
        for (std::size_t i = 0; i < s_.size();) {
            const char c = s_[i];
            // A fresh tag for each step, since readTag adds to the attributes and may leave values
            // behind when it fails.
            Tag tag;
            if (c == '<' && readTag(s_, i, tag)) {
                apply(tag);
                i += tag.length;
            } else if (c == '&') {
                std::string ch;
                // When there is no entity, n is 0 and ch stays empty, so the "&" itself is emitted
                // and the scan moves on by one.
                const std::size_t n = readEntity(s_, i, ch);
                // A reference to a line end breaks the line as the character itself does;
                // a span never holds a bare line feed.
                if (ch == "\r" || ch == "\n")
                    lineBreak();
                else
                    emit(n ? ch : std::string("&"));
                i += n ? n : 1;
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < s_.size() && s_[i + 1] == '\n') ++i;
                lineBreak();
                ++i;
            } else {
                std::size_t j = i;
                while (j < s_.size() && s_[j] != '<' && s_[j] != '&' && s_[j] != '\r' && s_[j] != '\n') ++j;
                // The search stops at once only on such a "<". Taking that one character keeps the
                // loop moving, and what follows it is read as usual.
                if (j == i) ++j;  // a "<" that opens no tag
                emit(s_.substr(i, j - i));
                i = j;
            }
        }
        // The spans are moved out, so a Reader serves for one run.
        return std::move(spans_);
    }

private:
    [[nodiscard]] const TextFormat& current() const { return stack_.back().second; }

    // A paragraph's break is written when its first content arrives, in the format that
    // content begins with; an empty paragraph takes the format of its last open tag.
    void payBreak(const TextFormat& f) {
        if (!owed_) return;
        owed_ = false;
        appendSpan(spans_, "\r", f);
    }
    void emit(std::string_view text) {
        payBreak(current());
        appendSpan(spans_, text, current());
    }
    void lineBreak() {
        // An owed break comes first and the new one is added to it: a closed paragraph "a", then a
        // br tag, then "b" gives "a\r\rb".
        payBreak(current());
        appendSpan(spans_, "\r", current());
    }
    void open(const std::string& name, const TextFormat& f) {
        stack_.emplace_back(name, f);
        // Kept apart from the stack because the tags inside an empty paragraph are already closed
        // when its end needs their format.
        lastOpened_ = f;
    }

    void apply(const Tag& tag) {
        if (tag.name == "br") {
            if (!tag.closing) lineBreak();
        } else if (tag.name == "p") {
            if (tag.closing) {
                // A debt still open here means the paragraph had no content. Paying it before
                // owing the next break gives the empty paragraph its line: "a", nothing, "b" as
                // three paragraphs become "a\r\rb".
                payBreak(lastOpened_);
                // Set before closeTag looks for a match, so a closing p with no opening one still
                // ends the line.
                owed_ = true;
                closeTag("p");
                return;
            }
            // A paragraph starts on a line of its own.
            if (!spans_.empty() && !spans_.back().utf8.ends_with('\r')) owed_ = true;
            // A copy is needed: open() adds to the stack, which may move the entry that current()
            // refers to.
            TextFormat f = current();
            if (const auto* a = tag.attribute("align")) parseAlign(*a, f.align);
            open("p", f);
        } else if (tag.name == "font" || tag.name == "b") {
            if (tag.closing) {
                closeTag(tag.name);
                return;
            }
            TextFormat f = current();
            if (tag.name == "b") f.bold = true;
            if (const auto* a = tag.attribute("color")) parseColor(*a, f.color);
            // The size in force is passed by value, so using the same field as the output is fine,
            // and a refused size leaves it alone.
            if (const auto* a = tag.attribute("size")) parseSize(*a, f.size, f.size);
            if (const auto* a = tag.attribute("face"); a && !a->empty()) f.font = *a;
            open(tag.name, f);
        }
        // Anything else is dropped.
    }

    // Closes the innermost open tag of that name, and any left open inside it; a close
    // with no matching open is ignored.
    void closeTag(const std::string& name) {
        // The index stops at 1, out of reach of the base entry. If b was opened inside font,
        // closing font removes both, and the format returns to what it was before font.
        for (std::size_t k = stack_.size(); k-- > 1;) {
            if (stack_[k].first != name) continue;
            // A paragraph closed along with an outer tag ends its line all the same.
            for (std::size_t i = k; i < stack_.size(); ++i)
                if (stack_[i].first == "p") owed_ = true;
            stack_.resize(k);
            return;
        }
    }

    std::string_view s_;
    // Each entry holds the complete format, not just what its tag changed, so closing a tag needs
    // only its removal.
    std::vector<std::pair<std::string, TextFormat>> stack_;
    Spans spans_;
    bool owed_ = false;  // a paragraph ended or began: a break comes before more content
    TextFormat lastOpened_;
};

}  // namespace

Spans parseHtml(std::string_view html, const TextFormat& base) { return Reader(html, base).run(); }

// ---------------------------------------------------------------- writing

std::string escapeHtml(std::string_view text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    // One pass over the source characters, so the "&" of an entity just written is not escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                if (attribute)
                    out += "&quot;";
                else
                    out += c;
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

std::string sizeText(double size) {
    char buf[32];
    // Whole sizes avoid %g, which switches to an exponent from 1000000 on. 24 gives "24" and 12.5
    // gives "12.5"; other fractions are rounded to six significant digits.
    if (size == std::floor(size))
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(size));
    else
        std::snprintf(buf, sizeof buf, "%g", size);
    return buf;
}

const char* alignText(TextFormat::Align a) {
    switch (a) {
        case TextFormat::Align::Center:
            return "CENTER";
        case TextFormat::Align::Right:
            return "RIGHT";
        case TextFormat::Align::Left:
            break;
    }
    return "LEFT";
}

void openFont(std::string& out, const TextFormat& f) {
    // Exactly "#", six digits and the terminating zero.
    char color[8];
    std::snprintf(color, sizeof color, "#%06X", static_cast<unsigned>(f.color.rgbValue()));
    // The font name is free text, so its quotes are escaped too; otherwise one would end the
    // attribute early.
    out += "<FONT FACE=\"" + escapeHtml(f.font, true) + "\" SIZE=\"" + sizeText(f.size) + "\" COLOR=\"" + color + "\">";
    if (f.bold) out += "<B>";
}

// Must get the same format as the matching openFont, so that B is closed exactly when it was
// opened, and before FONT.
void closeFont(std::string& out, const TextFormat& f) {
    if (f.bold) out += "</B>";
    out += "</FONT>";
}

}  // namespace

std::string toHtml(const Spans& spans, const TextFormat& base) {
    // Cut the spans into paragraphs of (text, format) pieces.
    struct Piece {
        // Points into the spans passed in, as the format does, so nothing is copied while cutting.
        std::string_view text;
        const TextFormat* format;
    };
    // There is one paragraph from the start, and each "\r" adds another: "a\r" gives "a" and an
    // empty one. Empty content is thus written as one empty paragraph, which parseHtml reads back
    // as no spans.
    std::vector<std::vector<Piece>> paragraphs(1);
    std::vector<const TextFormat*> emptyFormat{&base};  // for a paragraph with no text
    for (const auto& s : spans) {
        std::string_view rest = s.utf8;
        for (;;) {
            const std::size_t cr = rest.find('\r');
            if (const std::string_view piece = rest.substr(0, cr); !piece.empty())
                paragraphs.back().push_back({piece, &s.format});
            if (cr == std::string_view::npos) break;
            paragraphs.emplace_back();
            // Grows together with `paragraphs`, so both share an index. The break's own format is
            // used because the reader likewise writes a break in the format of the paragraph that
            // follows it.
            emptyFormat.push_back(&s.format);
            rest.remove_prefix(cr + 1);
        }
    }
    std::string out;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const auto& pieces = paragraphs[p];
        // ALIGN is written once per paragraph, so the first piece decides it for the whole.
        const TextFormat& first = pieces.empty() ? *emptyFormat[p] : *pieces.front().format;
        out += "<P ALIGN=\"";
        out += alignText(first.align);
        out += "\">";
        if (pieces.empty()) {
            // The empty FONT carries the format: on reading, it becomes lastOpened_, which formats
            // the break if one is owed.
            openFont(out, first);
            closeFont(out, first);
        }
        for (const Piece& piece : pieces) {
            openFont(out, *piece.format);
            out += escapeHtml(piece.text);
            closeFont(out, *piece.format);
        }
        out += "</P>";
    }
    return out;
}

}  // namespace rt::text
