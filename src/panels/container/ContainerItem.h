#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// One entry of an opened container: its picture, its name and how many there are. Rows hang from the
// top of their list's content, so a row's position is its top edge measured down from the content's.
class ContainerItem : public Platform::Scene::Component {
public:
    static constexpr Platform::Scene::Vector2 RowSize{1200.0f, 100.0f};

    // Builds a row named `name` under `content`, at the content's top: the "Picture" on the left, then
    // "Label" and "CountLabel".
    static ContainerItem& Create(Platform::Scene::GameObject& content, std::string name);

    Platform::UI::RichText* Label = nullptr;
    Platform::UI::RichText* CountLabel = nullptr;
    Platform::UI::Image* Picture = nullptr;

    void Init(const std::string& name, const std::string& count);
    Platform::Scene::Vector2 Size() const;
    Platform::Scene::Vector2 Position() const;
    void SetPosition(Platform::Scene::Vector2 position);

    std::string TypeName() const override { return "ContainerItem"; }
};

} // namespace TuvraClient::UI
