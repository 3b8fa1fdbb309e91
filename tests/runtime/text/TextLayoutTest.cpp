// Layout of text fields: measured sizes, lines, wrapping with line-start rules and
// alignment, measured with the package's rounded gothic.

#include "TextTestSupport.h"
#include "runtime/Stage.h"

using namespace rt;
using texttest::TextTest;

namespace {

class TextFieldLayout : public TextTest {};

double widthOf(const std::string& s, double size = 24) {
    TextFormat f;
    f.size = size;
    return Fonts::measure(s, f).width;
}

}  // namespace

TEST_F(TextFieldLayout, MeasuresTheLaidOutText) {
    auto f = field(24);
    f->setText("あい");
    const double two = f->textWidth();
    f->setText("あいう");
    EXPECT_GT(f->textWidth(), two);
    EXPECT_EQ(f->textWidth(), widthOf("あいう"));

    f->setText("あ\rあ");
    const double twoLines = f->textHeight();
    f->setText("あ\rあ\rあ");
    EXPECT_GT(f->textHeight(), twoLines);
    EXPECT_EQ(f->numLines(), 3);
    EXPECT_DOUBLE_EQ(f->textHeight(), 3 * twoLines / 2);

    // The widest line sets the width; leading adds to every line.
    f->setText("あ\rあいうえ\rあい");
    EXPECT_EQ(f->textWidth(), widthOf("あいうえ"));
    TextFormat spaced = f->defaultFormat();
    spaced.leading = 10;
    f->setDefaultFormat(spaced);
    EXPECT_DOUBLE_EQ(f->textHeight(), 3 * (twoLines / 2 + 10));

    // A bigger size is wider; a fractional size lies between its neighbours.
    f->setHtmlText(R"(<font size="48">あい</font>)");
    EXPECT_GT(f->textWidth(), 1.9 * two);
    f->setHtmlText(R"(<font size="24.5">abc</font>)");
    EXPECT_GT(f->textWidth(), widthOf("abc", 24));
    EXPECT_LT(f->textWidth(), widthOf("abc", 25));
}

TEST_F(TextFieldLayout, EmptyTextAndTrailingBreaks) {
    auto f = field(24);
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_EQ(f->textWidth(), 0);
    EXPECT_EQ(f->textHeight(), 0);
    f->setText("あ\r");
    EXPECT_EQ(f->numLines(), 2);
    f->setText("\r\r");
    EXPECT_EQ(f->numLines(), 3);
    EXPECT_GT(f->textHeight(), 0);
    EXPECT_EQ(f->textWidth(), 0);
}

// The typewriter's hidden twin counts how many probe lines fit in the window.
TEST_F(TextFieldLayout, ProbeLinesFitTheFieldHeight) {
    auto twin = field(28, 560, 130);
    twin->setText("あ");
    const double lineHeight = twin->textHeight();
    int lines = 1;
    for (;;) {
        twin->appendText("\rあ");
        if (twin->textHeight() > twin->fieldHeight()) break;
        ++lines;
    }
    EXPECT_EQ(lines, static_cast<int>(130 / lineHeight));
}

TEST_F(TextFieldLayout, WrapsCharacterByCharacterKeepingClosingMarksOffTheLineStart) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"あいうえおかきくけこさし", {"あいうえお", "かきくけこ", "さし"}},
        {"あいうえお。かき", {"あいうえ", "お。かき"}},  // 。 may not begin a line
        {"あいうえ」。かき", {"あいう", "え」。かき"}},  // nor may 」, so え comes down too
        {"あいうえおーかき", {"あいうえ", "おーかき"}},
        {"。。。。。。。", {"。。。。。", "。。"}},  // nothing left to move: break where it overflows
        {"あいうえお、\rかき", {"あいうえ", "お、", "かき"}},
        {"ab cd ef gh ij kl", {"ab cd ef g", "h ij kl"}},
    };
    auto f = field(24, widthOf("あいうえお") + 0.5, 300);
    f->setWordWrap(true);
    for (const Case& c : cases) {
        f->setText(c.text);
        EXPECT_EQ(lines(*f), c.lines) << c.text;
        EXPECT_LE(f->textWidth(), f->fieldWidth()) << c.text;
    }

    // Without word wrap only the explicit breaks count.
    f->setWordWrap(false);
    f->setText("あいうえおかきくけこ\rさ");
    EXPECT_EQ(lines(*f), (std::vector<std::string>{"あいうえおかきくけこ", "さ"}));
    EXPECT_GT(f->textWidth(), f->fieldWidth());

    // Runs of several formats wrap as one line, measured together.
    f->setWordWrap(true);
    f->setHtmlText(R"(あい<font color="#ff0000">うえお</font><b>かき</b>)");
    EXPECT_EQ(lines(*f), (std::vector<std::string>{"あいうえお", "かき"}));
    EXPECT_EQ(f->layout().lines.at(0).runs.size(), 2u);
}

TEST_F(TextFieldLayout, AlignsLinesWithinTheFieldWidth) {
    auto f = field(24, 300, 100);
    const double w = widthOf("あい");
    struct Case {
        const char* align;
        double x;
    };
    const Case cases[] = {{"left", 0}, {"center", (300 - w) / 2}, {"right", 300 - w}};
    for (const Case& c : cases) {
        f->setHtmlText(std::string("<p align=\"") + c.align + "\">あい</p><p>う</p>");
        EXPECT_DOUBLE_EQ(f->layout().lines.at(0).runs.at(0).x, c.x) << c.align;
        EXPECT_EQ(f->layout().lines.at(1).runs.at(0).x, 0) << c.align;
    }
    // Baselines step down line by line.
    f->setText("あ\rい");
    const auto& lines = f->layout().lines;
    EXPECT_EQ(lines[0].runs[0].baseline, lines[0].ascent);
    EXPECT_EQ(lines[1].runs[0].baseline, lines[0].height + lines[1].ascent);
}

TEST_F(TextFieldLayout, MeasuresTheSameWhereverTheFieldIs) {
    auto loose = field(24);
    auto held = field(24);
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Container>();
    stage->addChild(parent);
    parent->addChild(held);
    parent->setScale(3);
    ASSERT_TRUE(held->onStage());
    for (const char* html : {"あいう", R"(<font size="40">大きく</font><br>小さく)"}) {
        loose->setHtmlText(html);
        held->setHtmlText(html);
        EXPECT_EQ(held->textWidth(), loose->textWidth()) << html;
        EXPECT_EQ(held->textHeight(), loose->textHeight()) << html;
    }
}

TEST_F(TextFieldLayout, LengthCountsSixteenBitUnits) {
    auto f = field();
    f->setText("a😀あ\rb");
    EXPECT_EQ(f->length(), 6);  // the emoji is a surrogate pair, the break one unit
    f->setHtmlText("&lt;&#x1F600;");
    EXPECT_EQ(f->length(), 3);
}

TEST_F(TextFieldLayout, ChangesBumpTheContentVersion) {
    auto f = field();
    std::uint64_t v = f->contentVersion();
    auto bumped = [&] {
        const bool moved = f->contentVersion() != v;
        v = f->contentVersion();
        return moved;
    };
    f->setText("あ");
    EXPECT_TRUE(bumped());
    f->setHtmlText("<b>あ</b>");
    EXPECT_TRUE(bumped());
    f->appendText("い");
    EXPECT_TRUE(bumped());
    f->setFieldSize(10, 10);
    EXPECT_TRUE(bumped());
    f->setWordWrap(true);
    EXPECT_TRUE(bumped());
    const double before = f->textWidth();
    TextFormat big = f->defaultFormat();
    big.size = 48;
    f->setDefaultFormat(big);
    EXPECT_TRUE(bumped());
    EXPECT_GT(f->textWidth(), before);  // the layout follows
    f->setFieldSize(10, 10);
    EXPECT_FALSE(bumped());
}
