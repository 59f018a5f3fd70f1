/*
 * Registers a factory that adds a WorldText to an object and fills it from template fields.
 */
#include "platform/scene/WorldText.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Platform::Scene {

void WorldText::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("WorldText", [](GameObject& object, const TemplateFields& fields) {
        auto& text = object.AddComponent<WorldText>();
        text.Text = fields.String("text");
        // The component's own value is the fallback, so defaults live only in the class: without
        // "size" it stays 0.4.
        text.Size = fields.Float("size", text.Size);
        text.Color = fields.Color("color", text.Color);
        text.Background = fields.Color("background", text.Background);
    });
}

} // namespace Platform::Scene
