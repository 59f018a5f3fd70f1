/*
 * Checks how markup becomes styled runs, how sprite tags are split out of plain input text, and
 * how colour strings are read. The parser tests are tables: each row's markup goes through
 * ParseRichText, and both the result and the hand-built expected runs are flattened by Describe
 * into one string, so a mismatch prints readably. The sprite tag table flattens its pieces in the
 * same way, while the colour table compares channel by channel within a small tolerance. Rows
 * share no state, so they can be added or reordered freely.
 */
#include "platform/ui/RichTextParser.h"

#include "platform/ui/HtmlColor.h"
#include "platform/ui/SpriteTags.h"
#include "platform/ui/Utf8Text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Platform::UI;
using Platform::Scene::Color;

namespace {

// The index -1 stands for "not a sprite"; Describe leaves it out of text runs, so it plays no part
// in their comparison.
TextRun Plain(std::string text, std::optional<Color> color = std::nullopt, bool bold = false) {
    return {TextRun::RunKind::Text, std::move(text), color, bold, -1};
}
TextRun Bold(std::string text, std::optional<Color> color = std::nullopt) {
    return Plain(std::move(text), color, true);
}
TextRun Sprite(int index, std::optional<Color> color = std::nullopt, bool bold = false) {
    return {TextRun::RunKind::Sprite, {}, color, bold, index};
}

const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};
const Color Yellow{1, 1, 0, 1};

// Colours go through std::to_string, which prints six decimals, so two runs match when their
// channels agree to that precision: an alpha of 128/255 prints as 0.501961. An absent colour
// prints nothing, which keeps it distinct from an explicit white.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) {
        text += "[";
        text += run.Kind == TextRun::RunKind::Sprite ? "sprite " + std::to_string(run.Sprite)
                                                     : "'" + run.Text + "'";
        if (run.Color) {
            text += " rgba(" + std::to_string(run.Color->r) + "," + std::to_string(run.Color->g) + "," +
                    std::to_string(run.Color->b) + "," + std::to_string(run.Color->a) + ")";
        }
        text += run.Bold ? " bold]" : "]";
    }
    return text;
}

struct ParseCase {
    const char* Text;
    std::vector<TextRun> Expected;
};

} // namespace

TEST(RichTextParserTest, TagsBecomeStyledRuns) {
    // A closing colour tag restores the enclosing colour, an unclosed tag styles the text to its
    // end, and neighbours of equal style merge, so two bold runs "a" and "b" come back as one
    // "ab". In the eight-digit form the last byte is alpha: 80 hex is 128, hence 128/255.
    const ParseCase cases[] = {
        {"", {}},
        {"plain text", {Plain("plain text")}},
        {"<color=red>R</color>n", {Plain("R", Red), Plain("n")}},
        {"<COLOR=\"Blue\">b</Color>", {Plain("b", Blue)}},
        {"<color=#FF0000>x", {Plain("x", Red)}},
        {"<color=#00ff0080>x", {Plain("x", Color(0, 1, 0, 128.0f / 255.0f))}},
        {"<color=#ff0>x", {Plain("x", Yellow)}},
        {"<color=red>r<color=blue>b</color>r</color>", {Plain("r", Red), Plain("b", Blue), Plain("r", Red)}},
        {"<b>bold</b> plain", {Bold("bold"), Plain(" plain")}},
        {"<b><color=yellow>y</color></b>", {Bold("y", Yellow)}},
        {"<b>never closed", {Bold("never closed")}},
        {"a<sprite=3>b", {Plain("a"), Sprite(3), Plain("b")}},
        {"<color=red><sprite=12></color>", {Sprite(12, Red)}},
        {"<b>a</b><b>b</b>", {Bold("ab")}},
        {"Привет, <b>мир</b>", {Plain("Привет, "), Bold("мир")}},
    };
    for (const ParseCase& test : cases) {
        EXPECT_EQ(Describe(ParseRichText(test.Text)), Describe(test.Expected)) << test.Text;
    }
}

TEST(RichTextParserTest, BadOrUnknownTagsAreShownAsText) {
    // A refused tag stays in the text letter for letter and joins the run around it, so three bad
    // sprite tags in a row give a single plain run. A stray opening bracket does not spoil a valid
    // tag right after it, and a closing tag with nothing open is text too.
    const ParseCase cases[] = {
        {"<color=nosuch>x", {Plain("<color=nosuch>x")}},
        {"<color=#12345>x", {Plain("<color=#12345>x")}},
        {"<color=>x", {Plain("<color=>x")}},
        {"<i>x</i>", {Plain("<i>x</i>")}},
        {"a < b", {Plain("a < b")}},
        {"a <b", {Plain("a <b")}},
        {"</b>x</color>", {Plain("</b>x</color>")}},
        {"<sprite=-1><sprite=x><sprite=>", {Plain("<sprite=-1><sprite=x><sprite=>")}},
        {"<<b>x", {Plain("<"), Bold("x")}},
        {"<>", {Plain("<>")}},
        {"<color=red>tail <", {Plain("tail <", Red)}},
    };
    for (const ParseCase& test : cases) {
        EXPECT_EQ(Describe(ParseRichText(test.Text)), Describe(test.Expected)) << test.Text;
    }
}

// An input field's text: only the exact "<sprite=N>" a smile button writes is a sprite.
TEST(SpriteTagsTest, SplitsTextAtExactSpriteTagsOnly) {
    struct Case {
        std::string Text;
        std::string Expected; // pieces as "text" or #N, joined by '|'
    };
    // Unlike the rich text parser, which takes tag names in any case, this split is
    // case-sensitive, and a five-digit number is refused.
    const Case cases[] = {
        {"", ""},
        {"привет", "привет"},
        {"hi <sprite=3>", "hi |#3"},
        {"<sprite=3><sprite=17>!", "#3|#17|!"},
        {"<sprite=> <sprite=a> <sprite=12345> <Sprite=1> <b>x</b> <sprite=2",
         "<sprite=> <sprite=a> <sprite=12345> <Sprite=1> <b>x</b> <sprite=2"},
        {"<<sprite=0>>", "<|#0|>"},
    };
    for (const Case& test : cases) {
        std::string described;
        for (const SpriteTagPiece& piece : SplitSpriteTags(test.Text)) {
            // A negative Sprite marks a text piece. The bar is added once something has been
            // written, so an unwanted empty piece after that point would show up as a stray bar.
            described += (described.empty() ? "" : "|") +
                         (piece.Sprite >= 0 ? "#" + std::to_string(piece.Sprite) : std::string(piece.Text));
        }
        EXPECT_EQ(described, test.Expected) << test.Text;
    }
    // Positions and lengths here count code points, not bytes: three Cyrillic letters and an
    // 11-character tag make 14. The result is the length of the tag that ends at the given
    // position, or 0 if none does.
    const std::u32string text = DecodeUtf8("мир<sprite=12>");
    EXPECT_EQ(SpriteTagEndingAt(text, text.size()), 11u);
    EXPECT_EQ(SpriteTagEndingAt(text, text.size() - 1), 0u) << "not ending at the caret";
    EXPECT_EQ(SpriteTagEndingAt(DecodeUtf8("a>"), 2), 0u);
    EXPECT_EQ(SpriteTagEndingAt(DecodeUtf8("<sprite=x>"), 10), 0u);
}

TEST(HtmlColorTest, ReadsNamesInAnyCaseAndHexForms) {
    // Short hex forms double each digit, so the final 8 of "#f008" becomes 88 hex, which is 136.
    // Note that "green" is the half-bright 128 and "lime" the full one.
    const struct {
        const char* Text;
        Color Expected;
    } cases[] = {
        {"red", {1, 0, 0, 1}},
        {"green", {0, 128.0f / 255, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 165.0f / 255, 0, 1}},
        {"grey", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
        {"Gray", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
        {"CYAN", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"purple", {128.0f / 255, 0, 128.0f / 255, 1}},
        {"brown", {165.0f / 255, 42.0f / 255, 42.0f / 255, 1}},
        {"aliceblue", {240.0f / 255, 248.0f / 255, 1, 1}},
        {"yellowgreen", {154.0f / 255, 205.0f / 255, 50.0f / 255, 1}},
        {"#935400", {147.0f / 255, 84.0f / 255, 0, 1}},
        {"#CCC3A9", {204.0f / 255, 195.0f / 255, 169.0f / 255, 1}},
        {"#0000ff80", {0, 0, 1, 128.0f / 255}},
        {"#f00", {1, 0, 0, 1}},
        {"#f008", {1, 0, 0, 136.0f / 255}},
    };
    for (const auto& test : cases) {
        const std::optional<Color> color = ParseHtmlColor(test.Text);
        // This has to be an ASSERT, because the loop below dereferences the optional.
        ASSERT_TRUE(color.has_value()) << test.Text;
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR((*color)[channel], test.Expected[channel], 1e-6f)
                << test.Text << " channel " << channel;
        }
    }
}

TEST(HtmlColorTest, RefusesAnythingElse) {
    // The whole string must match: "reddish" only begins with a name, and a leading space is not
    // trimmed. Hex needs 3, 4, 6 or 8 digits, so 2, 5 and 7 are refused, as are six characters
    // that are not hex digits.
    for (const char* text :
         {"", "#", "#12", "#12345", "#1234567", "#GGGGGG", "reddish", "re d", " red", "#ff000"}) {
        EXPECT_FALSE(ParseHtmlColor(text).has_value()) << text;
    }
}
