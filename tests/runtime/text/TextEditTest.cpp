// Editable fields as the save-transfer popup uses them: a key and an id, typed or pasted.

#include "TextTestSupport.h"
#include "runtime/Stage.h"

using namespace rt;
using texttest::TextTest;

namespace {

class TextEdit : public TextTest {
protected:
    static TextFieldPtr input(int maxChars = 0, std::string restrict = {}) {
        auto f = field(24, 300, 40);
        f->setMultiline(false);
        f->setEditable(true);
        f->setMaxChars(maxChars);
        f->setRestrict(std::move(restrict));
        return f;
    }
};

}  // namespace

TEST_F(TextEdit, PasteAndTypingStopAtMaxCharsInSixteenBitUnits) {
    auto f = input(8);
    EXPECT_TRUE(f->takesFocus());
    f->onTextInput("ABCD-1234-XYZ");  // a paste longer than the field takes
    EXPECT_EQ(f->text(), "ABCD-123");
    f->onTextInput("9");
    EXPECT_EQ(f->text(), "ABCD-123");
    f->onBackspace();
    f->onTextInput("9");
    EXPECT_EQ(f->text(), "ABCD-129");

    // A character beyond the basic plane needs two units and does not squeeze in.
    auto g = input(3);
    g->onTextInput("ab😀");
    EXPECT_EQ(g->text(), "ab");
    g->setMaxChars(4);
    g->onTextInput("😀");
    EXPECT_EQ(g->text(), "ab😀");
    EXPECT_EQ(g->length(), 4);
    g->onBackspace();  // the whole character goes, not half of it
    EXPECT_EQ(g->text(), "ab");
    g->onBackspace();
    g->onBackspace();
    g->onBackspace();  // on an empty field: nothing happens
    EXPECT_EQ(g->text(), "");
}

TEST_F(TextEdit, RestrictAndLineBreaksFilterWhatComesIn) {
    struct Case {
        const char* restrict;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"", "Key 12-ab", "Key 12-ab"},
        {"0-9A-Z", "ab12CD-34", "12CD34"},
        {"0-9a-fA-F", "deadBEEF-xyz", "deadBEEF"},
        {"^-", "12-34", "1234"},
        {"a-z^x", "max", "ma"},
        {"0-9\\-", "1-2+3", "1-23"},
        {"ぁ-ん", "ひらがなカタカナ", "ひらがな"},
    };
    for (const Case& c : cases) {
        auto f = input(0, c.restrict);
        f->onTextInput(c.typed);
        EXPECT_EQ(f->text(), c.kept) << "restrict " << c.restrict;
    }

    auto single = input();
    single->onTextInput("ab\r\ncd\n");  // a pasted line with its line end
    EXPECT_EQ(single->text(), "abcd");
    auto multi = input();
    multi->setMultiline(true);
    multi->onTextInput("ab\r\ncd");
    EXPECT_EQ(multi->text(), "ab\rcd");
    multi->onBackspace();
    multi->onBackspace();
    multi->onBackspace();
    EXPECT_EQ(multi->text(), "ab");
}

TEST_F(TextEdit, OnlyEditableFieldsTakeInputAndTheCaretShowsWhileFocused) {
    auto f = field();
    f->setText("固定");
    EXPECT_FALSE(f->takesFocus());
    f->onTextInput("x");
    f->onBackspace();
    EXPECT_EQ(f->text(), "固定");

    auto e = input();
    e->onTextInput("ab");
    const double width = e->textWidth();
    const auto version = e->contentVersion();
    e->onFocus(true);
    EXPECT_NE(e->contentVersion(), version);
    const auto& runs = e->layout().lines.at(0).runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs.back().utf8, "|");
    EXPECT_DOUBLE_EQ(runs.back().x, runs.front().width);
    EXPECT_EQ(e->textWidth(), width);  // the caret is not text
    EXPECT_EQ(e->text(), "ab");
    e->onFocus(false);
    EXPECT_EQ(e->layout().lines.at(0).runs.size(), 1u);

    // An empty focused field still shows where typing goes.
    auto empty = input();
    empty->onFocus(true);
    ASSERT_EQ(empty->layout().lines.size(), 1u);
    EXPECT_EQ(empty->layout().lines[0].runs.at(0).utf8, "|");
}

// The save-transfer popup's two fields: a tap picks the field, typing and paste go to it.
TEST_F(TextEdit, TheStageRoutesTypingAndPasteToTheTappedField) {
    auto stage = std::make_shared<Stage>();
    auto key = input(8, "0-9A-Z");
    auto id = input(6, "0-9");
    id->setY(100);
    stage->addChild(key);
    stage->addChild(id);

    stage->pointerDown({10, 10});
    stage->paste("ab12CD34EF56");
    stage->pointerDown({10, 110});
    stage->textInput("12");
    stage->paste("3456789");
    stage->keyBackspace();
    EXPECT_EQ(key->text(), "12CD34EF");
    EXPECT_EQ(id->text(), "12345");

    // The caret follows the focus.
    auto hasCaret = [](const TextField& f) {
        const auto& lines = f.layout().lines;
        return !lines.empty() && !lines.back().runs.empty() && lines.back().runs.back().utf8 == "|";
    };
    EXPECT_TRUE(hasCaret(*id));
    EXPECT_FALSE(hasCaret(*key));
    stage->pointerDown({600, 600});  // a tap elsewhere ends the editing
    EXPECT_FALSE(hasCaret(*id));
    stage->textInput("9");
    EXPECT_EQ(id->text(), "12345");
}
