/*
 * Drives the sun from a clock set by one web request. Start launches ReadTimeRoutine, which polls
 * the request frame by frame and passes the response to OnAnswer. That sets the hour and opens the
 * gate _loadSuccess, after which ChangeTime, called every frame, steps the hour and updates colour
 * and angle. Construct has to come before Start, or no time is read.
 */
#include "environment/timeday/LightOfWorld.h"

#include "core/log/IAppLogger.h"
#include "panels/overlay/UIOverlay.h"
#include "platform/common/Log.h"
#include "platform/net/IHttpClient.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Environment::Weather::TimeDay {

Platform::Scene::Routine ReadTimeRoutine(LightOfWorld* clock, std::weak_ptr<const void> life) {
    const std::shared_ptr<const Platform::Net::HttpTransfer> request =
        clock->_dependencies->Http.Get(clock->_dependencies->WebServiceUrl);
    while (!request->IsDone()) {
        co_await Platform::Scene::WaitFrame{};
        // `clock` is a raw pointer, so after each wait the component must be known to be alive
        // before it is touched again.
        if (life.expired()) {
            co_return;
        }
    }
    clock->OnAnswer(request->Response());
}

void LightOfWorld::Construct(const Dependencies& dependencies) {
    // The stored struct holds references, so the services must outlive this component.
    _dependencies.emplace(dependencies);
}

void LightOfWorld::Awake() {
    _light = gameObject().GetComponent<Platform::Scene::Light>();
    _timeHandler = std::make_unique<TimeHandler>();
    // ColorHandler keeps a reference to the TimeHandler, which therefore has to be made first.
    _colorHandler = std::make_unique<ColorHandler>(*_timeHandler);
}

void LightOfWorld::Start() {
    if (_dependencies) {
        _reading = _dependencies->Async.StartAsync(ReadTimeRoutine(this, Life()));
    }
}

void LightOfWorld::OnDestroy() {
    _reading.Stop();
}

// The application log keeps nothing by default; the engine log shows the warning on the console too.
void LightOfWorld::Warn(const std::string& text) const {
    _dependencies->Logger.Log(text);
    Platform::Log::Warning("LightOfWorld: " + text);
}

double LightOfWorld::Now() const {
    return gameObject().GetScene().GetClock().Time();
}

void LightOfWorld::OnAnswer(const Platform::Net::HttpResponse& response) {
    if (!response.Succeeded()) {
        Warn(_dependencies->WebServiceUrl + " service not responding.");
        return;
    }
    const std::string* header = response.Header("Date");
    const std::string text = header != nullptr ? *header : std::string();
    const std::optional<std::int64_t> instant = _dependencies->Http.ParseDate(text);
    // A date that does not parse goes on as the empty value: hour, minute and second 0.
    Platform::CivilTime local;
    Platform::CivilTime moscow;
    if (instant) {
        // The sun follows the local hour, while the overlay and MoscowTime get UTC+3.
        local = Platform::CivilTime::Local(*instant);
        moscow = Platform::CivilTime::AtOffset(*instant, MskUTC * 3600);
    } else {
        Warn(text + " : failed to parse.");
    }
    _moscowTime = moscow;
    if (_dependencies->Overlay != nullptr) {
        _dependencies->Overlay->DateTime = moscow;
    }
    // ChangeTime returns early without this flag. The due time is still 0 here, so the call below
    // steps at once: a local hour of 9 becomes 10.
    _loadSuccess = true;
    _currentHour = local.Hour;
    ChangeTime();
    // Set after ChangeTime, which writes a due time of its own that this one replaces.
    _lightChangeTime =
        Now() + (SecondsInHour - (MinutesInHour - static_cast<float>(local.Minute)) * SecondsInMinute -
                 static_cast<float>(local.Second));
}

void LightOfWorld::ChangeTime() {
    if (!_loadSuccess || _lightChangeTime > Now()) {
        return;
    }
    // Wraps at midnight: 23 goes to 0.
    _currentHour = (_currentHour + 1) % TimeHandler::HoursDay;
    _timeDay = _timeHandler->DetermineTimeDay(_currentHour);
    if (_light != nullptr) {
        _light->Color = _colorHandler->ChangeColor(_timeDay, _currentHour);
    }
    // At night the light keeps the angle of the last evening step.
    if (_timeDay != TimeDay::Hight) {
        ChangeLightRotation();
    }
    // Counted from now, so a late call still steps a single hour.
    _lightChangeTime = Now() + SecondsInHour;
}

// Height climbs 3 degrees an hour from 30 at hour 4 to 48 at hour 10, holds 50 by day, then sinks
// to 32 at hour 22. Heading turns 10 degrees an hour, from 10 at hour 4 to 190 at hour 22.
void LightOfWorld::ChangeLightRotation() {
    const std::int32_t hour = _currentHour % TimeHandler::HoursDay;
    float x = 0.0f;
    switch (_timeDay) {
    case TimeDay::Morning:
        x = 30.0f + static_cast<float>(hour - 4) * 3.0f;
        break;
    case TimeDay::Day:
        x = 50.0f;
        break;
    case TimeDay::Evening:
        x = 50.0f - static_cast<float>(hour - 16) * 3.0f;
        break;
    default:
        break;
    }
    const float y = 10.0f + static_cast<float>(hour - 4) * 10.0f;
    transform().SetEulerAngles({x, y, 0.0f});
}

} // namespace Environment::Weather::TimeDay
