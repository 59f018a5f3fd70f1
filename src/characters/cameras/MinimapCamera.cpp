#include "characters/cameras/MinimapCamera.h"

#include "characters/ILocalPlayerController.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace TuvraClient::Gameplay {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Vector3;

// A warm red and a pale rim, readable on grass, sand and snow alike.
constexpr Platform::Scene::Color ArrowColor{0.92f, 0.22f, 0.16f, 1.0f};
constexpr Platform::Scene::Color RimColor{1.0f, 0.95f, 0.8f, 1.0f};

void AddShape(GameObject& parent, std::string name, Platform::Scene::PrimitiveType primitive,
              Vector3 position, Vector3 size, Platform::Scene::Color color) {
    GameObject& part = parent.GetScene().CreateObject(std::move(name));
    part.transform().SetParent(&parent.transform(), false);
    part.transform().SetLocalPosition(position);
    part.AddComponent<Platform::Scene::MeshFilter>().Mesh = {primitive, size};
    part.AddComponent<Platform::Scene::MeshRenderer>().Material.Color = color;
}

// The arrow points along its local +y; its base turns it a quarter about x, so that +y is north and its
// local z axis is the world's vertical, seen from above as a flat red arrowhead with a pale rim.
Platform::Scene::Transform& MakeArrow(Platform::Scene::Scene& scene) {
    GameObject& base = scene.CreateObject("MinimapArrowBase");
    base.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject& arrow = scene.CreateObject("MinimapArrow");
    arrow.transform().SetParent(&base.transform(), false);
    AddShape(arrow, "Rim", Platform::Scene::PrimitiveType::Cone, {0.0f, 0.0f, 0.05f}, {2.6f, 3.4f, 0.2f},
             RimColor);
    AddShape(arrow, "Head", Platform::Scene::PrimitiveType::Cone, {0.0f, 0.05f, -0.1f}, {2.0f, 2.8f, 0.3f},
             ArrowColor);
    return arrow.transform();
}

} // namespace

MinimapCamera& MinimapCamera::Install(Platform::Scene::Scene& scene, const ILocalPlayerController& player) {
    GameObject& object = scene.CreateObject("MinimapCamera");
    object.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<Platform::Scene::Camera>();
    camera.FieldOfView = 60.0f;
    camera.NearClip = 1.0f;
    camera.FarClip = Height + 20.0f;
    camera.TargetTexture = TextureName;
    camera.TargetSize = TextureSize;
    auto& minimap = object.AddComponent<MinimapCamera>();
    minimap.Construct(player, MakeArrow(scene));
    return minimap;
}

void MinimapCamera::Construct(const ILocalPlayerController& player, Platform::Scene::Transform& arrow) {
    _player = &player;
    _arrow = &arrow;
}

void MinimapCamera::LateUpdate() {
    if (_player == nullptr) {
        return;
    }
    const Vector3 position = _player->Position();
    transform().SetPosition(position + Vector3(0.0f, Height, 0.0f));
    _arrow->SetPosition(position + Vector3(0.0f, ArrowHeight, 0.0f));
    const float heading = Platform::Scene::Heading(_player->Forward());
    _arrow->SetLocalEulerAngles({0.0f, 0.0f, -heading});
}

} // namespace TuvraClient::Gameplay
