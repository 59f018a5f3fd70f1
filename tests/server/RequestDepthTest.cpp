#include "server/GameServerFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace TuvraServer {
namespace {

using Testing::TextOf;

// A ping whose extra member nests `levels` arrays deep, so the whole text nests levels + 1 deep.
std::string PingNesting(int levels) {
    return R"({"cmd":"ping","x":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

class RequestDepthTest : public Testing::GameServerFixture {};

TEST_F(RequestDepthTest, TextsNestedDeeperThanTheLimitAreRefusedBeforeAnyCommand) {
    const int limit = settings.MaxJsonDepth;
    const struct {
        int Levels;
        std::string Result;
        std::string Error;
    } cases[] = {
        {limit - 1, "1", ""},
        {limit, "0", "bad request: nested too deeply"},
        {5000, "0", ""}, // beyond the parser's own limit: refused as not JSON or as too deep
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Levels);
        Send(Alice, PingNesting(test.Levels));
        const Platform::Json::Node answer = link.TakeOne(Alice);
        EXPECT_EQ(TextOf(answer, "r"), test.Result);
        if (!test.Error.empty()) {
            EXPECT_EQ(TextOf(answer, "err"), test.Error);
        }
    }
    const std::string deepObject = R"({"cmd":"ping","x":)" + [&] {
        std::string text;
        for (int i = 0; i < limit; ++i) {
            text += R"({"y":)";
        }
        return text + "1" + std::string(static_cast<std::size_t>(limit), '}');
    }() + "}";
    Send(Alice, deepObject);
    EXPECT_EQ(TextOf(link.TakeOne(Alice), "err"), "bad request: nested too deeply");
}

} // namespace
} // namespace TuvraServer
