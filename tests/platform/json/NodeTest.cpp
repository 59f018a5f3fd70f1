/*
 * Checks Node, a JSON value that owns its data. A Node is copied from a parsed Document or built
 * from C++ values, is read with the same lenient conversions as parsed values, and is written back
 * with ToJson.
 */
#include "platform/json/Node.h"

#include "platform/json/Document.h"
#include "platform/json/JsonError.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Platform::Json {
namespace {

TEST(JsonNode, CopiesAParsedValueSoItOutlivesTheDocument) {
    // Declared outside the block so that the Node is still there when the Document has been
    // destroyed.
    std::optional<Node> copy;
    {
        const Document document =
            Document::Parse(R"({"items":[[12.5,-40,"w0"],[1,"2",null,true]],"big":18446744073709551615})");
        copy = Node::From(document.Root());
    }
    // No key is spelled "ITEMS", so the search falls back to ignoring case and finds "items".
    const Node* items = copy->Find("ITEMS");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Size(), 2u);
    EXPECT_EQ(items->At(0).At(0).AsFloat32(), 12.5f);
    EXPECT_EQ(items->At(0).At(1).AsText(), "-40");
    EXPECT_EQ(items->At(1).At(1).AsInteger(), 2);
    EXPECT_TRUE(items->At(1).At(2).IsNull());
    // 18446744073709551615 is the largest unsigned 64-bit number. Neither a signed 64-bit integer
    // nor a double can hold it exactly, so its digits come back only if the copy keeps it
    // unsigned.
    EXPECT_EQ(copy->ToJson(), R"({"items":[[12.5,-40,"w0"],[1,"2",null,true]],"big":18446744073709551615})");
}

TEST(JsonNode, ConvertsLikeAParsedValue) {
    EXPECT_EQ(Node(12.5f).AsText(), "12.5");
    EXPECT_EQ(Node(3).AsText(), "3");
    EXPECT_EQ(Node(" 17 ").AsInteger(), 17);
    EXPECT_EQ(Node("0.1").AsFloat32(), 0.1f);
    EXPECT_THROW(Node().AsText(), JsonError);
    EXPECT_THROW(Node("abc").AsFloat32(), JsonError);
    EXPECT_THROW(Node(Node::Array{}).AsInteger(), JsonError);
    // At throws both on a value that is not an array and on an index past the end: an array of one
    // element has only index 0.
    EXPECT_THROW(Node(1).At(0), JsonError);
    EXPECT_THROW(Node(Node::Array{1}).At(1), JsonError);
}

TEST(JsonNode, FindsExactKeysBeforeCaseInsensitiveOnes) {
    const Node object(Node::Object{{"Act", Node("other")}, {"act", Node("exact")}});
    EXPECT_EQ(object.Find("act")->AsText(), "exact");
    // Neither key is spelled "ACT", so the first one that matches without regard to case wins,
    // which is "Act".
    EXPECT_EQ(object.Find("ACT")->AsText(), "other");
    EXPECT_EQ(object.Find("actor"), nullptr);
    // Unlike At, Find on a value of the wrong kind does not throw but gives a null pointer.
    EXPECT_EQ(Node(1).Find("act"), nullptr);
}

TEST(JsonNode, WritesFloatsAsThirtyTwoBitValues) {
    // 0.1f widened to a double would print as 0.10000000149011612, so a float has to be formatted
    // at its own precision. 100.0f keeps its ".0", while the integers 7u and -7 get no point.
    EXPECT_EQ(Node(Node::Array{0.1f, 100.0f, 0.1, 7u, -7, "т"}).ToJson(), R"([0.1,100.0,0.1,7,-7,"т"])");
}

} // namespace
} // namespace Platform::Json
