/*
 * Pins down the text MapObjectBase makes of a coordinate and the id it hashes from a pair of them,
 * so that a change to either shows up as a failed comparison.
 */
#include "map/objects/MapObjectBase.h"

#include <gtest/gtest.h>

namespace Environment::Map::Object {
namespace {

TEST(MapObjectBase, WritesCoordinatesInTheGeneralFormatOfSevenDigits) {
    struct Case {
        float Value;
        const char* Text;
    };
    // Seven significant digits turn 1234567.5 into 1234568. The exponent form begins at 1E+07 and
    // below 0.0001.
    const Case cases[] = {
        {12.5f, "12.5"},         {-40.0f, "-40"},     {0.0f, "0"},         {1234.567f, "1234.567"},
        {1234567.5f, "1234568"}, {0.00001f, "1E-05"}, {0.0001f, "0.0001"}, {10000000.0f, "1E+07"},
        {-2497.5f, "-2497.5"},   {0.1f, "0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapObjectBase::IdText(c.Value), c.Text) << c.Value;
    }
}

// Reference ids worked out by hand from the definition (the text's characters hashed in pairs).
TEST(MapObjectBase, IdsMatchTheSharedDefinition) {
    EXPECT_EQ(MapObjectBase::GetId(12.5f, -40.0f), -467557419);
    EXPECT_EQ(MapObjectBase::GetId(0.0f, 0.0f), 98844766);
    EXPECT_EQ(MapObjectBase::GetId(0.00001f, 100.0f), 744477489);
    // Swapping the coordinates must give another id, so their order counts.
    EXPECT_NE(MapObjectBase::GetId(12.5f, -40.0f), MapObjectBase::GetId(-40.0f, 12.5f));
}

} // namespace
} // namespace Environment::Map::Object
