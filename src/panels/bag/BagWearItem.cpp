/*
 * Builds a worn item's picture and button as one object and fills it with the server's values.
 * Init stores the data, sizes and places the rectangle, and sets Z before calling Raise, which
 * reads it to choose the item's place among its siblings.
 */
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
    // Anchors and pivot share the top left corner, so positions count from there and a negative y
    // goes down.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    auto& item = object.AddComponent<BagWearItem>();
    item.Image = &object.AddComponent<Platform::UI::Image>();
    item.Image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    item.Button = &object.AddComponent<Platform::UI::Button>();
    return item;
}

// Items above the others stay above items that arrive after them: one that is not goes just below the
// first that is.
void BagWearItem::Raise() {
    Platform::Scene::Transform& own = gameObject().transform();
    if (Z > 0) {
        own.SetAsLastSibling();
        return;
    }
    GameObject* parent = gameObject().Parent();
    if (parent == nullptr) {
        return;
    }
    for (GameObject* sibling : parent->Children()) {
        const BagWearItem* other = sibling->GetComponent<BagWearItem>();
        if (other != nullptr && other != this && other->Z > 0) {
            const std::size_t above = sibling->transform().SiblingIndex();
            // Taking this item out moves the later siblings down by one. From index 1 with the
            // raised item at 4 the target is 3, just below it; from index 6 the target is 4, and
            // the raised item moves up to 5.
            own.SetSiblingIndex(own.SiblingIndex() < above ? above - 1 : above);
            return;
        }
    }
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
        // The axes swap: x = 10 and y = 20 give (30, -15), that is 30 to the right and 15 down.
        rect->SetAnchoredPosition({static_cast<float>(y) * Scale, -static_cast<float>(x) * Scale});
    }
    Z = z;
    Raise();
    if (Button != nullptr) {
        // Reads _id at the time of the press, not when the handler is added.
        Button->OnClick.Subscribe([this] { Clicked.Raise(_id); });
    }
}

} // namespace TuvraClient::UI::Bag
