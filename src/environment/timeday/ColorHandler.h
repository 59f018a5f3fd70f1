#pragma once

#include "environment/timeday/TimeHandler.h"
#include "platform/scene/Math.h"

namespace Environment::Weather::TimeDay {

// The sun's colour for an hour: black at night, blending through orange in the morning and evening to
// the pale day colour, one step per hour.
class ColorHandler {
public:
    explicit ColorHandler(const TimeHandler& timeHandler) : _timeHandler(timeHandler) {}

    Platform::Scene::Color ChangeColor(TimeDay timeDay, std::int32_t hour);
    // The blend for the stored part of the day and hour: from the first colour to the second up to the
    // part's peak, then from the second towards the third.
    Platform::Scene::Color CalculateGradient(const Platform::Scene::Color& originalColor,
                                             const Platform::Scene::Color& intermediateColor,
                                             const Platform::Scene::Color& finalColor) const;

private:
    // "#935400", "#CCC3A9", "#935400" and black, all opaque.
    Platform::Scene::Color _colorMorning{0x93 / 255.0f, 0x54 / 255.0f, 0x00 / 255.0f, 1.0f};
    Platform::Scene::Color _colorDay{0xCC / 255.0f, 0xC3 / 255.0f, 0xA9 / 255.0f, 1.0f};
    Platform::Scene::Color _colorEvening{0x93 / 255.0f, 0x54 / 255.0f, 0x00 / 255.0f, 1.0f};
    Platform::Scene::Color _colorHight{0.0f, 0.0f, 0.0f, 1.0f};
    const TimeHandler& _timeHandler;
    TimeDay _currentTimeDay = TimeDay::Hight;
    std::int32_t _currentHour = 0;
};

} // namespace Environment::Weather::TimeDay
