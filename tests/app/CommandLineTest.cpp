/*
 * Checks both outcomes of ParseCommandLine: filled options on success, or an empty result with the
 * reason in `error`.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using TuvraClient::Launcher::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // The list starts with the first option, without a program name. The lone "-" is accepted as
    // the value of --script although it begins with a dash.
    auto options = ParseCommandLine({"--headless", "--fast", "--data-dir", "/tmp/d", "--config", "c.json",
                                     "--frames", "12", "--script", "-", "--battle-type", "1"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->Headless);
    EXPECT_TRUE(options->Fast);
    EXPECT_EQ(options->DataDir, "/tmp/d");
    EXPECT_EQ(options->Config, "c.json");
    EXPECT_EQ(options->Frames, 12);
    EXPECT_EQ(options->Script, "-");
    EXPECT_EQ(options->BattleType, 1);
    EXPECT_FALSE(options->ShowHelp);
}

TEST(CommandLine, BadArgumentsGiveAOneLineReason) {
    struct Case {
        std::vector<std::string> Args;
        const char* Reason;
    };
    // A missing value and a bad one have different reasons: "--data-dir" at the end has nothing
    // after it, while the empty string after --config is a value and is refused as such. Likewise
    // "-1" is read as the value of --frames, not as another option.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus' (see --help)"},
        {{"--data-dir"}, "missing value after --data-dir"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "-1"}, "bad value '-1' for --frames"},
        {{"--config", ""}, "bad value '' for --config"},
        {{"--battle-type", "2"}, "bad value '2' for --battle-type"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.Args, error));
        EXPECT_EQ(error, c.Reason);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, HelpIsRecognised) {
    std::string error;
    auto options = ParseCommandLine({"-h"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->ShowHelp);
}
