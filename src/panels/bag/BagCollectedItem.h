#pragma once

#include "panels/components/CustomListItem.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {
struct BagPanelSettings;
}

namespace TuvraClient::UI::Bag {

// One row of the gathered resources: the resource's picture, its name and how many the player holds.
class BagCollectedItem : public Components::CustomListItem {
public:
    static constexpr float PictureSize = 64.0f;

    // Builds the row "CollectedItem" under `content`, hanging from its top and spanning its width.
    static BagCollectedItem& Create(Platform::Scene::GameObject& content);

    Platform::UI::Image* Picture = nullptr;
    Platform::UI::RichText* CountLabel = nullptr;

    // A resource the settings know by key: their name and packaged picture (the first entry's for a key
    // they do not list).
    void Init(const std::string& type, const std::string& count, const BagPanelSettings& settings);
    // A resource named by the server; its picture is the caller's to set.
    void InitCustomItem(const std::string& name, const std::string& count);

    std::string TypeName() const override { return "BagCollectedItem"; }
};

} // namespace TuvraClient::UI::Bag
