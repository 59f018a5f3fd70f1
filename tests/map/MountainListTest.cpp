/*
 * Checks the mountain list from both ends: the text the planner formats, and the packaged list as
 * it lies on the packaged south-eastern map. Each line of the list is split and parsed here
 * without the provider's parser, turned from world units into a grid place and looked up among the
 * map's tiles.
 */
#include "map/PackagedMaps.h"
#include "tools/mountaingen/MountainPlanner.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace Environment::Map {
namespace {

// Starts with one piece, so an empty text gives one empty piece and a final separator gives an
// empty last one. A doubled space or a line feed at the end thus shows up as a wrong field count.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

TEST(MountainPlanner, FormatsOneLinePerMountainWithoutAFinalLineFeed) {
    EXPECT_EQ(Tuvra::Tools::MountainPlanner::Format({{0, 7, -1200, 350}, {0, 13, 5, -5}}),
              "0 7 -1200 350\n0 13 5 -5");
    EXPECT_EQ(Tuvra::Tools::MountainPlanner::Format({}), "");
}

// The packaged list splits at every line feed into pieces that each hold four integers between single
// spaces, and names up to 14 places on the south-eastern map's rocky ground, clear of roads and water.
TEST(PackagedMountains, EveryLineIsAMountainOnRockyGroundAwayFromRoads) {
    const Platform::Storage::ResourceLocator resources = Tests::BuiltResources();
    const std::optional<std::string> list = resources.LoadText("mountains");
    ASSERT_TRUE(list);
    const auto map = resources.LoadBytes("maps/southeast");
    ASSERT_TRUE(map);
    const Tests::LoadedMap southeast(*map);

    const std::vector<std::string> lines = SplitKeepingEmpty(*list, '\n');
    EXPECT_GE(lines.size(), 1u);
    EXPECT_LE(lines.size(), 14u);
    std::set<int> subtypes;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::vector<std::string> fields = SplitKeepingEmpty(line, ' ');
        ASSERT_EQ(fields.size(), 4u);
        std::array<int, 4> values{};
        for (std::size_t i = 0; i < 4; ++i) {
            char* end = nullptr;
            values[i] = static_cast<int>(std::strtol(fields[i].c_str(), &end, 10));
            // Parsing must have used the whole field. The test for emptiness is needed as well,
            // because strtol on an empty text also leaves end at a terminating zero.
            ASSERT_TRUE(!fields[i].empty() && *end == '\0') << fields[i];
        }
        EXPECT_GE(values[1], 0);
        EXPECT_LT(values[1], 14);
        subtypes.insert(values[1]);
        // Tiles are 5 units wide, so only multiples of 5 are tile centres: 350 is grid place 70.
        // Without this check the division below would round other values to a neighbouring tile
        // unnoticed.
        ASSERT_EQ(values[2] % 5, 0);
        ASSERT_EQ(values[3] % 5, 0);
        const int x = values[2] / 5;
        const int z = values[3] / 5;
        EXPECT_EQ(southeast.TileAt(x, z)->Type(), 4) << "rocky ground";
        // Looks at 21 x 21 squares around the mountain. Each must exist, so a mountain also keeps
        // ten squares away from the map's edge.
        for (int dx = -10; dx <= 10; ++dx) {
            for (int dz = -10; dz <= 10; ++dz) {
                const std::optional<ChunkTile> near = southeast.TileAt(x + dx, z + dz);
                ASSERT_TRUE(near);
                const bool road = (near->Type() >= 5 && near->Type() <= 9) || near->Type() == 17;
                EXPECT_FALSE(road || near->IsWater()) << dx << ", " << dz;
            }
        }
    }
    // The set drops repeated subtypes, so two lines with the same one make it smaller than the
    // list.
    EXPECT_EQ(subtypes.size(), lines.size()) << "each mountain its own template";
}

} // namespace
} // namespace Environment::Map
