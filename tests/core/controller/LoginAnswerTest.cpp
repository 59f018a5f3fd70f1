/*
 * Checks how a parsed auth response is turned into a LoginAnswer, and how the number texts inside
 * it are read. Read returns a variant: the finished answer, or a message saying what was wrong.
 * The two parsers are tested on their own as well, since the accepted number forms decide which
 * logins are usable.
 */
#include "core/controller/LoginAnswer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace TuvraClient::Base {
namespace {

TEST(LoginAnswerTest, ReadsEveryPartOfAFullAnswer) {
    Network::Responses::AuthResponse response;
    response.uid = "42";
    response.info = Network::Responses::AuthResponseInfo{.rc = 5, .sex = "f", .acclvl = 8};
    // The texts mix the accepted forms: surrounding spaces, a plus sign, a fraction and an
    // exponent. The first walk entry becomes MaxRunTime and the second WalkTime.
    response.walk = std::vector<std::string>{"15.5", " 4 "};
    // The first entry is the map id, the others form the spawn position, so "1e2" ends up as z =
    // 100.
    response.pos = std::vector<std::string>{"+3", "-1.25", "0", "1e2"};
    response.craft = Network::Responses::CraftInfo{"13", 20.0f, 7.5f};
    response.bid = "9";

    const auto read = LoginAnswer::Read(response);
    // The streamed message is evaluated only when the assertion fails, so taking the string out of
    // the variant cannot throw on success.
    ASSERT_TRUE(std::holds_alternative<LoginAnswer>(read)) << std::get<std::string>(read);
    const auto& answer = std::get<LoginAnswer>(read);
    EXPECT_EQ(answer.Uid, "42");
    EXPECT_EQ(answer.Race, 5);
    EXPECT_FALSE(answer.Male);
    EXPECT_EQ(answer.AccLvl, 8);
    EXPECT_FLOAT_EQ(answer.MaxRunTime, 15.5f);
    EXPECT_FLOAT_EQ(answer.WalkTime, 4.0f);
    EXPECT_EQ(answer.SpawnMapId, 3);
    EXPECT_EQ(answer.SpawnPosition, Platform::Scene::Vector3(-1.25f, 0.0f, 100.0f));
    ASSERT_TRUE(answer.Craft.has_value());
    EXPECT_EQ(answer.Craft->work, "13");
    EXPECT_EQ(answer.BattleId, "9");
}

TEST(LoginAnswerTest, NamesTheTextThatIsNotANumber) {
    Network::Responses::AuthResponse response;
    response.info = Network::Responses::AuthResponseInfo{};
    response.walk = std::vector<std::string>{"15", "4"};
    response.pos = std::vector<std::string>{"1", "2", "x3", "4"};
    const auto read = LoginAnswer::Read(response);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    // The index counts from zero and the offending text is quoted unchanged, so a bad answer can
    // be traced to its entry.
    EXPECT_EQ(std::get<std::string>(read), "pos[2] is not a number: 'x3'");
}

// An empty optional means that the parser must refuse the text. Both parsers get the same text, so
// one row shows where they differ.
struct NumberCase {
    std::string Text;
    std::optional<float> Decimal;
    std::optional<int> Integer;
};

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, ReadsOnlyWholeEnUsNumbers) {
    EXPECT_EQ(ParseDecimal(GetParam().Text), GetParam().Decimal) << GetParam().Text;
    EXPECT_EQ(ParseInteger(GetParam().Text), GetParam().Integer) << GetParam().Text;
}

// "2.5" is the row where the parsers part: a decimal but no integer. A comma, a doubled sign or a
// trailing letter spoils the whole text instead of giving the part before it. "nan" is refused
// too, and "1e99" lies beyond the range of a float.
INSTANTIATE_TEST_SUITE_P(, NumberTextTest,
                         testing::Values(NumberCase{"12", 12.0f, 12}, NumberCase{" -7 ", -7.0f, -7},
                                         NumberCase{"+2", 2.0f, 2}, NumberCase{"2.5", 2.5f, std::nullopt},
                                         NumberCase{"2,5", std::nullopt, std::nullopt},
                                         NumberCase{"", std::nullopt, std::nullopt},
                                         NumberCase{"+-1", std::nullopt, std::nullopt},
                                         NumberCase{"nan", std::nullopt, std::nullopt},
                                         NumberCase{"1e99", std::nullopt, std::nullopt},
                                         NumberCase{"3x", std::nullopt, std::nullopt}));

} // namespace
} // namespace TuvraClient::Base
