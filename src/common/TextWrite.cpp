/*
 * Queues text as single characters with a colour and size beside each, then moves them one at a
 * time into finished lines of mark-up. addText fills the queue, writeStart arms the loop, and each
 * writeLoop call takes one step: count the wait, measure the next character in the hidden field,
 * wrap if needed and redraw the window from lineArray. Colours are fixed when text is queued, so
 * setColor must come before the addText it is meant for. After the closing delay the writer stops;
 * more text can then be queued and started, and typing goes on from mojiCnt.
 */
#include "common/TextWrite.h"

#include <cmath>

#include "corvex/utility/Str.h"

namespace {

// Splits UTF-8 text into one string per character.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: "あ" starts with 0xE3, and 0xE3 >> 4 is 0xE, so it takes
        // 3 bytes. A stray continuation byte counts as one character, which keeps the loop moving.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken as far as it goes.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// A character as literal text of the mark-up.
std::string escaped(const std::string& c) {
    if (c == "<") return "&lt;";
    if (c == "&") return "&amp;";
    return c;
}

// Every SIZE attribute (any case, a quoted run of digits) set to `size`.
std::string replaceSizes(const std::string& tag, int size) {
    std::string out;
    std::size_t i = 0;
    while (i < tag.size()) {
        const bool name = i + 6 <= tag.size() && (tag[i] == 'S' || tag[i] == 's') &&
                          (tag[i + 1] == 'I' || tag[i + 1] == 'i') && (tag[i + 2] == 'Z' || tag[i + 2] == 'z') &&
                          (tag[i + 3] == 'E' || tag[i + 3] == 'e') && tag[i + 4] == '=' &&
                          (tag[i + 5] == '"' || tag[i + 5] == '\'');
        if (name) {
            const char quote = tag[i + 5];
            std::size_t j = i + 6;
            while (j < tag.size() && tag[j] >= '0' && tag[j] <= '9') ++j;
            // Only digits closed by the same quote are replaced, and an empty run counts too;
            // anything else is copied through unchanged.
            if (j < tag.size() && tag[j] == quote) {
                out += "SIZE=\"" + std::to_string(size) + "\"";
                i = j + 1;
                continue;
            }
        }
        out += tag[i++];
    }
    return out;
}

}  // namespace

TextWrite::TextWrite(rt::TextFieldPtr target, int fps) : targetTextField(std::move(target)) {
    auto& field = *targetTextField;
    // The window's own opening and closing mark-up, found around a probe character.
    const std::string kept = field.htmlText();
    field.setHtmlText("あ");
    const std::string probeHtml = field.htmlText();
    const std::string probe = Str::trim(field.text());
    // An empty probe would match at position 0, so it is made a miss, and both tags then stay
    // empty.
    const std::size_t at = probe.empty() ? std::string::npos : probeHtml.find(probe);
    if (at != std::string::npos) {
        tagStart = probeHtml.substr(0, at);
        tagEnd = probeHtml.substr(at + probe.size());
    }
    // lineMax counts the rows made here, so the field must not add rows by wrapping.
    field.setWordWrap(false);
    field.setHtmlText(kept);

    duumyTextField = std::make_shared<rt::TextField>();
    auto& dummy = *duumyTextField;
    dummy.setFieldSize(field.fieldWidth(), field.fieldHeight());
    dummy.setDefaultFormat(field.defaultFormat());
    dummy.setMultiline(field.multiline());
    dummy.setWordWrap(false);

    // The line limit: probe lines while they fit, at least one.
    std::string lines = "あ";
    dummy.setText(lines);
    lineMax = 1;
    // The guard ends the probing even if the measured height never passes the field height.
    for (int guard = 0; guard < 1000; ++guard) {
        lines += "\nあ";
        dummy.setText(lines);
        if (dummy.textHeight() > dummy.fieldHeight()) break;
        ++lineMax;
    }
    dummy.setText("");
    // At 24 frames a second this is 4.8, rounded to 5 calls; at 30 it is 6.
    delayMax = static_cast<int>(std::lround(fps * 0.2));
}

// Registered runs, the speed and the window's tags survive this, so the next text can be queued
// straight away.
void TextWrite::clearText() {
    if (targetTextField) {
        targetTextField->setHtmlText("");
        targetTextField->setText("");
    }
    if (duumyTextField) {
        duumyTextField->setHtmlText("");
        duumyTextField->setText("");
    }
    retArray.clear();
    colorMojiArray.clear();
    sizeMojiArray.clear();
    lineArray.clear();
    mojiCnt = 0;
    kaiCnt = 0;
    lineNum = 0;
    startFlg = 0;
    delayFlg = 0;
    delayCnt = 0;
}

void TextWrite::setWriteSpeed(int steps) { defMachi = std::max(steps, 1); }

void TextWrite::setFontSize(int size) {
    if (size == now_size) return;
    now_size = size;
    // Characters whose run has its own size keep it, because markup writes that size around each
    // of them.
    tagStart = replaceSizes(tagStart, size);
}

void TextWrite::setColor(const std::string& run, const std::string& color, int size) {
    if (run.empty()) return;
    for (const Run& r : runs)
        if (r.text == run) return;  // the first registration wins
    runs.push_back({run, color, size, characters(run)});
}

void TextWrite::clearColor() { runs.clear(); }

void TextWrite::addText(const std::string& text, bool newLine) {
    // The pair must go first, or "\r\n" would turn into two line marks and leave a blank row.
    std::string t = replaceAll(text, "\r\n", LINE_MARK);
    t = replaceAll(t, "\r", LINE_MARK);
    t = replaceAll(t, "\n", LINE_MARK);
    if (newLine && !retArray.empty()) t = LINE_MARK + t;

    const std::vector<std::string> added = characters(t);
    std::vector<std::string> colors(added.size());
    std::vector<int> sizes(added.size(), 0);
    // Runs are matched within this one text, not across two calls. Where they overlap, the later
    // registration wins: with "AB" red and then "B" blue, "AB" shows a red A and a blue B.
    for (const Run& r : runs) {
        const std::size_t n = r.units.size();
        for (std::size_t i = 0; n > 0 && i + n <= added.size(); ++i) {
            if (!std::equal(r.units.begin(), r.units.end(), added.begin() + static_cast<std::ptrdiff_t>(i))) continue;
            for (std::size_t k = i; k < i + n; ++k) {
                colors[k] = r.color;
                sizes[k] = r.size;
            }
        }
    }
    // The three arrays grow together, since one index reads the character, its colour and its
    // size.
    retArray.insert(retArray.end(), added.begin(), added.end());
    colorMojiArray.insert(colorMojiArray.end(), colors.begin(), colors.end());
    sizeMojiArray.insert(sizeMojiArray.end(), sizes.begin(), sizes.end());
}

void TextWrite::writeStart() {
    if (startFlg == 1) return;
    machiMax = defMachi;
    // A full counter lets the first step type at once. With a speed of 3, later characters on a
    // row follow at every third call.
    machiCnt = machiMax;
    startFlg = 1;
}

int TextWrite::writeLoop() { return step(); }

std::string TextWrite::markup(std::size_t entry) const {
    std::string c = escaped(retArray[entry]);
    const std::string& color = colorMojiArray[entry];
    // Without a colour the run's size is ignored as well.
    if (color.empty()) return c;
    std::string open = "<FONT COLOR=\"" + color + "\"";
    if (sizeMojiArray[entry] > 0) open += " SIZE=\"" + std::to_string(sizeMojiArray[entry]) + "\"";
    return open + ">" + c + "</FONT>";
}

// A new, empty line; a full window drops its top line, so it always shows the last lineMax.
void TextWrite::beginLine() {
    lineArray.emplace_back();
    if (static_cast<int>(lineArray.size()) > lineMax) lineArray.erase(lineArray.begin());
    lineNum = static_cast<int>(lineArray.size());
}

void TextWrite::render() {
    std::string body;
    for (std::size_t i = 0; i < lineArray.size(); ++i) {
        if (i > 0) body += "<br>";
        body += lineArray[i];
    }
    const std::string html = tagStart + body + tagEnd;
    // While the rest is being written at once, only the string is kept, which spares the field a
    // redraw for each character.
    if (allWriteFlg == 1) {
        allWriteStr = html;
    } else {
        targetTextField->setHtmlText(html);
    }
}

int TextWrite::step() {
    for (;;) {
        if (startFlg == 0) return PROCESS_NOT_STARTED;
        if (delayFlg == 1) {
            ++delayCnt;
            // With delayMax 5, four calls after the one that began the delay still report waiting,
            // and the fifth reports the end.
            if (delayCnt >= delayMax) {
                startFlg = 0;
                delayFlg = 0;
                return PROCESS_OUTPUT_END;
            }
            return PROCESS_WAIT_AFTER_OUTPUT;
        }
        if (mojiCnt >= retArray.size()) {
            delayFlg = 1;
            delayCnt = 0;
            return PROCESS_WAIT_AFTER_OUTPUT;
        }
        ++machiCnt;
        if (machiCnt < machiMax) return PROCESS_OUTPUTTING;
        machiCnt = 0;

        if (retArray[mojiCnt] == LINE_MARK) {
            machiMax = kaiMachiCnt;
            // A mark does not open a row itself; the next character does, as kaiCnt is 0. Only a
            // mark followed by another adds an empty row, so "A", two marks and "B" give three
            // rows, the middle one blank.
            if (mojiCnt + 1 < retArray.size() && retArray[mojiCnt + 1] == LINE_MARK) beginLine();
            render();
            ++mojiCnt;
            kaiCnt = 0;
            return PROCESS_OUTPUTTING;
        }

        if (kaiCnt == 0) {
            beginLine();
            duumyTextField->setHtmlText("");
        }
        const std::string mark = markup(mojiCnt);
        duumyTextField->setHtmlText(tagStart + lineArray.back() + mark + tagEnd);
        // A field 540 wide wraps once the row measures more than 537. The kaiCnt test lets a row's
        // first character through at any width, or it would be retried forever.
        if (kaiCnt > 0 && duumyTextField->textWidth() > duumyTextField->fieldWidth() - 3) {
            kaiCnt = 0;  // the character goes to a new line, in this same call
            continue;
        }
        lineArray.back() += mark;
        render();
        machiMax = defMachi;
        ++kaiCnt;
        ++mojiCnt;
        return PROCESS_OUTPUTTING;
    }
}

// Runs the ordinary steps until the queue is used up, so wrapping and scrolling match slow typing.
// The closing delay is only begun here; writeLoop still has to run it out.
void TextWrite::textAllWrite() {
    if (startFlg == 0 || delayFlg == 1) return;
    allWriteFlg = 1;
    allWriteStr.clear();
    for (;;) {
        const int r = step();
        if (r == PROCESS_WAIT_AFTER_OUTPUT || r == PROCESS_OUTPUT_END || r == PROCESS_NOT_STARTED) break;
    }
    allWriteFlg = 0;
    if (!allWriteStr.empty()) targetTextField->setHtmlText(allWriteStr);
}

void TextWrite::_remove() {
    if (targetTextField) targetTextField->setHtmlText("");
    targetTextField.reset();
    duumyTextField.reset();
    retArray.clear();
    runs.clear();
    colorMojiArray.clear();
    sizeMojiArray.clear();
    lineArray.clear();
}
