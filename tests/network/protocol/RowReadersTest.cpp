/*
 * Checks the readers that turn the array rows of an answer into typed records. Parsing an answer
 * leaves its rows unconverted; Items, Users and Messages return sequences that convert a row as
 * the loop reaches it, so a bad row surfaces in the middle of the iteration. Drain runs such a
 * sequence to its end or to its first failure and keeps both the rows and the error text. The
 * tests compare those two, and also write rows with ToNode to check the way back.
 */
#include "network/APIResponse.h"
#include "network/responses/ItemResponses.h"
#include "network/responses/ListResponse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ranges>
#include <string>
#include <vector>

namespace TuvraClient::Network::Responses {
namespace {

using Platform::Json::JsonError;
using ::testing::HasSubstr;

// Fails the build, not a test, if the iterator stops meeting the range requirements that the loop
// in Drain and range_value_t rely on.
static_assert(std::ranges::input_range<ItemRows>);
static_assert(std::ranges::input_range<UserRows>);

// Everything a reader hands out before it stops, and the failure it stops with (empty when none).
template <class Rows> struct Drained {
    // Holds copies, so the rows stay valid after the sequence and the answer are gone.
    std::vector<typename std::ranges::range_value_t<Rows>> rows;
    std::string error;
};

// The sequence is usually a temporary made in the call, which lives until Drain returns. Only
// JsonError is caught; another exception would escape and fail the test.
template <class Rows> Drained<Rows> Drain(const Rows& sequence) {
    Drained<Rows> result;
    try {
        // Advancing the iterator and reading the row are both inside the try, so it does not
        // matter which of them throws. Rows already pushed stay in the result.
        for (const auto& row : sequence) {
            result.rows.push_back(row);
        }
    } catch (const JsonError& error) {
        result.error = error.what();
    }
    return result;
}

TEST(ItemRows, ConvertNumbersAndTextsOfEachRow) {
    // The second row needs several allowances at once: "3.5" is a quoted number, " -1 " has blanks
    // around it, and the two elements after the third are ignored. In the last row the number 7
    // becomes the text "7".
    const auto map = APIResponse::GetResponseOfType<MapResponse>(
        R"({"a":"map","r":"1","items":[[12.5,-40,"w0"],["3.5"," -1 ","k2","extra",{}],[1,2,7]],"chunk":[3,-4]})");
    const auto drained = Drain(map.Items());
    EXPECT_EQ(drained.error, "");
    EXPECT_EQ(drained.rows,
              (std::vector<ItemRow>{{12.5f, -40.0f, "w0"}, {3.5f, -1.0f, "k2"}, {1.0f, 2.0f, "7"}}));
    EXPECT_EQ(map.Chunk(), (IntPoint{3, -4}));
}

TEST(ItemRows, StopAtABadRowAfterHandingOutTheEarlierOnes) {
    const struct {
        const char* items;
        // Doubles as the index of the bad row, since rows count from 0: with one good row ahead of
        // it, the bad one is row 1.
        std::size_t handedOut;
        const char* error;
    } cases[] = {
        {R"([[1,2,"w0"],[1,2]])", 1, "key 'items': row 1: expected at least 3 elements, got 2"},
        {R"([[1,2,"w0"],[3,4,"k"],[5,null,"m"]])", 2,
         "key 'items': row 2: element 1: expected float, got null"},
        {R"([["x",2,"w0"]])", 0, "key 'items': row 0: element 0: expected float"},
        {R"([[1,2,"w0"],[1,2,null]])", 1, "key 'items': row 1: element 2: expected text, got null"},
        {R"([[1,2,"w0"],5])", 1, "key 'items': row 1: expected array, got integer"},
        {R"([[1,2,"w0"],null])", 1, "key 'items': row 1: expected array, got null"},
        {R"([[1e39,2,"w0"]])", 0, "key 'items': row 0: element 0: number 1e+39 out of range for a float"},
    };
    for (const auto& c : cases) {
        // Outside Drain's try on purpose. The answer itself must parse even with a bad row in it,
        // and an error thrown this early would fail the test.
        const auto spawn =
            APIResponse::GetResponseOfType<SpawnItemsResponse>(std::string(R"({"items":)") + c.items + "}");
        const auto drained = Drain(spawn.Items());
        EXPECT_EQ(drained.rows.size(), c.handedOut) << c.items;
        // Looks for a part of the message, which leaves room for text around it. For 1e39 the
        // number is valid JSON but above the float limit of about 3.4e38, so it is refused instead
        // of becoming infinity.
        EXPECT_THAT(drained.error, HasSubstr(c.error)) << c.items;
    }
}

TEST(ItemRows, AnAbsentArrayIsEmptyForEveryItemAnswer) {
    const auto map = APIResponse::GetResponseOfType<MapResponse>(R"({"a":"map"})");
    EXPECT_TRUE(Drain(map.Items()).rows.empty());
    // A null array counts as absent. That differs from a null in place of a row, which is an error
    // in the test above.
    const auto spawn = APIResponse::GetResponseOfType<SpawnItemsResponse>(R"({"items":null})");
    EXPECT_TRUE(Drain(spawn.Items()).rows.empty());
    const auto scan =
        APIResponse::GetResponseOfType<ScanResponse>(R"({"a":"scan","tm":"15","items":[[1,2,"h1"]]})");
    EXPECT_EQ(scan.tm, 15);
    EXPECT_EQ(Drain(scan.Items()).rows, (std::vector<ItemRow>{{1.0f, 2.0f, "h1"}}));
    // Without a chunk key the result is an empty optional, not the point 0, 0.
    EXPECT_FALSE(scan.Chunk().has_value());
}

TEST(ItemRows, ChunkNeedsTwoElements) {
    // One element cannot make a point, so this throws instead of filling in a zero for the second.
    EXPECT_THROW(APIResponse::GetResponseOfType<MapResponse>(R"({"chunk":[7]})").Chunk(), JsonError);
    // The texts "7" and "8" are converted, and the third element is ignored.
    EXPECT_EQ(APIResponse::GetResponseOfType<MapResponse>(R"({"chunk":["7","8",9]})").Chunk(),
              (IntPoint{7, 8}));
}

TEST(ItemRows, AnswersWrittenFromRowsReadBackTheSame) {
    MapResponse map;
    map.a = "map";
    map.r = "1";
    // The optional starts out empty and needs a vector before push_back can go through it.
    map.items.emplace();
    for (const ItemRow& row : {ItemRow{12.5f, -40.0f, "w0"}, ItemRow{0.1f, 2.0f, "s3"}}) {
        map.items->push_back(row.ToNode());
    }
    map.chunk = std::vector<int>{1, 2};
    const std::string text = Platform::Json::ToJson(map);
    EXPECT_EQ(text, R"({"a":"map","r":"1","items":[[12.5,-40.0,"w0"],[0.1,2.0,"s3"]],"chunk":[1,2]})");
    const auto read = APIResponse::GetResponseOfType<MapResponse>(text);
    // Exact equality holds even for 0.1f, because the short text 0.1 reads back to the same float.
    EXPECT_EQ(Drain(read.Items()).rows, (std::vector<ItemRow>{{12.5f, -40.0f, "w0"}, {0.1f, 2.0f, "s3"}}));
}

TEST(UserRows, ReadTextsAndJsonNumbersAlike) {
    // The first two rows say the same thing, once in texts and once in numbers, and must give
    // equal records. The third has blanks and a plus sign in " +7 ", a negative number and an
    // eighth element to ignore.
    const auto list = APIResponse::GetResponseOfType<ListResponse>(
        R"({"cmd":"list","ulist":[["17","Hero","5","2","3","0","android"],)"
        R"([17,"Hero",5,2,3,0,"android"],["18","Эльф"," +7 ","-1","0","1","web","ignored"]]})");
    const auto drained = Drain(list.Users());
    EXPECT_EQ(drained.error, "");
    const UserRow hero{"17", "Hero", 5, 2, 3, 0, "android"};
    EXPECT_EQ(drained.rows, (std::vector<UserRow>{hero, hero, {"18", "Эльф", 7, -1, 0, 1, "web"}}));
}

// The samples cover the ways in which a whole-number element can fail: a word, a fraction, which
// is refused and not cut down to 5, and 9999999999, which exceeds the 32-bit limit of 2147483647.
// A short row and a null text complete the set.
TEST(UserRows, StopAtABadRow) {
    const struct {
        const char* ulist;
        std::size_t handedOut;
        const char* error;
    } cases[] = {
        {R"([["17","Hero","5","2","3","0","android"],["18","Elf","5","2","3","0"]])", 1,
         "key 'ulist': row 1: expected at least 7 elements, got 6"},
        {R"([["17","Hero","five","2","3","0","android"]])", 0,
         "key 'ulist': row 0: element 2: expected integer"},
        {R"([["17","Hero","5.5","2","3","0","android"]])", 0,
         "key 'ulist': row 0: element 2: expected integer"},
        {R"([["17",null,"5","2","3","0","android"]])", 0,
         "key 'ulist': row 0: element 1: expected text, got null"},
        {R"([["17","Hero","5","2","3","9999999999","android"]])", 0,
         "key 'ulist': row 0: element 5: integer 9999999999 out of range"},
    };
    for (const auto& c : cases) {
        const auto list =
            APIResponse::GetResponseOfType<ListResponse>(std::string(R"({"ulist":)") + c.ulist + "}");
        const auto drained = Drain(list.Users());
        // In the samples with a single row nothing may be handed out, not even a record whose
        // first elements had converted well.
        EXPECT_EQ(drained.rows.size(), c.handedOut) << c.ulist;
        EXPECT_THAT(drained.error, HasSubstr(c.error)) << c.ulist;
    }
}

TEST(ChatRows, ReadSevenTextsAndTellPublicFromPrivate) {
    // The second row mixes in bare numbers for its first and sixth elements. The third has only
    // six elements, one short, and ends the iteration.
    const auto list = APIResponse::GetResponseOfType<ListResponse>(
        R"({"mlist":[["1","12:00","Всем привет","17","Hero","0","",""],)"
        R"([2,"12:01","hi","18","Elf",17,"Hero"],["3","12:02","cut","18","Elf","17"]]})");
    const auto drained = Drain(list.Messages());
    // Stops before the indexing below if fewer than two rows came out.
    ASSERT_EQ(drained.rows.size(), 2u);
    EXPECT_EQ(drained.rows[0], (ChatRow{"1", "12:00", "Всем привет", "17", "Hero", "0", ""}));
    // The two rows differ in their sixth element: "0" makes the first one public, while "17" makes
    // the second one private.
    EXPECT_TRUE(drained.rows[0].IsPublic());
    EXPECT_EQ(drained.rows[1], (ChatRow{"2", "12:01", "hi", "18", "Elf", "17", "Hero"}));
    EXPECT_FALSE(drained.rows[1].IsPublic());
    EXPECT_THAT(drained.error, HasSubstr("key 'mlist': row 2: expected at least 7 elements, got 6"));

    // The answer has no ulist at all, and the broken message row does not affect reading the
    // users.
    EXPECT_TRUE(Drain(list.Users()).rows.empty());
}

TEST(UserRows, RowsWrittenForAnAnswerReadBackTheSame) {
    ListResponse list;
    list.cmd = "list";
    // ToNode writes the numbers of a user as texts, so 5 leaves as "5". Reading turns them back
    // into numbers, which is why the records match at the end.
    list.ulist = std::vector<Platform::Json::Node>{UserRow{"17", "Hero", 5, 2, 3, 0, "android"}.ToNode()};
    list.mlist = std::vector<Platform::Json::Node>{ChatRow{"1", "t", "m", "17", "Hero", "0", ""}.ToNode()};
    const std::string text = Platform::Json::ToJson(list);
    EXPECT_EQ(text, R"({"cmd":"list","ulist":[["17","Hero","5","2","3","0","android"]],)"
                    R"("mlist":[["1","t","m","17","Hero","0",""]]})");
    const auto read = APIResponse::GetResponseOfType<ListResponse>(text);
    EXPECT_EQ(Drain(read.Users()).rows, (std::vector<UserRow>{{"17", "Hero", 5, 2, 3, 0, "android"}}));
    EXPECT_EQ(Drain(read.Messages()).rows, (std::vector<ChatRow>{{"1", "t", "m", "17", "Hero", "0", ""}}));
}

} // namespace
} // namespace TuvraClient::Network::Responses
