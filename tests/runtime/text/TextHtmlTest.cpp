// The mark-up of text fields: what the typewriter relies on, entities, attribute
// forms, malformed input and the stability of the written form.

#include <random>
#include <regex>

#include "TextTestSupport.h"

using namespace rt;
using texttest::TextTest;

namespace {

// The cases put mark-up or plain text into a field and read it back as text(), as htmlText() or as
// laid-out runs. Whatever the mark-up leaves unsaid comes from the field's default format, which
// is why size 24, black and _ゴシック recur in the expected values.
class TextHtml : public TextTest {};

// Both lookups use at(), so a missing line or run throws and fails the test instead of reading out
// of bounds. The reference points into the field's layout, so read it before changing the field.
const TextRun& runAt(const TextField& f, std::size_t line, std::size_t run) {
    return f.layout().lines.at(line).runs.at(run);
}

}  // namespace

// The typewriter captures the mark-up around a probe character, rewrites its SIZE
// attributes and renders lines as tagStart + lines joined by <br> + tagEnd.
TEST_F(TextHtml, TypewriterProbeSplitsAroundTheCharacterAndTheSizeRewriteParses) {
    auto window = field(28, 560, 200);
    window->setText("前の文");
    // The probe below overwrites the window, so its content is saved as mark-up and must come back
    // unchanged, text and written form alike.
    const std::string kept = window->htmlText();

    window->setHtmlText("あ");
    const std::string html = window->htmlText();
    EXPECT_EQ(html, R"(<P ALIGN="LEFT"><FONT FACE="_ゴシック" SIZE="28" COLOR="#000000">あ</FONT></P>)");
    // Searching for the plain text works because あ needs no escaping and occurs nowhere in the
    // tags before it. What precedes it is tagStart, what follows it tagEnd.
    const std::size_t at = html.find(window->text());
    ASSERT_NE(at, std::string::npos);
    std::string tagStart = html.substr(0, at);
    const std::string tagEnd = html.substr(at + window->text().size());
    EXPECT_EQ(tagEnd, "</FONT></P>");

    window->setHtmlText(kept);
    EXPECT_EQ(window->text(), "前の文");
    EXPECT_EQ(window->htmlText(), kept);

    // The pattern takes whole numbers only: SIZE="28" becomes SIZE="38", while a fractional
    // SIZE="31.5" would not match and would stay.
    tagStart = std::regex_replace(tagStart, std::regex(R"(SIZE="[0-9]+")"), R"(SIZE="38")");
    // The <br> falls inside the outer P and FONT and closes neither, so the second line still has
    // size 38.
    window->setHtmlText(tagStart + "い<br>" + R"(<FONT COLOR="#F3E88B">う</FONT>え)" + tagEnd);
    EXPECT_EQ(window->text(), "い\rうえ");
    ASSERT_EQ(window->numLines(), 2);
    EXPECT_EQ(runAt(*window, 0, 0).format.size, 38);
    EXPECT_EQ(runAt(*window, 1, 0).utf8, "う");
    EXPECT_EQ(runAt(*window, 1, 0).format.color, Color::rgb(0xF3E88B));
    EXPECT_EQ(runAt(*window, 1, 0).format.size, 38);  // inherited from the outer FONT
    // The inner FONT has closed before え, so it returns to the outer black and forms a run of its
    // own.
    EXPECT_EQ(runAt(*window, 1, 1).format.color, Color::rgb(0x000000));

    // The twin measures exactly what the window shows.
    auto twin = field(28, 560, 200);
    twin->setHtmlText(window->htmlText());
    EXPECT_EQ(twin->textWidth(), window->textWidth());
    EXPECT_EQ(twin->textHeight(), window->textHeight());
}

TEST_F(TextHtml, PlainTextIsTakenLiterallyAndEscapedInTheMarkup) {
    auto f = field();
    f->setText("a<b>&amp; \"q\"");
    EXPECT_EQ(f->text(), "a<b>&amp; \"q\"");
    // The ampersand of a typed &amp; is escaped itself, giving &amp;amp;, so that one decoding
    // returns the typed text. Quotes stay as they are outside attributes.
    EXPECT_NE(f->htmlText().find("a&lt;b&gt;&amp;amp; \"q\""), std::string::npos) << f->htmlText();
    auto copy = field();
    copy->setHtmlText(f->htmlText());
    EXPECT_EQ(copy->text(), f->text());

    f->setText("1\r\n2\n3\r4");
    // CR LF counts as one break, not two, and each kind of line end is stored as a single \r.
    // Appended text is normalised the same way.
    EXPECT_EQ(f->text(), "1\r2\r3\r4");
    EXPECT_EQ(f->numLines(), 4);
    f->appendText("\n5");
    EXPECT_EQ(f->text(), "1\r2\r3\r4\r5");
}

TEST_F(TextHtml, MarkupReadsToText) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Zero, a surrogate, a number beyond Unicode, an unknown name and a missing semicolon all
    // leave a reference as typed. Paragraph ends separate, so the last adds no break, but an empty
    // paragraph between two others keeps its line. In <<b>> the first < starts no tag and stays,
    // <b> is consumed, and the last > stays. An unclosed quote swallows the > after it, so that
    // opening tag shows as text.
    const Case cases[] = {
        // entities
        {"&lt;b&gt; &amp; &quot;x&quot;", "<b> & \"x\""},
        {"&#12354;&#x3044;&#X3046;", "あいう"},
        {"&#0;&#xD800;&#99999999;&bogus;&amp", "&#0;&#xD800;&#99999999;&bogus;&amp"},
        {"a & b &", "a & b &"},
        // breaks
        {"a<br>b<BR/>c<Br />d", "a\rb\rc\rd"},
        {"a\nb\r\nc\rd", "a\rb\rc\rd"},
        {"a&#xa;b&#13;c&#10;", "a\rb\rc\r"},  // references to line ends break as the characters do
        {"<p>a</p><p>b</p>", "a\rb"},
        {"<P>a</P><P></P><P>b</P>", "a\r\rb"},
        {"<P></P><P>b</P>", "\rb"},
        {"a<p>b", "a\rb"},
        // tags that show nothing
        {"<unknown attr=1>y</unknown>", "y"},
        {"<i>it</i><u>u</u><textformat leading='2'>t</textformat>", "itut"},
        {"</font></b>x</p>", "x"},
        {"<font color='#ff0000'>open", "open"},
        {"<b><font size='30'>x</b>y</font>", "xy"},
        // malformed: shown as text
        {"<", "<"},
        {"a<b", "a<b"},
        {"a < b > c", "a < b > c"},
        {"<3 hearts>", "<3 hearts>"},
        {"<<b>>", "<>"},
        {"<font color=\"#ff0000>x</font>", "<font color=\"#ff0000>x"},
        {"<font color=>x", "x"},
        {"<font \"x\">y", "<font \"x\">y"},
        {"<>", "<>"},
        {"</>", "</>"},
        {"", ""},
    };
    auto f = field();
    for (const Case& c : cases) {
        f->setHtmlText(c.html);
        EXPECT_EQ(f->text(), c.text) << "mark-up: " << c.html;
    }
}

TEST_F(TextHtml, FontAttributesInAnyFormNestAndClose) {
    struct Case {
        const char* html;
        Color color;
        double size;
        const char* face;
        bool bold;
    };
    // A signed size is relative to the format around it: 24 + 6 gives 30 and 24 - 4 gives 20.
    // Values that cannot be read, and an empty face, leave the inherited ones in place, and
    // entities in attributes are decoded.
    const Case cases[] = {
        {R"(<font color="#FF0000">x</font>)", Color::rgb(0xFF0000), 24, "_ゴシック", false},
        {R"(<FONT COLOR='#00ff00' SIZE='30' FACE='Klee'>x</FONT>)", Color::rgb(0x00FF00), 30, "Klee", false},
        {R"(<Font Color=#0000ff Size=40 Face=Klee>x</Font>)", Color::rgb(0x0000FF), 40, "Klee", false},
        {R"(<font size="+6">x</font>)", Color::rgb(0), 30, "_ゴシック", false},
        {R"(<font size="-4">x</font>)", Color::rgb(0), 20, "_ゴシック", false},
        {R"(<font size="big" color="#zzzzzz" face="">x</font>)", Color::rgb(0), 24, "_ゴシック", false},
        {R"(<b>x</b>)", Color::rgb(0), 24, "_ゴシック", true},
        {R"(<font color="#123456"><font size="40"><b>x</b></font></font>)", Color::rgb(0x123456), 40, "_ゴシック",
         true},
        {R"(<font face="A &amp; B">x</font>)", Color::rgb(0), 24, "A & B", false},
    };
    // One field serves all rows, so each setHtmlText has to start from the default format again:
    // the last row expects no bold right after a bold one.
    auto f = field(24);
    for (const Case& c : cases) {
        f->setHtmlText(c.html);
        ASSERT_EQ(f->numLines(), 1) << c.html;
        const TextFormat& got = runAt(*f, 0, 0).format;
        EXPECT_EQ(got.color, c.color) << c.html;
        EXPECT_EQ(got.size, c.size) << c.html;
        EXPECT_EQ(got.font, c.face) << c.html;
        EXPECT_EQ(got.bold, c.bold) << c.html;
    }

    // A closed FONT gives back the format outside it.
    f->setHtmlText(R"(<font color="#ff0000">r<font size="40">big</font>r</font>plain)");
    const auto& runs = f->layout().lines.at(0).runs;
    // The runs are r, big, r and plain. Closing the inner FONT restores 24 but keeps red; only
    // closing the outer one restores black.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].format.size, 40);
    EXPECT_EQ(runs[2].format.size, 24);
    EXPECT_EQ(runs[2].format.color, Color::rgb(0xFF0000));
    EXPECT_EQ(runs[3].format.color, Color::rgb(0x000000));
}

TEST_F(TextHtml, WrittenFormRoundTripsFormatsAlignmentAndEmptyLines) {
    auto f = field(24);
    // This lays out as five lines: the centred 大<太>, an empty right-aligned one at size 40, 題, and
    // two empty ones from the breaks.
    f->setHtmlText(R"(<p align="center"><font size="40" color="#ff8800">大</font><b>&lt;太&gt;</b></p>)"
                   R"(<p align="right"><font size="40"></font></p>)"
                   R"(<font face="Klee" size="31.5">題</font><br><br>)");
    const std::string html = f->htmlText();
    EXPECT_NE(html.find(R"(<P ALIGN="CENTER"><FONT FACE="_ゴシック" SIZE="40" COLOR="#FF8800">大</FONT>)"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<B>&lt;太&gt;</B>"), std::string::npos) << html;
    EXPECT_NE(html.find(R"(SIZE="31.5")"), std::string::npos) << html;

    auto copy = field(24);
    copy->setHtmlText(html);
    EXPECT_EQ(copy->htmlText(), html);
    EXPECT_EQ(copy->text(), f->text());
    // The loop indexes both layouts without bounds checks, so the line counts must agree first;
    // the run counts are asserted below for the same reason.
    ASSERT_EQ(copy->numLines(), f->numLines());
    for (int i = 0; i < f->numLines(); ++i) {
        const TextLine& a = f->layout().lines[static_cast<std::size_t>(i)];
        const TextLine& b = copy->layout().lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.height, b.height) << "line " << i;  // empty lines keep their size
        ASSERT_EQ(a.runs.size(), b.runs.size()) << "line " << i;
        for (std::size_t r = 0; r < a.runs.size(); ++r) {
            EXPECT_EQ(a.runs[r].format, b.runs[r].format) << "line " << i;
            EXPECT_EQ(a.runs[r].x, b.runs[r].x) << "line " << i;
        }
    }
    // The empty right-aligned line of size 40 is as tall as its text would be.
    EXPECT_GT(f->layout().lines.at(1).height, f->layout().lines.at(3).height);

    // Even empty text writes a full paragraph, and in the default format: nothing of the earlier
    // sizes, faces or alignment remains.
    f->setText("");
    EXPECT_EQ(f->htmlText(), R"(<P ALIGN="LEFT"><FONT FACE="_ゴシック" SIZE="24" COLOR="#000000"></FONT></P>)");
    copy->setHtmlText(f->htmlText());
    EXPECT_EQ(copy->text(), "");
}

// Random mark-up, glued from pieces the way game code and data glue it, never breaks
// the field, and its written form reads back to itself.
TEST_F(TextHtml, FuzzedMarkupNeverBreaksAndItsWrittenFormIsStable) {
    // The pieces include half tags, loose quotes and broken UTF-8: a stray \xff and a three-byte
    // character cut after two. Glued together they can also form valid tags, such as "<font", " ",
    // "size=", "x", ">".
    static constexpr const char* kPieces[] = {
        "<",
        ">",
        "/",
        "=",
        "\"",
        "'",
        "&",
        ";",
        "#",
        "&lt;",
        "&#12354;",
        "&#x",
        "<font",
        "</font>",
        "<FONT SIZE=\"40\">",
        "<font color='#ff0000'>",
        "color=",
        "size=",
        "face=",
        "<b>",
        "</b>",
        "<br>",
        "<br/>",
        "<p>",
        "</p>",
        "<p align=center>",
        "\n",
        "\r",
        "あ",
        "。",
        "😀",
        "x",
        " ",
        "\t",
        "\xff",
        "\xe3\x81",
    };
    // With a fixed seed, and plain remainders instead of a library distribution, the standard
    // generator gives the same rounds on every platform, so a failure can be repeated.
    std::mt19937 rng(20240611);
    auto f = field(24, 200, 100);
    f->setWordWrap(true);
    auto copy = field(24, 200, 100);
    for (int round = 0; round < 3000; ++round) {
        std::string html;
        // Between 0 and 23 pieces, so empty mark-up comes up too.
        const int n = static_cast<int>(rng() % 24);
        for (int i = 0; i < n; ++i) html += kPieces[rng() % std::size(kPieces)];
        f->setHtmlText(html);
        (void)f->layout();
        // The random input is not compared with the written form, because writing normalises it.
        // What must hold is that reading the written form and writing it again changes nothing.
        const std::string written = f->htmlText();
        copy->setHtmlText(written);
        ASSERT_EQ(copy->text(), f->text()) << "mark-up: " << html;
        ASSERT_EQ(copy->htmlText(), written) << "mark-up: " << html;
        ASSERT_GE(f->numLines(), 1);
    }
}
