// The client's day and night clock reading the real server's Date header.
#include "e2e/DriverRun.h"
#include "e2e/support/ServerProcess.h"
#include "platform/json/Document.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraTests {
namespace {

// Runs the client by script against a server whose clock is set on the command line, then checks
// the last state line it printed. The clock member must show the exact local time, while the light
// member must show the colour and rotation of the hour stepped to. Floats turns the JSON arrays
// into vectors so that the light can be compared number by number within a tolerance.
std::vector<float> Floats(const Platform::Json::Value& array) {
    std::vector<float> numbers;
    for (const Platform::Json::Value element : array.Elements()) {
        numbers.push_back(element.AsFloat32());
    }
    return numbers;
}

// The server's clock says 04:15 UTC and the client runs in Moscow's zone: the clock reads 07:15 local
// time and steps at once to 8 o'clock, full morning light.
TEST(ClockEndToEndTest, TheSunTakesTheMorningLightFromTheServersDate) {
    ServerProcess server({.ExtraArguments = {"--clock", "2026-12-23T04:15:00Z"}});
    // Set before RunScript because a started program takes its environment from this process, and
    // removed afterwards so that later tests do not run in this zone.
    setenv("TZ", "Europe/Moscow", 1);
    const ClientRun run = RunScript(server,
                                    "until LoginState 20\n"
                                    "wait 2\n"
                                    "state\n",
                                    {.Fast = false});
    unsetenv("TZ");
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_FALSE(run.States.empty()) << run.Errors;
    const auto document = Platform::Json::Document::Parse(run.States.back());
    const Platform::Json::Value root = document.Root();

    const auto clock = root.Find("clock");
    ASSERT_TRUE(clock);
    ASSERT_TRUE(clock->IsObject()) << run.States.back();
    EXPECT_EQ(clock->Find("year")->AsInteger(), 2026);
    EXPECT_EQ(clock->Find("month")->AsInteger(), 12);
    EXPECT_EQ(clock->Find("day")->AsInteger(), 23);
    // The clock keeps the real hour, 04 UTC plus Moscow's three; only the light moves on to eight.
    EXPECT_EQ(clock->Find("hour")->AsInteger(), 7);
    EXPECT_EQ(clock->Find("minute")->AsInteger(), 15);

    const auto light = root.Find("light");
    ASSERT_TRUE(light);
    ASSERT_TRUE(light->IsObject()) << run.States.back();
    const std::vector<float> colour = Floats(*light->Find("color"));
    // Colour bytes scaled to the range 0 to 1: 0x93 is 147, giving about 0.576, and 0x54 is 84,
    // giving about 0.329.
    const std::vector<float> morning = {0x93 / 255.0f, 0x54 / 255.0f, 0.0f, 1.0f};
    // Equal sizes are required first, as the loop indexes both vectors by the same channel.
    ASSERT_EQ(colour.size(), morning.size());
    for (std::size_t channel = 0; channel < morning.size(); ++channel) {
        EXPECT_NEAR(colour[channel], morning[channel], 1e-4f) << channel;
    }
    const std::vector<float> rotation = Floats(*light->Find("rotation"));
    const std::vector<float> hourEight = {42.0f, 50.0f, 0.0f};
    ASSERT_EQ(rotation.size(), hourEight.size());
    for (std::size_t axis = 0; axis < hourEight.size(); ++axis) {
        EXPECT_NEAR(rotation[axis], hourEight[axis], 1e-3f) << axis;
    }
}

} // namespace
} // namespace TuvraTests
