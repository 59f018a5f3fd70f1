#include "panels/bag/BagWearItem.h"

#include "panels/bag/BagItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TuvraClient::UI::Bag {

using Platform::Scene::GameObject;
using Platform::UI::RectTransform;

BagWearItem& BagWearItem::Create(GameObject& container) {
    GameObject& object = RectTransform::CreateObject(container.GetScene(), "WearItem", &container);
    RectTransform& rect = *RectTransform::Of(object);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    auto& item = object.AddComponent<BagWearItem>();
    item.Image = &object.AddComponent<Platform::UI::Image>();
    item.Image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    item.Button = &object.AddComponent<Platform::UI::Button>();
    return item;
}

void BagWearItem::Init(int id, int type, const std::string& itemName, const std::string& description,
                       std::shared_ptr<const Platform::Render::Texture> texture, int w, int h, int x, int y,
                       int z) {
    _id = id;
    Type = type;
    Description = DescribeItem(itemName, description);
    Picture = std::move(texture);
    gameObject().SetName("WearItem" + std::to_string(id));
    if (Image != nullptr) {
        Image->SetPicture(Platform::UI::Picture::FromImage(Picture));
    }
    if (RectTransform* rect = RectTransform::Of(gameObject())) {
        rect->SetSize({static_cast<float>(w) * Scale, static_cast<float>(h) * Scale});
        rect->SetAnchoredPosition({static_cast<float>(y) * Scale, -static_cast<float>(x) * Scale});
    }
    if (z > 0) {
        gameObject().transform().SetAsLastSibling();
    }
    if (Button != nullptr) {
        Button->OnClick.Subscribe([this] { Clicked.Raise(_id); });
    }
}

} // namespace TuvraClient::UI::Bag
