#pragma once

#include "platform/common/Event.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace Platform::Render {
class Texture;
}
namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI

namespace TuvraClient::UI::Bag {

// A worn item on the bag's figure, shown as its own picture; a press raises Clicked with its id.
class BagWearItem : public Platform::Scene::Component {
public:
    // The figure is drawn at this many units per unit of the server's positions.
    static constexpr float Scale = 1.5f;

    // Builds the item "WearItem" under the figure `container`, hanging from its top left corner.
    static BagWearItem& Create(Platform::Scene::GameObject& container);

    Platform::Event<int> Clicked;
    std::string Description;
    std::shared_ptr<const Platform::Render::Texture> Picture;
    int Type = 0;
    int Z = 0;
    Platform::UI::Image* Image = nullptr;
    Platform::UI::Button* Button = nullptr;

    // Shows `texture`, sized (w, h) and placed at (y, -x) from the figure's top left corner, both times
    // Scale: the server's x counts down, its y right. A z above 0 puts it over the other worn items, also
    // over those that come later.
    void Init(int id, int type, const std::string& itemName, const std::string& description,
              std::shared_ptr<const Platform::Render::Texture> texture, int w, int h, int x, int y, int z);
    int Id() const { return _id; }

    std::string TypeName() const override { return "BagWearItem"; }

private:
    void Raise();

    int _id = 0;
};

} // namespace TuvraClient::UI::Bag
