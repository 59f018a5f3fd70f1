/*
 * Checks a sun that asks a server for the time once and from then on moves its light through the
 * hours. SetUp starts the component with scripted HTTP, and AnswerDate supplies the reply whose
 * Date header sets the clock. The hour is stepped forward as soon as the reply is read, and later
 * steps follow when the scene's clock reaches LightChangeTime. Long frames stand in for waiting.
 * Without a usable answer the light keeps the colour and rotation the scene gave it.
 */
#include "environment/timeday/LightOfWorld.h"

#include "core/log/IAppLogger.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/ScriptedHttp.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace Environment::Weather::TimeDay;
using Platform::Net::HttpResponse;
using Platform::Scene::Color;
using Platform::Scene::Vector3;

namespace {

// Keeps a copy of each message, so the tests can compare the whole log and would notice an extra
// line.
class RecordingLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view message) override { Lines.emplace_back(message); }
    std::vector<std::string> Lines;
};

const Color SceneColour{1.0f, 0.96f, 0.86f, 1.0f};
const Vector3 SceneRotation{50.0f, 325.0f, 0.0f};
const Color DayColour{0xCC / 255.0f, 0xC3 / 255.0f, 0xA9 / 255.0f, 1.0f};
const Color Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* Url = "http://clock.test/";

class LightOfWorldTest : public ::testing::Test {
protected:
    // The device's zone is UTC here, so the local time is the Date header's own.
    static void SetUpTestSuite() {
        // The 1 overwrites a zone that is already set, and tzset makes the C library take up the
        // change.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    Platform::Scene::Scene scene;
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    TuvraTests::ScriptedHttp http;
    RecordingLogger logger;
    Platform::Scene::GameObject& sun = scene.CreateObject("Sun");
    Platform::Scene::Light& light = sun.AddComponent<Platform::Scene::Light>();
    LightOfWorld* clock = nullptr;

    // Construct has to come before the first frame, because that frame sends the request. Colour
    // and rotation are set earlier still, so that a test can tell whether the clock has touched
    // them.
    void SetUp() override {
        sun.transform().SetEulerAngles(SceneRotation);
        light.Color = SceneColour;
        clock = &sun.AddComponent<LightOfWorld>();
        clock->Construct({http, async, logger, nullptr, Url});
        scene.RunFrame(0.02f);
        ASSERT_EQ(http.Sent.size(), 1u);
        ASSERT_EQ(http.Sent[0]->Url(), Url);
    }

    // Answers the time request with `date` as its Date header and runs the frame that reads it.
    void AnswerDate(const std::string& date) {
        http.Answer(0, {.Status = 200, .Headers = {{"date", date}}});
        scene.RunFrame(0.02f);
    }
    // Seconds until the next step; negative when the step is overdue.
    double DueIn() const { return clock->LightChangeTime() - scene.GetClock().Time(); }
};

void ExpectColour(const Color& actual, const Color& expected) {
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_NEAR(actual[channel], expected[channel], 1e-5f) << "channel " << channel;
    }
}

// Angles are compared as plain numbers without wrapping, so 325 and -35 would count as different.
void ExpectRotation(const Vector3& actual, const Vector3& expected) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << "axis " << axis;
    }
}

TEST_F(LightOfWorldTest, ATimeReadAtQuarterPastTenStepsToElevenAndDueAgainIn880Seconds) {
    AnswerDate("Wed, 23 Dec 2026 10:15:20 GMT");
    EXPECT_TRUE(clock->LoadSuccess());
    EXPECT_EQ(clock->CurrentHour(), 11);
    EXPECT_EQ(clock->CurrentTimeDay(), TimeDay::Day);
    ExpectColour(light.Color, DayColour);
    // In the hours checked in these tests the turn about y equals 10° · (hour - 3): 10 at hour 4,
    // 80 at hour 11 and 190 at hour 22.
    ExpectRotation(sun.transform().EulerAngles(), {50.0f, 80.0f, 0.0f});
    // The first wait is 60 · minute - second: 60 · 15 - 20 = 880.
    EXPECT_NEAR(DueIn(), 880.0, 1e-6);
    ASSERT_TRUE(clock->MoscowTime());
    // Moscow time is three hours ahead of the header's GMT, and it keeps the time as read, not the
    // stepped hour.
    EXPECT_EQ(*clock->MoscowTime(), (Platform::CivilTime{2026, 12, 23, 13, 15, 20}));

    scene.RunFrame(879.0f);
    EXPECT_EQ(clock->CurrentHour(), 11) << "not due yet";
    // The frame ends half a second past the due time, yet the next wait is a full 3600 s: it
    // counts from the frame that made the step.
    scene.RunFrame(1.5f);
    EXPECT_EQ(clock->CurrentHour(), 12);
    EXPECT_NEAR(DueIn(), 3600.0, 1e-6);
}

TEST_F(LightOfWorldTest, HalfAMinutePastTenAtNightStepsToElevenThenMidnightInTheNextFrame) {
    AnswerDate("Wed, 23 Dec 2026 22:00:30 GMT");
    EXPECT_EQ(clock->CurrentHour(), 23);
    ExpectColour(light.Color, Black);
    // Hour 23 belongs to the night, which sets the colour but leaves the rotation as the scene had
    // it.
    ExpectRotation(sun.transform().EulerAngles(), SceneRotation);
    EXPECT_LT(DueIn(), 0.0) << "60 * 0 - 30 seconds: due at once";

    // One frame makes one step, so the overdue hour follows here. The hour wraps from 23 to 0, and
    // from now on the wait is a full hour.
    scene.RunFrame(0.02f);
    EXPECT_EQ(clock->CurrentHour(), 0);
    ExpectColour(light.Color, Black);
    EXPECT_NEAR(DueIn(), 3600.0, 1e-6);
}

TEST_F(LightOfWorldTest, NightHoursKeepTheDirectionAndDaytimeHoursSetIt) {
    AnswerDate("Wed, 23 Dec 2026 21:00:00 GMT");
    // Stepped to 22 at once: the evening's last hour still turns the sun.
    ExpectRotation(sun.transform().EulerAngles(), {32.0f, 190.0f, 0.0f});
    // With minute and second 0 the first wait is 0, so the first long frame already steps to 23.
    // Each further frame of 3600 s is just long enough for one more hour.
    for (int hour : {23, 0, 1, 2, 3}) {
        scene.RunFrame(3600.0f);
        ASSERT_EQ(clock->CurrentHour(), hour);
        ExpectColour(light.Color, Black);
        ExpectRotation(sun.transform().EulerAngles(), {32.0f, 190.0f, 0.0f});
    }
    scene.RunFrame(3600.0f);
    ASSERT_EQ(clock->CurrentHour(), 4);
    ExpectRotation(sun.transform().EulerAngles(), {30.0f, 10.0f, 0.0f});
}

TEST_F(LightOfWorldTest, NoAnswerOrAnErrorAnswerKeepsTheScenesLightForGood) {
    // The second answer carries a valid Date header, which shows that an error status alone is
    // enough for the time to be ignored.
    const HttpResponse answers[] = {{.Status = 0, .Error = "Couldn't connect to server"},
                                    {.Status = 503, .Headers = {{"date", "Wed, 23 Dec 2026 10:15:20 GMT"}}}};
    for (const HttpResponse& answer : answers) {
        // Each answer gets its own scene, server and clock, so that its request is number 0 and
        // nothing remains from the case before.
        Platform::Scene::Scene other;
        auto& runner = other.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
        auto& otherSun = other.CreateObject("Sun");
        otherSun.transform().SetEulerAngles(SceneRotation);
        auto& otherLight = otherSun.AddComponent<Platform::Scene::Light>();
        otherLight.Color = SceneColour;
        TuvraTests::ScriptedHttp server;
        RecordingLogger log;
        auto& otherClock = otherSun.AddComponent<LightOfWorld>();
        otherClock.Construct({server, runner, log, nullptr, Url});
        other.RunFrame(0.02f);
        server.Answer(0, answer);
        for (int frame = 0; frame < 3; ++frame) {
            // Longer than the hour between steps, so a clock that was running would have moved the
            // light.
            other.RunFrame(4000.0f);
        }
        EXPECT_FALSE(otherClock.LoadSuccess());
        ExpectColour(otherLight.Color, SceneColour);
        ExpectRotation(otherSun.transform().EulerAngles(), SceneRotation);
        EXPECT_FALSE(otherClock.MoscowTime());
        EXPECT_EQ(log.Lines, std::vector<std::string>{std::string(Url) + " service not responding."});
        EXPECT_EQ(server.Sent.size(), 1u) << "no retry";
    }
}

TEST_F(LightOfWorldTest, ADateThatDoesNotParseIsLoggedAndCountsAsMidnight) {
    AnswerDate("the twenty-third of December");
    EXPECT_EQ(logger.Lines, std::vector<std::string>{"the twenty-third of December : failed to parse."});
    EXPECT_TRUE(clock->LoadSuccess());
    // The failed parse leaves 00:00:00, and the usual step on reading makes that hour 1. The load
    // still counts as successful, unlike with an error answer.
    EXPECT_EQ(clock->CurrentHour(), 1);
    EXPECT_NEAR(DueIn(), 0.0, 1e-6) << "minute 0, second 0: the next step is due at once";
}

} // namespace
