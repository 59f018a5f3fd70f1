/*
 * Checks how battle log entries become label text and how HTML colour names become hex codes. The
 * tests go from the outside in: first the whole log text, then the conversion of colour tags
 * within a string, then colour parsing and hex formatting by themselves. The functions are called
 * without an object, and each test compares returned values only.
 */
#include "battle/BattleLog.h"

#include "battle/HtmlColor.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using TuvraClient::Battle::BattleLog;
using TuvraClient::Battle::HtmlColor;

// The third entry has a stamp and no text, yet it keeps the separating space and the empty line.
// The unknown colour in the second passes through unchanged, and an empty log gives an empty
// string.
TEST(BattleLogTest, EntriesBecomeStampSpaceConvertedTextAndAnEmptyLine) {
    const BattleLog::Entries entries{{"12:01", "<color=red>Alfred</color> бьёт Redbeard в голову"},
                                     {"12:02", "Redbeard <color=bogus>блок</color>"},
                                     {"12:03"}};
    EXPECT_EQ(BattleLog::Text(entries), "12:01 <color=#FF0000>Alfred</color> бьёт Redbeard в голову\n\n"
                                        "12:02 Redbeard <color=bogus>блок</color>\n\n"
                                        "12:03 \n\n");
    EXPECT_EQ(BattleLog::Text({}), "");
}

struct TagCase {
    const char* Text;
    const char* Expected;
};

class ColorTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(ColorTagTest, OnlyHtmlColorNamesInsideColorTagsChange) {
    EXPECT_EQ(BattleLog::ConvertColorTags(GetParam().Text), GetParam().Expected);
}

// Names match in any letter case, so Gray becomes #808080, but the tag itself must be exact: the
// space before the bracket in the last case leaves it untouched.
INSTANTIATE_TEST_SUITE_P(
    Tags, ColorTagTest,
    ::testing::Values(TagCase{"<color=red>a</color> <color=red>b</color>",
                              "<color=#FF0000>a</color> <color=#FF0000>b</color>"},
                      TagCase{"<color=white>x</color><color=Gray>y</color>",
                              "<color=#FFFFFF>x</color><color=#808080>y</color>"},
                      // A name that is no colour, a tag already in hex, a name outside a tag.
                      TagCase{"<color=nope>x</color>", "<color=nope>x</color>"},
                      TagCase{"<color=#00FF00>x</color>", "<color=#00FF00>x</color>"},
                      TagCase{"red <b>red</b> color=red", "red <b>red</b> color=red"},
                      TagCase{"<color=red >x</color>", "<color=red >x</color>"}));

// Color carries an alpha value, which does not appear in the result: red at 0.3 alpha still gives
// "#FF0000".
struct HexCase {
    Platform::Scene::Color Color;
    const char* Expected;
};

class RgbHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(RgbHexTest, ChannelsAreClampedScaledAndTruncated) {
    EXPECT_EQ(HtmlColor::ToRGBHex(GetParam().Color), GetParam().Expected);
}

// Channels are multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 7F, 0.999 gives
// 254.7 and so FE, 0.004 gives 1.02 and so 01. Values of -0.2 and 1.7 are first clamped to 0 and
// 1. A channel of 10 is padded to "0A".
INSTANTIATE_TEST_SUITE_P(Colors, RgbHexTest,
                         ::testing::Values(HexCase{{1.0f, 0.0f, 0.0f, 0.3f}, "#FF0000"},
                                           HexCase{{0.5f, 0.999f, 0.004f, 1.0f}, "#7FFE01"},
                                           HexCase{{-0.2f, 1.7f, 0.0f, 1.0f}, "#00FF00"},
                                           HexCase{{0.0f, 10.0f / 255.0f, 171.0f / 255.0f, 1.0f},
                                                   "#000AAB"}));

// A parsed channel is stored as a fraction and cut again on output, so a value landing slightly
// low would lose one: the A5 in orange would turn into A4. The two arrays are matched by index and
// must stay the same length.
TEST(HtmlColorTest, NamesParseWhateverTheirCaseAndKeepTheirExactBytes) {
    const char* names[] = {"gray", "GREY", "Orange", "navy", "silver", "lightblue"};
    const char* hex[] = {"#808080", "#808080", "#FFA500", "#000080", "#C0C0C0", "#ADD8E6"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const auto color = HtmlColor::Parse(names[i]);
        // Stops the test before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(color.has_value()) << names[i];
        EXPECT_EQ(HtmlColor::ToRGBHex(*color), hex[i]) << names[i];
    }
    EXPECT_FALSE(HtmlColor::Parse("").has_value());
    EXPECT_FALSE(HtmlColor::Parse("redd").has_value());
}

} // namespace
