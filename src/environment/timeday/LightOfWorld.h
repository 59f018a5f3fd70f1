#pragma once

#include "environment/timeday/ColorHandler.h"
#include "environment/timeday/TimeHandler.h"
#include "platform/common/CivilTime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Net {
class IHttpClient;
struct HttpResponse;
} // namespace Platform::Net
namespace Platform::Scene {
class AsyncProvider;
class Light;
} // namespace Platform::Scene
namespace TuvraClient::Services {
class IAppLogger;
}
namespace TuvraClient::UI {
class UIOverlay;
}

namespace Environment::Weather::TimeDay {

// The day and night clock on the sun's object. When it starts it reads the time once from a web
// server's Date header, hands the Moscow time to the overlay and steps to the next hour at once; from
// then on it steps one hour per hour of play, giving the sun the hour's colour and, except at night,
// its height and heading. Until the time is read, or if it never is, the sun stays as the scene made it.
class LightOfWorld : public Platform::Scene::Component {
public:
    static constexpr std::int32_t MskUTC = 3;
    static constexpr float SecondsInHour = 3600.0f;
    static constexpr float SecondsInMinute = 60.0f;
    static constexpr float MinutesInHour = 60.0f;

    struct Dependencies {
        Platform::Net::IHttpClient& Http;
        Platform::Scene::AsyncProvider& Async;
        TuvraClient::Services::IAppLogger& Logger;
        // May be null: the clock then only drives the light.
        TuvraClient::UI::UIOverlay* Overlay = nullptr;
        // A web server's root page (plain HTTP) whose Date header gives the time.
        std::string WebServiceUrl;
    };

    void Construct(const Dependencies& dependencies);

    bool LoadSuccess() const { return _loadSuccess; }
    std::int32_t CurrentHour() const { return _currentHour; }
    TimeDay CurrentTimeDay() const { return _timeDay; }
    // Engine time at which the next hour step is due.
    double LightChangeTime() const { return _lightChangeTime; }
    // The Moscow date and time read, once read.
    const std::optional<Platform::CivilTime>& MoscowTime() const { return _moscowTime; }

    // Steps to the next hour when its time has come (every frame).
    void ChangeTime();
    // Points the light for the current hour.
    void ChangeLightRotation();

    std::string TypeName() const override { return "LightOfWorld"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override { ChangeTime(); }
    void OnDestroy() override;

private:
    friend Platform::Scene::Routine ReadTimeRoutine(LightOfWorld* clock, std::weak_ptr<const void> life);
    void OnAnswer(const Platform::Net::HttpResponse& response);
    double Now() const;
    void Warn(const std::string& text) const;

    std::optional<Dependencies> _dependencies;
    Platform::Scene::Light* _light = nullptr;
    std::unique_ptr<TimeHandler> _timeHandler;
    std::unique_ptr<ColorHandler> _colorHandler;
    bool _loadSuccess = false;
    TimeDay _timeDay = TimeDay::Hight;
    std::int32_t _currentHour = 0;
    double _lightChangeTime = 0.0;
    std::optional<Platform::CivilTime> _moscowTime;
    Platform::Scene::RoutineHandle _reading;
};

} // namespace Environment::Weather::TimeDay
