/*
 * Picks the scene's main light and builds lights from template data. The template callback reads
 * and checks the fields first, then adds the component and fills it in.
 */
#include "platform/scene/Light.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Platform::Scene {

Light* Light::Main(const Scene& scene) {
    return FirstInObjectOrder(scene.RoleList<Light>(),
                              [](const Light& light) { return light.IsActiveAndEnabled(); });
}

void Light::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("Light", [](GameObject& object, const TemplateFields& fields) {
        const Platform::Scene::Color color = fields.Color("color", Platform::Scene::Color(1.0f));
        const float intensity = fields.Float("intensity", 1.0f);
        // Negated so that NaN is refused too; `intensity < 0` would let it through.
        if (!(intensity >= 0.0f)) {
            fields.Fail("intensity", "expected zero or more");
        }
        auto& light = object.AddComponent<Light>();
        light.Color = color;
        light.Intensity = intensity;
    });
}

} // namespace Platform::Scene
