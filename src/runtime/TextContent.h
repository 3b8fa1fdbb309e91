#pragma once
// Inside a text field: its content as a list of formatted spans, the HTML subset in
// both directions, and the UTF-8 helpers the field and the fonts share. Only the
// text sources include this.
//
// A span's text holds "\r" wherever a paragraph (line) ends; no other line-end
// character is ever stored.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Text.h"

namespace rt {

struct TextField::Span {
    std::string utf8;
    TextFormat format;
    friend bool operator==(const Span&, const Span&) = default;
};

namespace text {

using Spans = std::vector<TextField::Span>;

// --- UTF-8
// Decodes leniently: a malformed sequence gives one U+FFFD for its first byte.
std::u32string decode(std::string_view utf8);
void appendUtf8(std::string& out, char32_t c);
std::string encode(std::u32string_view text);
// Length in 16-bit units (a character beyond the basic plane counts 2).
int utf16Length(std::string_view utf8);

// "\r\n", "\n" and "\r" become one "\r" each.
std::string normaliseBreaks(std::string_view plain);

// Appends text in a format, joining the last span when the formats match.
void appendSpan(Spans& spans, std::string_view utf8, const TextFormat& format);
std::string plainText(const Spans& spans);

// --- mark-up
// Parses the HTML subset; `base` is the format outside any tag. Never fails: what is
// not a well-formed tag is shown as text, unknown tags are dropped.
Spans parseHtml(std::string_view html, const TextFormat& base);
// The content as mark-up: one <P ALIGN=..> per paragraph, each span one
// <FONT FACE SIZE COLOR> with <B> inside when bold. `base` formats an empty paragraph.
std::string toHtml(const Spans& spans, const TextFormat& base);
// "<", ">" and "&" as entities; in an attribute value '"' as well.
std::string escapeHtml(std::string_view text, bool attribute = false);

// Bumped when the set of fonts changes, so that layouts made before are redone.
std::uint64_t fontsGeneration();

}  // namespace text
}  // namespace rt
