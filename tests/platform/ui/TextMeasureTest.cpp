/*
 * Checks how text is measured and broken into lines using real font metrics. Markup is parsed into
 * runs, TextLayout turns the runs into lines of pieces with advances from a FontCache, and Bounds
 * gives the overall size. The first group of tests calls the layout directly, often through
 * Measure; the second goes through a RichText component on the fixture's canvas, where changes of
 * text, size, wrapping or rectangle must show up in the next Bounds call. The missing-font test
 * builds its own cache, so its failure stays out of the shared one.
 */
#include "UiTestSupport.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>
#include <string>

using namespace Platform::UI;
using Platform::Scene::GameObject;

namespace {

constexpr float FontSize = 24.0f;

// A wrap width of 0 turns wrapping off, so only newlines start a new line.
TextBounds Measure(const std::string& text, float wrapWidth = 0.0f) {
    return TextLayout::Build(ParseRichText(text), FontSize, wrapWidth, FontCache::Shared()).Bounds();
}

class RichTextTest : public UiTests::UiFixture, public ::testing::Test {
protected:
    // The rectangle is 100 high, which the alignment test counts on, and its width is the wrap
    // width. The scene owns the object, so the returned reference stays usable for the whole test.
    RichText& Label(const std::string& text, float width) {
        GameObject& object = Place("Label", {0, 0, width, 100});
        RichText& label = object.AddComponent<RichText>();
        label.SetFontSize(FontSize);
        label.SetText(text);
        return label;
    }
};

// Single spaces and a single style matter here: the wrapping tests expect one piece per line and
// cut words at the next space. It must also stay long enough to wrap at a width of 500.
const std::string Sentence = "The quick brown fox jumps over the lazy dog and keeps running far away";

} // namespace

TEST(TextMeasureTest, LongerTextIsWiderAndOneLineHigh) {
    const TextBounds shorter = Measure("Hello");
    const TextBounds longer = Measure("Hello, world");
    const float lineHeight = FontCache::Shared().Metrics(FontStyle::Regular, FontSize).LineHeight;
    EXPECT_GT(shorter.Width, 0.0f);
    EXPECT_GT(longer.Width, shorter.Width);
    EXPECT_FLOAT_EQ(shorter.Height, lineHeight);
    EXPECT_FLOAT_EQ(longer.Height, lineHeight);
    // DejaVu Sans: a line is 2384 / 2048 em high.
    EXPECT_NEAR(lineHeight, FontSize * 2384.0f / 2048.0f, 1e-3f);
}

// From 12 to 36 is a factor of 3 in both directions. The tight tolerance leaves no room for
// rounding advances to whole pixels at each size.
TEST(TextMeasureTest, SizeScalesTheMeasuresLinearly) {
    const auto runs = ParseRichText("Scale me");
    const TextBounds small = TextLayout::Build(runs, 12.0f, 0.0f, FontCache::Shared()).Bounds();
    const TextBounds large = TextLayout::Build(runs, 36.0f, 0.0f, FontCache::Shared()).Bounds();
    EXPECT_NEAR(large.Width, small.Width * 3.0f, 1e-3f);
    EXPECT_NEAR(large.Height, small.Height * 3.0f, 1e-3f);
}

// The tags themselves take no width, so the difference comes from the bold advances alone.
TEST(TextMeasureTest, BoldIsWiderThanRegular) {
    EXPECT_GT(Measure("<b>Hello world</b>").Width, Measure("Hello world").Width);
}

TEST(TextMeasureTest, CyrillicHasRealGlyphs) {
    EXPECT_TRUE(FontCache::Shared().HasGlyph(U'Ж', FontStyle::Regular));
    EXPECT_TRUE(FontCache::Shared().HasGlyph(U'Ж', FontStyle::Bold));
    const TextBounds cyrillic = Measure("Привет, мир");
    EXPECT_GT(cyrillic.Width, 0.0f);
    // Not the missing-glyph box repeated: different letters measure differently.
    EXPECT_NE(FontCache::Shared().Advance(U'ш', FontStyle::Regular, FontSize),
              FontCache::Shared().Advance(U'г', FontStyle::Regular, FontSize));
}

TEST(TextMeasureTest, WrappingBreaksAtSpacesAndMakesTextTaller) {
    const TextBounds oneLine = Measure(Sentence);
    const auto layout = TextLayout::Build(ParseRichText(Sentence), FontSize, 200.0f, FontCache::Shared());
    ASSERT_GT(layout.Lines().size(), 2u);
    EXPECT_FLOAT_EQ(layout.Bounds().Height, layout.LineHeight() * static_cast<float>(layout.Lines().size()));
    EXPECT_GT(layout.Bounds().Height, oneLine.Height);
    EXPECT_LE(layout.Bounds().Width, 200.0f);
    std::string rejoined;
    for (const TextLine& line : layout.Lines()) {
        EXPECT_LE(line.Width, 200.0f);
        // One style gives one piece per line; the check must stop the test, since front() on an
        // empty vector is undefined.
        ASSERT_EQ(line.Pieces.size(), 1u);
        EXPECT_NE(line.Pieces.front().Text.front(), ' ') << "a wrapped line starts with the next word";
        rejoined += line.Pieces.front().Text;
    }
    // The lines are joined with nothing between them, so the space at a break has to be kept at
    // the end of the earlier line.
    EXPECT_EQ(rejoined, Sentence);
}

// Greedy wrapping: no line could also have taken the first word of the line after it.
TEST(TextMeasureTest, WrappedLinesAreFilledAsFarAsTheWidthAllows) {
    for (const float width : {200.0f, 320.0f, 500.0f}) {
        SCOPED_TRACE(width);
        const auto layout = TextLayout::Build(ParseRichText(Sentence), FontSize, width, FontCache::Shared());
        const auto& lines = layout.Lines();
        ASSERT_GT(lines.size(), 1u);
        // Writing i + 1 < size leaves out the last line, which has no successor to borrow a word
        // from.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            std::string text = lines[i].Pieces.front().Text;
            // The line still carries the space it broke at. Without this trim the joined text
            // below would hold two spaces and measure too wide, which could hide a line that was
            // broken too early.
            text.erase(text.find_last_not_of(' ') + 1);
            const std::string& next = lines[i + 1].Pieces.front().Text;
            // If the next line is a single word with no space, find returns npos and substr takes
            // the whole line.
            const std::string nextWord = next.substr(0, next.find(' '));
            EXPECT_GT(Measure(text + " " + nextWord).Width, width) << "line " << i << ": " << text;
        }
    }
}

// With no space to break at, the word is split between letters. No line may come out empty, so the
// word must not be pushed down past a blank first line.
TEST(TextMeasureTest, AWordWiderThanTheLineIsBrokenInside) {
    const auto layout =
        TextLayout::Build(ParseRichText("Supercalifragilistic"), FontSize, 60.0f, FontCache::Shared());
    EXPECT_GT(layout.Lines().size(), 2u);
    for (const TextLine& line : layout.Lines()) {
        EXPECT_LE(line.Width, 60.0f);
        EXPECT_FALSE(line.Pieces.empty());
    }
}

// Three lines of 27.9375 make 83.8125 in height, and the width is that of the widest line. Empty
// text has no height at all, not the height of one blank line.
TEST(TextMeasureTest, NewlinesBreakAndEmptyTextHasNoSize) {
    const float lineHeight = FontCache::Shared().Metrics(FontStyle::Regular, FontSize).LineHeight;
    EXPECT_FLOAT_EQ(Measure("one\ntwo\nthree").Height, 3.0f * lineHeight);
    EXPECT_FLOAT_EQ(Measure("one\ntwo\nthree").Width, Measure("three").Width);
    const TextBounds empty = Measure("");
    EXPECT_EQ(empty.Width, 0.0f);
    EXPECT_EQ(empty.Height, 0.0f);
}

TEST(TextMeasureTest, SpritesTakeOneEmAndStylesMakeSeparatePieces) {
    EXPECT_NEAR(Measure("ab<sprite=2>").Width - Measure("ab").Width, FontSize * TextLayout::SpriteWidthInEm,
                1e-3f);
    const auto layout = TextLayout::Build(ParseRichText("a<color=red>b</color><sprite=1>"), FontSize, 0.0f,
                                          FontCache::Shared());
    ASSERT_EQ(layout.Lines().size(), 1u);
    const auto& pieces = layout.Lines().front().Pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].Text, "b");
    // Run is the index into the runs given to Build: plain "a" is 0, red "b" is 1 and the sprite
    // is 2.
    EXPECT_EQ(pieces[1].Run, 1u);
    EXPECT_FLOAT_EQ(pieces[1].X, pieces[0].Width);
    EXPECT_TRUE(pieces[2].Text.empty());
    EXPECT_FLOAT_EQ(pieces[2].X + pieces[2].Width, layout.Bounds().Width);
}

TEST(TextMeasureTest, AMissingFontFileIsAClearError) {
    SceneTests::LogCapture log;
    // The cache is built outside the try block, so construction must not throw even with bad
    // paths; the error is due at the first use of a font.
    FontCache fonts(FontFiles{"/nonexistent/NoSuchFont.ttf", "/nonexistent/NoSuchFont-Bold.ttf"});
    try {
        fonts.Advance(U'a', FontStyle::Regular, FontSize);
        FAIL() << "no FontError";
    } catch (const FontError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
    }
    // The next use fails the same way, and the problem is logged once.
    EXPECT_THROW(TextLayout::Build(ParseRichText("x"), FontSize, 0.0f, fonts), FontError);
    EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1u);
}

// Nothing asks for a new layout explicitly: Bounds has to notice the changed rectangle itself.
// With wrapping off, even a width of 100 gives the same height as the 2000-wide layout.
TEST_F(RichTextTest, WrapsAtTheWidthOfItsRectAndFollowsItsChanges) {
    RichText& label = Label(Sentence, 300);
    const TextBounds narrow = label.Bounds();
    EXPECT_LE(narrow.Width, 300.0f);
    RectTransform::Of(label.gameObject())->SetWidth(2000);
    const TextBounds wide = label.Bounds();
    EXPECT_LT(wide.Height, narrow.Height);
    label.SetWordWrap(false);
    RectTransform::Of(label.gameObject())->SetWidth(100);
    EXPECT_FLOAT_EQ(label.Bounds().Height, wide.Height);
}

TEST_F(RichTextTest, TextAndSizeChangesAreMeasuredAgain) {
    RichText& label = Label("short", 1000);
    const float before = label.Bounds().Width;
    label.SetText("<b>a much longer text</b>");
    EXPECT_GT(label.Bounds().Width, before);
    EXPECT_EQ(label.Runs().size(), 1u);
    EXPECT_TRUE(label.Runs().front().Bold);
    const float atSize = label.Bounds().Width;
    label.SetFontSize(48.0f);
    EXPECT_NEAR(label.Bounds().Width, atSize * 2.0f, 1e-2f);
}

TEST_F(RichTextTest, RefusesABadFontSizeAndRepairsBadText) {
    SceneTests::LogCapture log;
    RichText& label = Label("x", 100);
    // Zero and negative sizes are each refused with a log entry, and the size set by Label stays.
    label.SetFontSize(0.0f);
    label.SetFontSize(-3.0f);
    EXPECT_FLOAT_EQ(label.FontSize(), FontSize);
    EXPECT_EQ(log.Count("font size"), 2u);
    // The byte FF cannot occur in UTF-8, so the stored text holds the replacement character
    // U+FFFD, encoded as EF BF BD. The space after each escape is needed, because a hex escape
    // would otherwise swallow the "b" of "byte" as another digit.
    label.SetText("bad \xff byte");
    EXPECT_EQ(label.Text(), "bad \xEF\xBF\xBD byte");
    EXPECT_GT(label.Bounds().Width, 0.0f);
}

TEST_F(RichTextTest, AlignmentSharesOutTheRoomLeftInTheRect) {
    RichText& label = Label("Войти", 400.0f);
    const float width = label.Layout().Lines().at(0).Width;
    const float height = label.Bounds().Height;
    struct Case {
        Platform::UI::HorizontalAlignment Horizontal;
        Platform::UI::VerticalAlignment Vertical;
        float Left;
        float Top;
    };
    using H = Platform::UI::HorizontalAlignment;
    using V = Platform::UI::VerticalAlignment;
    const Case cases[] = {
        {H::Left, V::Top, 0.0f, 0.0f},
        {H::Center, V::Middle, (400.0f - width) / 2, (100.0f - height) / 2},
        {H::Right, V::Bottom, 400.0f - width, 100.0f - height},
    };
    for (const Case& c : cases) {
        label.SetAlignment(c.Horizontal, c.Vertical);
        EXPECT_NEAR(label.LineOffset(label.Layout().Lines().at(0)), c.Left, 1e-3f);
        EXPECT_NEAR(label.TopOffset(), c.Top, 1e-3f);
    }
    // Centring a line wider than 400 would give a negative offset, so the offset is held at 0.
    // Wrapping must be off, or the word would be broken to fit.
    label.SetText(std::string(80, 'W'));
    label.SetWordWrap(false);
    label.SetAlignment(H::Center, V::Middle);
    EXPECT_EQ(label.LineOffset(label.Layout().Lines().at(0)), 0.0f)
        << "text wider than its rect starts at the edge";
}
