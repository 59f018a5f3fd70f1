/*
 * Derives a list row's height from its label and applies it to the rectangle. The height is
 * computed only in Refresh, so a changed text or Padding shows after the next call.
 */
#include "panels/components/CustomListItem.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::Components {

using Platform::UI::RectTransform;

float CustomListItem::ItemHeight() const {
    if (Text == nullptr || Text->Text().empty()) {
        return Padding;
    }
    // A text laid out 36 high with the default padding gives a row of 86.
    return Text->Bounds().Height + Padding;
}

void CustomListItem::Refresh() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (rect == nullptr) {
        Platform::Log::Error("CustomListItem '" + gameObject().Name() + "' has no RectTransform");
        return;
    }
    rect->SetHeight(ItemHeight());
}

void CustomListItem::SetVerticalOffset(float offset) {
    if (RectTransform* rect = RectTransform::Of(gameObject())) {
        rect->SetAnchoredPosition({0.0f, offset});
    }
}

} // namespace TuvraClient::UI::Components
