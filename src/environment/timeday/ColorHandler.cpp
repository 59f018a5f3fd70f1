/*
 * Picks the sun's colour for an hour by blending between fixed colours. ChangeColor stores the
 * part of the day and the hour, which CalculateGradient then reads together with the TimeHandler's
 * start, peak and length.
 */
#include "environment/timeday/ColorHandler.h"

#include <algorithm>

namespace Environment::Weather::TimeDay {
namespace {

using Platform::Scene::Color;

Color Interpolate(const Color& from, const Color& to, float t) {
    // Needed by the falling half of the gradient, whose first step comes out below 0.
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

} // namespace

Color ColorHandler::ChangeColor(TimeDay timeDay, std::int32_t hour) {
    // Must be stored before the switch, since CalculateGradient takes no hour of its own.
    _currentTimeDay = timeDay;
    _currentHour = hour;
    switch (timeDay) {
    case TimeDay::Evening:
        return CalculateGradient(_colorDay, _colorEvening, _colorHight);
    case TimeDay::Morning:
        return CalculateGradient(_colorHight, _colorMorning, _colorDay);
    case TimeDay::Hight:
        return _colorHight;
    default:
        return _colorDay;
    }
}

Color ColorHandler::CalculateGradient(const Color& originalColor, const Color& intermediateColor,
                                      const Color& finalColor) const {
    const std::int32_t start = _timeHandler.GetStartTime(_currentTimeDay);
    const std::int32_t peak = _timeHandler.PeakTimeDay(_currentHour);
    const auto c = static_cast<float>(_currentHour - start);
    // 3 for morning (7 - 4) and evening (19 - 16). The divisions below need it to be neither 0 nor
    // 1.
    const auto d = static_cast<float>(peak - start);
    if (c <= d) {
        return Interpolate(originalColor, intermediateColor, c / d);
    }
    // In the morning shortened is 2, so hour 8 gives (2 - 7 + 4) / 2 = -0.5, clamped to 0; hour 9
    // gives 0 and hour 10 gives 0.5.
    const float shortened = d - 1.0f;
    const float past = shortened - static_cast<float>(_timeHandler.GetRangeTimeDay(_currentTimeDay)) + c;
    return Interpolate(intermediateColor, finalColor, past / shortened);
}

} // namespace Environment::Weather::TimeDay
