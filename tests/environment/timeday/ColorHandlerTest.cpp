/*
 * Checks how the day is divided into parts and which light colour belongs to each hour.
 * TimeHandler maps an hour to its part, start, length and peak; ColorHandler is built on it and
 * turns a part and an hour into a colour. The tables here spell out the expected schedule, so a
 * change to the division of the day has to be made in both tests.
 */
#include "environment/timeday/ColorHandler.h"

#include "environment/timeday/TimeHandler.h"

#include <gtest/gtest.h>

using namespace Environment::Weather::TimeDay;
using Platform::Scene::Color;

namespace {

const Color Morning{0x93 / 255.0f, 0x54 / 255.0f, 0.0f, 1.0f};
const Color Day{0xCC / 255.0f, 0xC3 / 255.0f, 0xA9 / 255.0f, 1.0f};
const Color Evening = Morning;
const Color Night{0.0f, 0.0f, 0.0f, 1.0f};

// Linear mix: t = 0 gives `from` and t = 1 gives `to`, alpha included.
Color Blend(const Color& from, const Color& to, float t) {
    return from + (to - from) * t;
}

TEST(ColorHandlerTest, EveryHourGetsTheColourOfTheTable) {
    struct Row {
        int Hour;
        TimeDay Part;
        Color Expected;
    };
    // A part begins with the colour of the part before and reaches its own at its peak. Morning
    // starts at 4 and peaks at 7, so hour 5 is (5 - 4) / (7 - 4) = 1/3 of the way. The colour then
    // holds until the last hour, 10 or 22, which is already halfway to the next part.
    const Row table[] = {
        {0, TimeDay::Hight, Night},
        {1, TimeDay::Hight, Night},
        {2, TimeDay::Hight, Night},
        {3, TimeDay::Hight, Night},
        {4, TimeDay::Morning, Night},
        {5, TimeDay::Morning, Blend(Night, Morning, 1.0f / 3.0f)},
        {6, TimeDay::Morning, Blend(Night, Morning, 2.0f / 3.0f)},
        {7, TimeDay::Morning, Morning},
        {8, TimeDay::Morning, Morning},
        {9, TimeDay::Morning, Morning},
        {10, TimeDay::Morning, Blend(Morning, Day, 0.5f)},
        {11, TimeDay::Day, Day},
        {12, TimeDay::Day, Day},
        {13, TimeDay::Day, Day},
        {14, TimeDay::Day, Day},
        {15, TimeDay::Day, Day},
        {16, TimeDay::Evening, Day},
        {17, TimeDay::Evening, Blend(Day, Evening, 1.0f / 3.0f)},
        {18, TimeDay::Evening, Blend(Day, Evening, 2.0f / 3.0f)},
        {19, TimeDay::Evening, Evening},
        {20, TimeDay::Evening, Evening},
        {21, TimeDay::Evening, Evening},
        {22, TimeDay::Evening, Blend(Evening, Night, 0.5f)},
        {23, TimeDay::Hight, Night},
    };
    const TimeHandler time;
    ColorHandler colours(time);
    for (const Row& row : table) {
        // The part is checked first and ends the test on a mismatch, since the colour depends on
        // it.
        ASSERT_EQ(time.DetermineTimeDay(row.Hour), row.Part) << "hour " << row.Hour;
        const Color colour = colours.ChangeColor(row.Part, row.Hour);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(colour[channel], row.Expected[channel], 1e-5f)
                << "hour " << row.Hour << " channel " << channel;
        }
    }
}

TEST(TimeHandlerTest, PartsStartPeakAndLastAsTheDayIsDivided) {
    const TimeHandler time;
    struct Row {
        TimeDay Part;
        int Start;
        int Range;
    };
    // Each start plus its range is the next start: 4 + 7 = 11, 11 + 5 = 16, 16 + 7 = 23, and 23 +
    // 5 = 28, which is 4 on the next day. The value 0 is answered like Hight.
    for (const Row& row :
         {Row{TimeDay::Morning, 4, 7}, Row{TimeDay::Day, 11, 5}, Row{TimeDay::Evening, 16, 7},
          Row{TimeDay::Hight, 23, 5}, Row{static_cast<TimeDay>(0), 23, 5}}) {
        EXPECT_EQ(time.GetStartTime(row.Part), row.Start);
        EXPECT_EQ(time.GetRangeTimeDay(row.Part), row.Range);
    }
    // The pairs take hours at the edges of each part. Hour 23 already has the peak at 1 of the
    // following night, and 30, which is no hour of the day, gets the same answer.
    const std::pair<int, int> peaks[] = {{0, 1},   {3, 1},   {4, 7},   {10, 7}, {11, 13},
                                         {15, 13}, {16, 19}, {22, 19}, {23, 1}, {30, 1}};
    for (const auto& [hour, peak] : peaks) {
        EXPECT_EQ(time.PeakTimeDay(hour), peak) << "hour " << hour;
    }
}

} // namespace
