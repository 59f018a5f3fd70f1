#pragma once

#include "app/driver/ClientSnapshot.h"
#include "platform/scene/Math.h"

#include <optional>

namespace TuvraClient::Launcher {

// The "light" member of the state: the sun's colour (r, g, b, a) and its rotation as Euler angles in
// degrees, or null when the scene has no light.
class LightSection final : public ISnapshotSection {
public:
    struct Sun {
        Platform::Scene::Color Color{1.0f};
        Platform::Scene::Vector3 Rotation{0.0f};
    };

    explicit LightSection(std::optional<Sun> sun) : _sun(sun) {}

    std::string Key() const override { return "light"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    std::optional<Sun> _sun;
};

} // namespace TuvraClient::Launcher
