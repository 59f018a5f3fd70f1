/*
 * Checks the text a Writer builds call by call. The caller gives values, keys and the begin and
 * end of containers, and the Writer adds commas, escapes and number formats. What cannot become
 * valid JSON throws: JsonError for numbers that are not finite, std::logic_error for calls in the
 * wrong order.
 */
#include "platform/json/Writer.h"

#include "platform/json/JsonError.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace Platform::Json {
namespace {

TEST(JsonWriter, FloatsUseTheShortestRoundTripAndAlwaysAPointOrExponent) {
    // The shortest digits that read back as the same float are enough: 123456.79f is really
    // 123456.7890625 but prints as 123456.79. Whole values get ".0" so that they still look like
    // floats, and negative zero keeps its sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {100.0f, "100.0"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {-40.0f, "-40.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {1e20f, "1e+20"},
        {1e-7f, "1e-07"},
        {123456.79f, "123456.79"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
    };
    for (const auto& c : cases) {
        // A new writer for each case, so that Text() holds this number and nothing else.
        Writer writer;
        writer.Float(c.value);
        EXPECT_EQ(writer.Text(), c.text) << "for " << c.value;
    }
}

TEST(JsonWriter, DoublesFollowTheSameForm) {
    Writer writer;
    writer.BeginArray();
    writer.Double(5.0);
    writer.Double(0.1);
    writer.Double(-1e300);
    writer.EndArray();
    EXPECT_EQ(writer.Text(), "[5.0,0.1,-1e+300]");
}

TEST(JsonWriter, RefusesNumbersJsonCannotHold) {
    // JSON has no way to write NaN or infinity, so the writer must throw instead of giving text
    // that no parser takes.
    const float floats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : floats) {
        Writer writer;
        EXPECT_THROW(writer.Float(value), JsonError) << value;
        EXPECT_THROW(writer.Double(static_cast<double>(value)), JsonError) << value;
    }
}

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
        {"Привет, мир / ёЁ", R"("Привет, мир / ёЁ")"},
        {"\x7f", "\"\x7f\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        Writer writer;
        writer.String(c.text);
        EXPECT_EQ(writer.Text(), c.json);
    }
}

TEST(JsonWriter, WritesCompactlyWithCommasOnlyBetweenElements) {
    Writer writer;
    writer.BeginObject();
    writer.Key("a");
    writer.BeginArray();
    writer.Integer(-1);
    writer.Unsigned(18446744073709551615u);
    writer.BeginObject();
    writer.Key("b");
    writer.Null();
    writer.EndObject();
    writer.BeginArray();
    writer.EndArray();
    writer.EndArray();
    // Keys are escaped like string values. The comma before this key depends on the writer
    // remembering, after the nested array has closed, that the outer object already has a member.
    writer.Key("c\"");
    writer.Bool(true);
    writer.Key("d");
    writer.BeginObject();
    writer.EndObject();
    writer.EndObject();
    EXPECT_EQ(writer.Text(), R"({"a":[-1,18446744073709551615,{"b":null},[]],"c\"":true,"d":{}})");
}

TEST(JsonWriter, RejectsMisplacedStructure) {
    Writer unopened;
    EXPECT_THROW(unopened.EndObject(), std::logic_error);
    EXPECT_THROW(unopened.Key("a"), std::logic_error);

    Writer dangling;
    dangling.BeginObject();
    dangling.Key("a");
    // The key "a" still waits for its value, so the object can neither end nor take another key.
    EXPECT_THROW(dangling.EndObject(), std::logic_error);
    EXPECT_THROW(dangling.Key("b"), std::logic_error);
}

} // namespace
} // namespace Platform::Json
