#include "app/driver/WorldFieldSection.h"

#include "battle/world/WorldFieldFixture.h"
#include "platform/json/Writer.h"

#include <gtest/gtest.h>
#include <string>

namespace TuvraClient::WorldSpaceBattle {
namespace {

using Launcher::WorldFieldSection;

std::string Written(const WorldSpaceBattleVisualizer& field) {
    Platform::Json::Writer out;
    WorldFieldSection(WorldFieldSection::Of(field)).Write(out);
    return out.Take();
}

// What a driver script sees of the field: its size, the marker, the obstacles, each fighter's cell and
// whether it is walking there, and whose fighter the camera orbits.
TEST_F(WorldFieldFixture, TheStateReportsTheFieldAsShown) {
    view.Show(false);
    EXPECT_EQ(
        Written(view),
        R"({"shown":false,"cells":[0,0],"marker":null,"obstacles":[],"fighters":[],"cameraTarget":null})");

    view.Show(true);
    State(Fighter(LocalPlayer, {1, 1}, 0) + "," + Fighter("9", {3, 1}, 1), R"({"x":2,"y":3})");
    Frames(1);
    State(Fighter(LocalPlayer, {2, 1}, 0) + "," + Fighter("9", {3, 1}, 1), std::nullopt);
    Frames(1);
    TapCell({0, 2});
    EXPECT_EQ(Written(view), R"({"shown":true,"cells":[5,4],"marker":[0,2],"obstacles":[[2,3]],)"
                             R"("fighters":[{"id":"7","cell":[2,1],"walking":true},)"
                             R"({"id":"9","cell":[3,1],"walking":false}],"cameraTarget":"7"})");
}

} // namespace
} // namespace TuvraClient::WorldSpaceBattle
