/*
 * Checks the way from JSON text to C++ values: Document::Parse accepts or refuses the text, Value
 * walks the result, and FromJson fills a record through the list its static Fields() returns.
 * Sample has a member for each kind of value, so the conversion tables set one key and look at one
 * member. Failures are JsonErrors, whose messages are matched in part. The last tests use Document
 * and Value directly, without a record.
 */
#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/json/Record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Json {
namespace {

using ::testing::HasSubstr;

// A record inside a record, which lets the tests see that key matching and error messages carry on
// one level down.
struct Inner {
    int code = 0;
    static constexpr auto Fields() { return std::tuple{Field("code", &Inner::code)}; }
};

// One field of every kind the wire uses.
struct Sample {
    // Being optional lets this member take null as "not set", as `inner` does too. The plain
    // integer and float members refuse null and keep their defaults only when the key is missing.
    std::optional<std::string> text;
    int integer = 0;
    float number = 0.0f;
    bool flag = false;
    std::optional<std::vector<int>> list;
    std::optional<Inner> inner;

    // FromJson reaches the members through this list, so a member left out of it would be ignored
    // like an unknown key, without an error.
    static constexpr auto Fields() {
        return std::tuple{Field("text", &Sample::text),     Field("integer", &Sample::integer),
                          Field("number", &Sample::number), Field("flag", &Sample::flag),
                          Field("list", &Sample::list),     Field("inner", &Sample::inner)};
    }
};

TEST(JsonReading, TextAcceptsStringsAndNumbersAsTheirDecimalText) {
    const struct {
        const char* json;
        // Optional, so that the table can tell an empty text, which is a value, from null or a
        // missing key, which leave the member unset.
        std::optional<std::string> text;
    } cases[] = {
        {R"({"text":"abc"})", "abc"},
        {R"({"text":1})", "1"},
        {R"({"text":1.0})", "1"},
        {R"({"text":12.5})", "12.5"},
        {R"({"text":-40})", "-40"},
        {R"({"text":18446744073709551615})", "18446744073709551615"},
        {R"({"text":"Привет \u0041\n"})", "Привет A\n"},
        {R"({"text":""})", ""},
        {R"({"text":null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromJson<Sample>(c.json).text, c.text) << c.json;
    }
}

// A text counts as an integer when, without its outer spaces, it is a whole number with at most
// one sign. A JSON float is taken when it has no fraction, so 5.0 reads as 5. 2147483647 is the
// largest value a 32-bit int holds.
TEST(JsonReading, IntegersAcceptIntegersAndIntegerTexts) {
    const struct {
        const char* json;
        int integer;
    } cases[] = {
        {R"({"integer":5})", 5},
        {R"({"integer":-7})", -7},
        {R"({"integer":"42"})", 42},
        {R"({"integer":" -7 "})", -7},
        {R"({"integer":"+3"})", 3},
        {R"({"integer":5.0})", 5},
        {R"({"integer":2147483647})", 2147483647},
        {R"({})", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromJson<Sample>(c.json).integer, c.integer) << c.json;
    }
}

TEST(JsonReading, FloatsAcceptNumbersAndNumericTexts) {
    const struct {
        const char* json;
        float number;
    } cases[] = {
        {R"({"number":1.5})", 1.5f},     {R"({"number":3})", 3.0f},
        {R"({"number":"2.25"})", 2.25f}, {R"({"number":" -0.5 "})", -0.5f},
        {R"({"number":"1e2"})", 100.0f}, {R"({"number":0.1})", 0.1f},
        {R"({"number":"0.1"})", 0.1f},   {R"({})", 0.0f},
    };
    for (const auto& c : cases) {
        // Compared exactly: 0.1 must become the float nearest to it whether it came as a number or
        // as text.
        EXPECT_EQ(FromJson<Sample>(c.json).number, c.number) << c.json;
    }
}

// Messages give the path to the bad value from the outside in: the key, then the zero-based row
// inside an array, then the inner key. In [1,"two"] the second element is therefore "row 1". 1e39
// is a valid JSON number and fits a double, but it is past the largest float, about 3.4e38, and
// must fail rather than turn into infinity.
TEST(JsonReading, UnconvertibleValuesFailNamingTheKey) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"text":{}})", "key 'text': expected text, got object"},
        {R"({"text":[1]})", "key 'text': expected text, got array"},
        {R"({"text":true})", "key 'text': expected text, got boolean"},
        {R"({"integer":"abc"})", "key 'integer': expected integer"},
        {R"({"integer":"5.5"})", "key 'integer': expected integer"},
        {R"({"integer":""})", "key 'integer': expected integer"},
        {R"({"integer":"+-5"})", "key 'integer': expected integer"},
        {R"({"integer":5.5})", "key 'integer': expected integer, got number 5.5"},
        {R"({"integer":null})", "key 'integer': expected integer, got null"},
        {R"({"integer":3000000000})", "key 'integer': integer 3000000000 out of range"},
        {R"({"number":"x"})", "key 'number': expected float"},
        {R"({"number":"nan"})", "key 'number': expected float"},
        {R"({"number":"inf"})", "key 'number': expected float"},
        {R"({"number":null})", "key 'number': expected float, got null"},
        {R"({"number":1e39})", "key 'number': number 1e+39 out of range for a float"},
        {R"({"flag":"true"})", "key 'flag': expected boolean, got text"},
        {R"({"list":"1,2"})", "key 'list': expected array, got text"},
        {R"({"list":[1,"two"]})", "key 'list': row 1: expected integer"},
        {R"({"list":[1,null]})", "key 'list': row 1: expected integer, got null"},
        {R"({"inner":"x"})", "key 'inner': expected object, got text"},
        {R"({"inner":{"code":[]}})", "key 'inner': key 'code': expected integer, got array"},
    };
    for (const auto& c : cases) {
        try {
            FromJson<Sample>(c.json);
            // Reached only when nothing was thrown. It records the failure and lets the loop go
            // on, so one run shows all the bad cases.
            ADD_FAILURE() << "no failure for " << c.json;
        } catch (const JsonError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.json;
        }
    }
}

TEST(JsonReading, KeysMatchExactlyFirstThenIgnoringCase) {
    EXPECT_EQ(FromJson<Sample>(R"({"TEXT":"upper"})").text, "upper");
    // The exact key wins although it comes second. With no exact key, as in the next check, the
    // first match in document order wins.
    EXPECT_EQ(FromJson<Sample>(R"({"Text":"other","text":"exact"})").text, "exact");
    EXPECT_EQ(FromJson<Sample>(R"({"TEXT":"first","Text":"second"})").text, "first");
    EXPECT_EQ(FromJson<Sample>(R"({"Integer":"9","inner":{"CODE":4}})").inner->code, 4);
    // A key that differs by more than letter case is not the field's key.
    EXPECT_FALSE(FromJson<Sample>(R"({"text ":"x","texts":"y"})").text.has_value());
}

TEST(JsonReading, IgnoresUnknownKeysAndKeepsDefaultsOfMissingOnes) {
    const Sample sample =
        FromJson<Sample>(R"({"unknown":{"deep":[1,2]},"integer":3,"list":[],"inner":null})");
    EXPECT_EQ(sample.integer, 3);
    EXPECT_FALSE(sample.text.has_value());
    EXPECT_EQ(sample.number, 0.0f);
    // An empty array sets the member to a list without elements, which differs from a missing key.
    // The ASSERT stops the test before an unset optional is dereferenced.
    ASSERT_TRUE(sample.list.has_value());
    EXPECT_TRUE(sample.list->empty());
    EXPECT_FALSE(sample.inner.has_value());
}

// Covers empty and blank texts, texts cut short, a missing value, a trailing comma, a second value
// after the first, and bytes that are not UTF-8. All of them must fail while parsing, before any
// record is involved.
TEST(JsonReading, TextsThatAreNotOneJsonValueFail) {
    for (const char* text :
         {"", "   ", "{", "not json", R"({"a":})", "[1,]", R"({"a":1} {"b":2})", "\xff\xfe"}) {
        try {
            Document::Parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonError& error) {
            EXPECT_THAT(error.what(), HasSubstr("not valid JSON")) << text;
        }
    }
}

// These texts are valid JSON, so parsing succeeds and the record refuses them: the message says
// "expected object" and not "not valid JSON".
TEST(JsonReading, ARecordNeedsAnObject) {
    for (const char* text : {"[1]", "5", R"("text")", "null"}) {
        try {
            FromJson<Sample>(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const JsonError& error) {
            EXPECT_THAT(error.what(), HasSubstr("expected object")) << text;
        }
    }
}

TEST(JsonValue, WalksMembersAndElementsInDocumentOrder) {
    const Document document = Document::Parse(R"({"z":1,"a":[true,null,"s",2.5],"m":{}})");
    const Value root = document.Root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.Size(), 3u);

    std::vector<std::string> keys;
    for (const Value::Member member : root.Members()) {
        keys.emplace_back(member.Key);
    }
    // The keys come neither sorted nor hashed but as written: z, a, m.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));

    std::vector<Kind> kinds;
    for (const Value element : root.Find("a")->Elements()) {
        kinds.push_back(element.GetKind());
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Boolean, Kind::Null, Kind::Text, Kind::Float}));

    // Asking an array for a key gives an empty result, but walking a value as the wrong kind
    // throws, as the two checks at the end show.
    EXPECT_FALSE(root.Find("a")->Find("x").has_value());
    EXPECT_FALSE(root.Find("missing").has_value());
    EXPECT_THROW(root.Find("z")->Elements(), JsonError);
    EXPECT_THROW(root.Find("a")->Members(), JsonError);
}

TEST(JsonValue, ReserialisesARawMember) {
    const Document document = Document::Parse(
        R"({"a":"bag","bag": { "wood" : 5, "gold" : [3, "Золото", "/p \"1\".png"], "n": null }})");
    // Spaces between tokens go, the order of keys stays, and inside strings the slash and the
    // Cyrillic letters are written unescaped.
    EXPECT_EQ(document.Root().Find("bag")->ToJson(),
              R"({"wood":5,"gold":[3,"Золото","/p \"1\".png"],"n":null})");
}

TEST(JsonValue, OutlivesTheTextItWasParsedFrom) {
    std::optional<Document> document;
    {
        std::string text = R"({"name":"Ковчег","n":[1,2,3]})";
        document.emplace(Document::Parse(text));
        // Overwrites the text before it is freed, so a document still pointing into it would read
        // "xxx" instead of happening to find the old bytes.
        text.assign(text.size(), 'x');
    }
    // Moving the document and then resetting the emptied one shows that values depend on the
    // storage that moved, not on the object that first held it.
    const Document moved = std::move(*document);
    document.reset();
    EXPECT_EQ(moved.Root().Find("name")->AsText(), "Ковчег");
    EXPECT_EQ(moved.Root().Find("n")->Size(), 3u);
}

TEST(JsonDocument, CountsEveryParse) {
    // The counter belongs to the class and earlier tests have raised it, so only the difference
    // means anything. The failed parse of "{" counts as well.
    const auto before = Document::ParseCount();
    Document::Parse("{}");
    EXPECT_THROW(Document::Parse("{"), JsonError);
    EXPECT_EQ(Document::ParseCount() - before, 2u);
}

} // namespace
} // namespace Platform::Json
