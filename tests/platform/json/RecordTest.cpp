/*
 * Checks whole records in both directions: ToJson writes a record, FromJson reads it, and both
 * follow lists declared by the type itself. A type with Fields() becomes a JSON object, and one
 * with Elements() becomes an array of fixed length. Everything combines the two with a base
 * record, vectors, a std::array and free-form Nodes. The tests look at the exact text written, at
 * a round trip, and at the errors for arrays that do not fit.
 */
#include "platform/json/Record.h"

#include "platform/json/JsonError.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Json {
namespace {

using ::testing::HasSubstr;

// Having Elements() instead of Fields() makes this an array on the wire: {1.5, -40} is written as
// [1.5,-40.0]. The order of the member pointers is the order of the elements, so swapping them
// would swap x and y in the JSON.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
    static constexpr auto Elements() { return std::tuple{&Point::x, &Point::y}; }
    bool operator==(const Point&) const = default;
};

struct Child {
    std::optional<std::string> name;
    int count = 0;
    static constexpr auto Fields() {
        return std::tuple{Field("name", &Child::name), Field("count", &Child::count)};
    }
    // Lets a test compare whole vectors of children with one EXPECT_EQ.
    bool operator==(const Child&) const = default;
};

struct Base {
    // Set by default, so the base's key shows up even in a record nobody has filled. Only a reset
    // leaves it out.
    std::optional<std::string> kind = "base";
    static constexpr auto Fields() { return std::tuple{Field("kind", &Base::kind)}; }
};

// Written in a field order that is not alphabetical, to see that declared order wins.
struct Everything : Base {
    std::optional<std::string> zeta;
    int count = 0;
    std::int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    bool flag = false;
    std::optional<std::vector<std::string>> tags;
    std::optional<std::vector<std::vector<std::string>>> table;
    std::optional<std::vector<Child>> children;
    std::optional<Child> single;
    Point where;
    std::array<int, 3> triple{};
    std::optional<std::vector<Node>> rows;
    // Takes a JSON value of whatever kind. Unlike an optional that is not set, an empty Node is
    // still written, as null.
    Node anything;

    // This function hides the one in Base, so the base's list has to be joined in by hand. Without
    // Base::Fields() the "kind" key would be neither written nor read, and putting it last would
    // move the key to the end of the object.
    static constexpr auto Fields() {
        return std::tuple_cat(
            Base::Fields(),
            std::tuple{Field("zeta", &Everything::zeta), Field("count", &Everything::count),
                       Field("big", &Everything::big), Field("ratio", &Everything::ratio),
                       Field("precise", &Everything::precise), Field("flag", &Everything::flag),
                       Field("tags", &Everything::tags), Field("table", &Everything::table),
                       Field("children", &Everything::children), Field("single", &Everything::single),
                       Field("where", &Everything::where), Field("triple", &Everything::triple),
                       Field("rows", &Everything::rows), Field("anything", &Everything::anything)});
    }
};

TEST(JsonRecord, LeavesOutUnsetValuesButAlwaysWritesNumbers) {
    EXPECT_EQ(ToJson(Everything{}),
              R"({"kind":"base","count":0,"big":0,"ratio":0.0,"precise":0.0,"flag":false,)"
              R"("where":[0.0,0.0],"triple":[0,0,0],"anything":null})");
    Everything empty;
    // Takes away the one key that comes before "zeta". The text must then begin with "zeta" and no
    // stray comma.
    empty.kind.reset();
    // An empty list and an empty text are values that are set, so they are written as [] and "".
    // Only an unset optional is left out.
    empty.tags.emplace();
    empty.zeta = "";
    EXPECT_THAT(ToJson(empty), ::testing::StartsWith(R"({"zeta":"","count":0,)"));
    EXPECT_THAT(ToJson(empty), HasSubstr(R"("tags":[])"));
}

TEST(JsonRecord, WritesBaseFieldsFirstThenItsOwnInDeclaredOrder) {
    Everything record;
    record.zeta = "z";
    record.count = -3;
    // This is 2^53 + 1, the first whole number a double cannot hold. Sent through a double it
    // would come back as 9007199254740992.
    record.big = 9007199254740993;
    record.ratio = 100.0f;
    record.precise = 0.1;
    record.flag = true;
    record.tags = std::vector<std::string>{"a", "б"};
    record.table = std::vector<std::vector<std::string>>{{"1", "x"}, {}};
    // The second child has no name and must come out as {"count":2}: the rule for unset values
    // holds inside lists too.
    record.children = std::vector<Child>{{"c1", 1}, {std::nullopt, 2}};
    record.single = Child{"s", 0};
    record.where = {1.5f, -40.0f};
    record.triple = {1, 2, 3};
    record.rows = std::vector<Node>{Node(Node::Array{12.5f, -40.0f, "w0"})};
    record.anything = Node(Node::Object{{"k", Node(true)}});

    EXPECT_EQ(ToJson(record),
              R"({"kind":"base","zeta":"z","count":-3,"big":9007199254740993,"ratio":100.0,"precise":0.1,)"
              R"("flag":true,"tags":["a","б"],"table":[["1","x"],[]],"children":[{"name":"c1","count":1},)"
              R"({"count":2}],"single":{"name":"s","count":0},"where":[1.5,-40.0],"triple":[1,2,3],)"
              R"("rows":[[12.5,-40.0,"w0"]],"anything":{"k":true}})");
}

TEST(JsonRecord, ReadsBackWhatItWrites) {
    Everything record;
    record.kind = "derived";
    record.count = 7;
    record.ratio = 0.1f;
    record.tags = std::vector<std::string>{"Ковчег"};
    record.children = std::vector<Child>{{"c", 3}};
    record.where = {2.5f, 3.0f};
    record.triple = {4, 5, 6};
    record.rows = std::vector<Node>{Node(Node::Array{1, "two"})};

    // Optionals that are not set leave no key in the text, so `single` has to come back unset. The
    // floats are compared exactly, because the shortest text of 0.1f must read back as the same
    // float.
    const Everything read = FromJson<Everything>(ToJson(record));
    EXPECT_EQ(read.kind, "derived");
    EXPECT_EQ(read.count, 7);
    EXPECT_EQ(read.ratio, 0.1f);
    EXPECT_EQ(read.tags, record.tags);
    EXPECT_EQ(read.children, record.children);
    EXPECT_FALSE(read.single.has_value());
    EXPECT_EQ(read.where, record.where);
    EXPECT_EQ(read.triple, record.triple);
    ASSERT_TRUE(read.rows.has_value());
    // Nodes are compared through their JSON text, which also shows that the number and the text
    // kept their kinds.
    EXPECT_EQ(read.rows->at(0).ToJson(), R"([1,"two"])");
}

TEST(JsonRecord, FixedArraysNeedExactlyTheirElements) {
    // An array of the wrong length is refused both when too short and when too long. Rows count
    // from 0 and repeat for nested lists: in [["a"],["b",{}]] the bad value is element 1 of row 1,
    // so the message says "row 1: row 1".
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"where":[1]})", "key 'where': expected 2 elements, got 1"},
        {R"({"where":[1,2,3]})", "key 'where': expected 2 elements, got 3"},
        {R"({"where":[1,"y"]})", "key 'where': row 1: expected float"},
        {R"({"where":{"x":1}})", "key 'where': expected array, got object"},
        {R"({"triple":[1,2]})", "key 'triple': expected 3 elements, got 2"},
        {R"({"children":[{"count":1},{"count":"x"}]})",
         "key 'children': row 1: key 'count': expected integer"},
        {R"({"table":[["a"],["b",{}]]})", "key 'table': row 1: row 1: expected text, got object"},
    };
    for (const auto& c : cases) {
        try {
            FromJson<Everything>(c.json);
            ADD_FAILURE() << "no failure for " << c.json;
        } catch (const JsonError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.json;
        }
    }
    // Elements convert as single fields do: the text "1.5" and the integer -2 both become floats.
    EXPECT_EQ(FromJson<Everything>(R"({"where":["1.5",-2]})").where, (Point{1.5f, -2.0f}));
}

} // namespace
} // namespace Platform::Json
