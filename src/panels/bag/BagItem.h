#pragma once

#include "panels/components/CustomListItem.h"
#include "platform/common/Event.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI

namespace TuvraClient::UI::Bag {

// One row of the bag's item list: the item's name beside its small picture; a press raises Clicked
// with the item's id.
class BagItem : public Components::CustomListItem {
public:
    static constexpr float IconSize = 64.0f;

    // Builds the row "BagItem<id>" under `content`, hanging from its top and spanning its width.
    static BagItem& Create(Platform::Scene::GameObject& content);

    Platform::Event<int> Clicked;
    std::string PictureUrl;
    std::string Description;
    int Type = 0;
    bool DoubleHanded = false;
    Platform::UI::Image* Icon = nullptr;
    Platform::UI::Button* Button = nullptr;

    // `dhand` "1" (and nothing else) makes the item two-handed.
    void Init(int id, int type, const std::string& itemName, const std::string& pictureUrl,
              const std::string& description, const std::string& dhand);
    int Id() const { return _id; }

    std::string TypeName() const override { return "BagItem"; }

private:
    int _id = 0;
};

// "<b>name</b>\ndescription": how the selected item is described.
std::string DescribeItem(const std::string& name, const std::string& description);

} // namespace TuvraClient::UI::Bag
