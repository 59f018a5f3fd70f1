/*
 * Feeds script text to the parser and checks the commands, or the one error, that come out. Each
 * parsed line carries its command as a variant together with its number in the text. The commands
 * are only read here, never run, so no path or state name has to exist.
 */
#include "app/driver/DriverScript.h"

#include <gtest/gtest.h>
#include <string>

namespace TuvraClient::Launcher {
namespace {

using namespace DriverCommands;

TEST(DriverScript, ParsesEveryCommandWithItsArguments) {
    std::string error;
    // Besides the commands, the text holds a comment line, an empty line, a comment after a
    // command and a "\r\n" ending, none of which may leak into the results.
    const auto script = DriverScript::Parse("# log in\n"
                                            "wait 1.5\n"
                                            "frames 3\n"
                                            "\n"
                                            "click LoginPanel/LoginButton   # the big one\n"
                                            "type LoginPanel/LoginInput Вася Пупкин\n"
                                            "select Launcher/Mode 2\n"
                                            "slide Overlay/Zoom 0.25\n"
                                            "press 100 200.5\n"
                                            "tap 960 540\n"
                                            "drag -30 12\n"
                                            "key escape\n"
                                            "until GameplayState 10\n"
                                            "expect LoginState\n"
                                            "state\n"
                                            "screenshot /tmp/shot.png\n"
                                            "quit\r\n",
                                            error);
    ASSERT_TRUE(script) << error;
    const auto& lines = script->Lines();
    // The text has 17 lines; the comment and the empty line give no command, which leaves 15.
    ASSERT_EQ(lines.size(), 15u);
    // std::get throws when the variant holds another command, so each of these lines also checks
    // the type. The floats can be compared exactly because values such as 1.5 and 200.5 have an
    // exact binary form.
    EXPECT_EQ(std::get<Wait>(lines[0].Command).Seconds, 1.5f);
    EXPECT_EQ(lines[0].Number, 2);
    EXPECT_EQ(std::get<Frames>(lines[1].Command).Count, 3);
    // The trailing comment is cut off together with the spaces before it.
    EXPECT_EQ(std::get<Click>(lines[2].Command).Path, "LoginPanel/LoginButton");
    EXPECT_EQ(lines[2].Number, 5);
    EXPECT_EQ(std::get<Type>(lines[3].Command).Path, "LoginPanel/LoginInput");
    // The text is the rest of the line, so the space between the two words belongs to it.
    EXPECT_EQ(std::get<Type>(lines[3].Command).Text, "Вася Пупкин");
    EXPECT_EQ(std::get<Select>(lines[4].Command).Index, 2);
    EXPECT_EQ(std::get<Slide>(lines[5].Command).Value, 0.25f);
    EXPECT_EQ(std::get<Press>(lines[6].Command).Y, 200.5f);
    EXPECT_EQ(std::get<Tap>(lines[7].Command).X, 960.0f);
    EXPECT_EQ(std::get<Drag>(lines[8].Command).Dx, -30.0f);
    EXPECT_EQ(std::get<Key>(lines[9].Command).Name, "escape");
    EXPECT_EQ(std::get<Until>(lines[10].Command).State, "GameplayState");
    EXPECT_EQ(std::get<Until>(lines[10].Command).Seconds, 10.0f);
    EXPECT_EQ(std::get<Expect>(lines[11].Command).State, "LoginState");
    EXPECT_TRUE(std::holds_alternative<State>(lines[12].Command));
    EXPECT_EQ(std::get<Screenshot>(lines[13].Command).File, "/tmp/shot.png");
    // Would fail if the carriage return stayed attached to the word.
    EXPECT_TRUE(std::holds_alternative<Quit>(lines[14].Command));
}

TEST(DriverScript, TapWorldNamesAGroundPointByXAndZ) {
    std::string error;
    const auto script = DriverScript::Parse("tapworld -12.5 40\n", error);
    ASSERT_TRUE(script) << error;
    const auto& tap = std::get<TapWorld>(script->Lines()[0].Command);
    EXPECT_EQ(tap.X, -12.5f);
    EXPECT_EQ(tap.Z, 40.0f);
}

TEST(DriverScript, TapObjectKeepsTheSpacesOfItsPath) {
    std::string error;
    const auto script =
        DriverScript::Parse("tapobject WorldSpaceBattleVisualizer/User 7\ntapobject Field/Cell_2_1\n", error);
    ASSERT_TRUE(script) << error;
    // The path runs to the end of the line: "User 7" is one object name, not a path followed by an
    // argument.
    EXPECT_EQ(std::get<TapObject>(script->Lines()[0].Command).Path, "WorldSpaceBattleVisualizer/User 7");
    EXPECT_EQ(std::get<TapObject>(script->Lines()[1].Command).Path, "Field/Cell_2_1");
}

TEST(DriverScript, TypeMayTypeNothingAndKeepsInnerSpaces) {
    std::string error;
    const auto script = DriverScript::Parse("type A/B\ntype A/B  two  spaces\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(std::get<Type>(script->Lines()[0].Command).Text, "");
    // Just one space separates the path from the text. Of the two after "A/B" the second is
    // therefore typed, and the two inner ones are kept.
    EXPECT_EQ(std::get<Type>(script->Lines()[1].Command).Text, " two  spaces");
}

TEST(DriverScript, ABadLineFailsTheWholeScriptWithItsNumberAndReason) {
    struct Case {
        const char* Script;
        const char* Error;
    };
    // The reasons follow the stage that fails: unknown command, missing argument, unreadable
    // value, value out of range, argument too many. So "wait -1" is a number but a negative one,
    // while "soon" and "nan" are both refused as unreadable. In the first case a good line comes
    // before the bad one, and the script still fails as a whole.
    const Case cases[] = {
        {"state\njump 3\n", "line 2: unknown command 'jump'"},
        {"wait\n", "line 1: wait: missing seconds"},
        {"wait -1\n", "line 1: wait: seconds must not be negative"},
        {"wait soon\n", "line 1: wait: bad seconds 'soon'"},
        {"frames 2.5\n", "line 1: frames: bad frame count '2.5'"},
        {"press 10\n", "line 1: press: missing y"},
        {"tap 1 2 3\n", "line 1: tap: unexpected '3'"},
        {"tapworld 10\n", "line 1: tapworld: missing z"},
        {"key f13\n",
         "line 1: key: unknown key 'f13' (known: escape, tab, shift+tab, enter, up, down, 1, 2, 3)"},
        {"windowkey f1\n", "line 1: windowkey: unknown window key 'f1' (known: f11, f12)"},
        {"keys\n", "line 1: keys: missing text"},
        {"until GameplayState\n", "line 1: until: missing seconds"},
        {"click\n", "line 1: click: missing path"},
        {"tapobject\n", "line 1: tapobject: missing path"},
        {"select A/B x\n", "line 1: select: bad index 'x'"},
        {"wait nan\n", "line 1: wait: bad seconds 'nan'"},
    };
    // The script is printed with a failure, because the cases share these two checks and a line
    // number alone would not tell them apart.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DriverScript::Parse(c.Script, error)) << c.Script;
        EXPECT_EQ(error, c.Error) << c.Script;
    }
}

} // namespace
} // namespace TuvraClient::Launcher
