/*
 * Types texts through TextWrite into real text fields and checks the step codes, the visible lines
 * and the markup that come out. The fixture sizes a field by measuring probe text, type() loads
 * and starts one text, and run() steps writeLoop() until isStart() turns false. The order is
 * clearText(), then speed and colours, then addText(), then writeStart(). Fonts must be registered
 * before any field is built, because both the field size and the wrapping rest on measured glyphs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextWrite.h"
#include "runtime/Text.h"

namespace {

using Lines = std::vector<std::string>;

class Typewriter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(rt::Fonts::registerPackageFonts(MIREL_TEST_APP_DIR)); }

    // A window field of `chars` probe characters a line and `lines` lines.
    static rt::TextFieldPtr window(int chars, int lines) {
        rt::TextFormat f;
        f.size = 24;
        const double w = rt::Fonts::measure(std::string(), f).width;  // 0: no text
        rt::TextField probe;
        probe.setDefaultFormat(f);
        probe.setMultiline(true);
        probe.setFieldSize(2000, 2000);
        std::string text = "あ";
        // One character on each line needs lines - 1 breaks: 3 lines give three characters joined
        // by two breaks.
        for (int i = 1; i < lines; ++i) text += "\nあ";
        probe.setText(text);
        // The extra unit keeps the last line from being lost to rounding when the writer works out
        // how many lines fit.
        const double height = probe.textHeight() + 1;
        const double charWidth = rt::Fonts::measure("あ", f).width;
        auto field = std::make_shared<rt::TextField>();
        field->setDefaultFormat(f);
        field->setMultiline(true);
        field->setWordWrap(true);
        // Half a character of slack lets exactly `chars` characters fit: for 3 the width is about
        // 3.5 characters plus 3, too narrow for a fourth. For 0 it is narrower than a single
        // character.
        field->setFieldSize(w + charWidth * chars + 3 + charWidth / 2, height);
        return field;
    }

    // Steps to the end; the codes returned.
    static std::vector<int> run(TextWrite& tw) {
        // The cap of 10000 steps turns a writer that never ends into a failed comparison instead
        // of a hanging test.
        std::vector<int> codes;
        while (tw.isStart() && codes.size() < 10000) codes.push_back(tw.writeLoop());
        return codes;
    }

    // Clearing first drops what an earlier text left, so one writer can serve many cases.
    static void type(TextWrite& tw, const std::string& text, int speed = 1) {
        tw.clearText();
        tw.setWriteSpeed(speed);
        tw.addText(text);
        tw.writeStart();
    }
};

}  // namespace

// The end wait follows the font size passed to the constructor, about a fifth of it: 24 gives 5,
// 30 gives 6 and 60 gives 12. The field itself keeps its default format of 24 in all three.
TEST_F(Typewriter, MeasuresItsWindowAtConstruction) {
    auto field = window(10, 3);
    TextWrite tw(field, 24);
    EXPECT_EQ(tw.getLineMax(), 3);
    EXPECT_EQ(tw.getDelayMax(), 5);
    // window() had switched wrapping on. The writer turns it off because it breaks the lines
    // itself, and a second wrap by the field would upset its line count.
    EXPECT_FALSE(field->wordWrap());
    EXPECT_NE(tw.getTagStart().find("SIZE=\"24\""), std::string::npos);
    EXPECT_FALSE(tw.getTagEnd().empty());
    EXPECT_EQ(TextWrite(window(10, 1), 30).getDelayMax(), 6);
    EXPECT_EQ(TextWrite(window(10, 1), 60).getDelayMax(), 12);

    tw.setFontSize(38);
    EXPECT_NE(tw.getTagStart().find("SIZE=\"38\""), std::string::npos);
    EXPECT_EQ(tw.getTagStart().find("SIZE=\"24\""), std::string::npos);
    EXPECT_EQ(tw.getLineMax(), 3);  // not measured again
}

TEST_F(Typewriter, TimingAtSpeedOneAndTwoWithTheEndWait) {
    auto field = window(10, 3);
    TextWrite tw(field, 24);
    using C = std::vector<int>;
    const int O = TextWrite::PROCESS_OUTPUTTING, W = TextWrite::PROCESS_WAIT_AFTER_OUTPUT,
              E = TextWrite::PROCESS_OUTPUT_END;
    EXPECT_EQ(tw.writeLoop(), TextWrite::PROCESS_NOT_STARTED);

    type(tw, "abc");
    EXPECT_EQ(tw.writeLoop(), O);
    EXPECT_EQ(field->text(), "a");  // the first entry at the first step
    // Last entry at step 3; isStart turns false delayMax + 1 steps later.
    EXPECT_EQ(run(tw), (C{O, O, W, W, W, W, W, E}));
    EXPECT_EQ(field->text(), "abc");

    // At speed 2 an entry comes out on every second step, beginning with the first: a at step 1, b
    // at step 3, c at step 5.
    type(tw, "abc", 2);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        tw.writeLoop();
        shown.push_back(field->text());
    }
    EXPECT_EQ(shown, (Lines{"a", "a", "ab", "ab", "abc"}));

    // Zero and negative speeds behave as speed 1, so two steps show both characters.
    for (int speed : {0, -3}) {
        type(tw, "ab", speed);
        tw.writeLoop();
        tw.writeLoop();
        EXPECT_EQ(field->text(), "ab") << speed;
    }
}

TEST_F(Typewriter, LineBreaks) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"k breaks leave k - 1 empty lines", "a\n\n\nb", {"a", "", "", "b"}},
        {"a leading break shows nothing", "\nab", {"ab"}},
        {"two leading breaks leave one empty line", "\n\nab", {"", "ab"}},
        {"CR LF is one break", "a\r\nb\rc", {"a", "b", "c"}},
        {"a mark in the text is a break", "a" + TextWrite::LINE_MARK + "b", {"a", "b"}},
    };
    // Six lines leave room for the longest case, four lines, so scrolling cannot hide a wrong
    // line.
    auto field = window(10, 6);
    TextWrite tw(field, 24);
    for (const Case& c : cases) {
        type(tw, c.text);
        run(tw);
        EXPECT_EQ(tw.visibleLines(), c.lines) << c.name;
    }
    // A second text before clearing begins on a new line.
    type(tw, "ab");
    // This text arrives after writeStart(), so it also shows that a running writer takes in
    // further text.
    tw.addText("cd");
    run(tw);
    EXPECT_EQ(tw.visibleLines(), (Lines{"ab", "cd"}));
}

TEST_F(Typewriter, ColourRunsOnEveryOccurrenceWithinOneText) {
    auto field = window(20, 3);
    TextWrite tw(field, 24);
    // Colours have to be registered before addText(), which is where they are applied to the text.
    tw.clearText();
    tw.setColor("ab", "#F3E88B");
    tw.setColor("ab", "#000000");    // the first registration wins
    tw.setColor("x\ny", "#F3E88B");  // holds a line end: never matches
    tw.setColor("big", "#112233", 38);
    tw.addText("xaby ab big");
    tw.addText("b");  // "ab" across two texts is not a match
    // Dropping the colours before the first step changes nothing in the result, since the texts
    // already added carry their markup.
    tw.clearColor();
    tw.writeStart();
    run(tw);
    const std::string c = "<FONT COLOR=\"#F3E88B\">";
    const std::string big = "<FONT COLOR=\"#112233\" SIZE=\"38\">";
    // Each character is an entry of its own and so gets its own FONT pair; a coloured "ab" becomes
    // two elements. That keeps the markup closed at every step of the typing.
    const Lines expected = {"x" + c + "a</FONT>" + c + "b</FONT>y " + c + "a</FONT>" + c + "b</FONT> " + big +
                                "b</FONT>" + big + "i</FONT>" + big + "g</FONT>",
                            "b"};
    EXPECT_EQ(tw.visibleLines(), expected);
    // The field reports a line end as a carriage return, not as the newline found in the source
    // text.
    EXPECT_EQ(field->text(), "xaby ab big\rb");
}

TEST_F(Typewriter, MarkupCharactersAreShownAsTheyAre) {
    auto field = window(20, 3);
    TextWrite tw(field, 24);
    type(tw, "a<b>&c");
    run(tw);
    EXPECT_EQ(field->text(), "a<b>&c");
}

TEST_F(Typewriter, WrapsPerCharacterAndScrollsAThreeLineWindow) {
    auto field = window(3, 3);
    TextWrite tw(field, 24);
    // Ten characters at three a line make four lines, so the first one, あいう, scrolls out of the
    // three-line window.
    type(tw, "あいうえおかきくけ、");
    run(tw);
    EXPECT_EQ(tw.visibleLines(), (Lines{"えおか", "きくけ", "、"}));  // punctuation may begin a line

    // Blank lines scroll too: the window always shows the last three lines.
    type(tw, "1\n2\n3\n\n\n6");
    // The line count is taken after every step, because a window that overflows only halfway would
    // look right at the end.
    std::vector<std::size_t> counts;
    while (tw.isStart()) {
        tw.writeLoop();
        counts.push_back(tw.visibleLines().size());
    }
    EXPECT_EQ(tw.visibleLines(), (Lines{"", "", "6"}));
    for (std::size_t n : counts) EXPECT_LE(n, 3u);
    EXPECT_EQ(field->text(), "\r\r6");
}

TEST_F(Typewriter, ACharacterWiderThanTheWindowStaysOnItsLine) {
    auto field = window(0, 3);  // narrower than one character
    TextWrite tw(field, 24);
    type(tw, "あい");
    // Two entries and the end wait take about eight steps. A writer that kept wrapping in search
    // of room would run on to the cap in run().
    const auto codes = run(tw);
    EXPECT_LT(codes.size(), 20u);
    EXPECT_EQ(tw.visibleLines(), (Lines{"あ", "い"}));
}

TEST_F(Typewriter, ShowAllEndsAsTypingWouldAndWaitsAfterwards) {
    const std::string text = "あいうえお\nかき$く\n\nけこさしすせそ";
    auto typed = window(4, 3);
    TextWrite a(typed, 24);
    type(a, text, 2);
    run(a);

    auto shown = window(4, 3);
    TextWrite b(shown, 24);
    // Two steps at speed 2 type only the first character, which leaves the rest, with its breaks,
    // wraps and scrolling, to textAllWrite().
    type(b, text, 2);
    b.writeLoop();
    b.writeLoop();
    b.textAllWrite();
    EXPECT_EQ(shown->htmlText(), typed->htmlText());
    EXPECT_EQ(b.visibleLines(), a.visibleLines());
    EXPECT_TRUE(b.isStart());
    b.textAllWrite();  // in the end wait: nothing
    std::vector<int> rest = run(b);
    // Typing leaves delayMax + 1 steps after the last entry; here delayMax remain, 5 at size 24,
    // so the call that shows everything counts as one step. The second call neither shortens nor
    // restarts the wait.
    EXPECT_EQ(rest.size(), static_cast<std::size_t>(b.getDelayMax()));
    EXPECT_EQ(rest.back(), TextWrite::PROCESS_OUTPUT_END);

    b.textAllWrite();  // idle: nothing
    EXPECT_FALSE(b.isStart());
    b.clearText();
    EXPECT_EQ(shown->text(), "");
}
