#pragma once
// The typewriter: types a text into one text window a character at a time, as its
// owner's per-frame loop drives it. It wraps lines itself by measuring each character in
// a hidden twin of the window, scrolls up a line when the window is full, shows
// registered words in their own colour and size, waits a fifth of a second after the
// last character, and can show the rest at once when the player taps.
//
// Every rendering and every measurement is the window's own opening mark-up, a body and
// its closing mark-up, so a size change reaches all lines at the next rendering. "<" and
// "&" of a text are shown as they are. A character too wide even for an empty line is
// placed on that line.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Text.h"

class TextWrite {
public:
    static constexpr int PROCESS_NOT_STARTED = 0;
    static constexpr int PROCESS_OUTPUTTING = 1;
    static constexpr int PROCESS_WAIT_AFTER_OUTPUT = 2;
    static constexpr int PROCESS_OUTPUT_END = 3;
    inline static const std::string LINE_MARK = "\xCE\x98";  // "Θ", a line break in the queue

    // Bound to the window field; the frame rate comes from the application.
    explicit TextWrite(rt::TextFieldPtr target);
    TextWrite(rt::TextFieldPtr target, int fps);

    void clearText();
    void setWriteSpeed(int steps);
    void setFontSize(int size);
    void setColor(const std::string& run, const std::string& color, int size = 0);
    void clearColor();
    void addText(const std::string& text, bool newLine = true);
    void writeStart();
    int writeLoop();
    [[nodiscard]] bool isStart() const { return startFlg == 1; }
    void textAllWrite();
    void _remove();

    // --- what the owners and tests may read
    [[nodiscard]] int getLineMax() const { return lineMax; }
    [[nodiscard]] int getDelayMax() const { return delayMax; }
    [[nodiscard]] const std::string& getTagStart() const { return tagStart; }
    [[nodiscard]] const std::string& getTagEnd() const { return tagEnd; }
    [[nodiscard]] const std::vector<std::string>& visibleLines() const { return lineArray; }

private:
    struct Run {
        std::string text;
        std::string color;
        int size = 0;
        std::vector<std::string> units;
    };
    int step();
    void beginLine();
    void render();
    [[nodiscard]] std::string markup(std::size_t entry) const;

    rt::TextFieldPtr targetTextField;
    rt::TextFieldPtr duumyTextField;

    std::size_t mojiCnt = 0;
    int machiCnt = 0;
    int machiMax = 0;
    int kaiMachiCnt = 0;
    int kaiCnt = 0;
    int startFlg = 0;
    int defMachi = 1;
    std::string tagStart;
    std::string tagEnd;
    int lineNum = 0;
    int lineMax = 1;
    int delayMax = 0;
    int delayFlg = 0;
    int delayCnt = 0;
    int now_size = 0;
    int allWriteFlg = 0;
    std::string allWriteStr;
    std::vector<std::string> retArray;  // one character (or line mark) an entry
    std::vector<Run> runs;              // registered runs, in order of registration
    std::vector<std::string> colorMojiArray;
    std::vector<int> sizeMojiArray;
    std::vector<std::string> lineArray;  // the visible lines as finished mark-up, at most lineMax
};
