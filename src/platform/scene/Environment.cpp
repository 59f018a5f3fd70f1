/*
 * Finds the Environment that rules a scene's drawing values and builds such components from
 * templates. Current copies the settings of the one Active picks, so changing the copy leaves the
 * scene alone; lasting changes go through Active.
 */
#include "platform/scene/Environment.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Platform::Scene {

RenderSettings Environment::Current(const Scene& scene) {
    const Environment* current = Active(scene);
    return current != nullptr ? current->Settings : RenderSettings{};
}

Environment* Environment::Active(const Scene& scene) {
    return FirstInObjectOrder(scene.RoleList<Environment>(), [](const Environment& environment) {
        return environment.IsActiveAndEnabled();
    });
}

void Environment::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("Environment", [](GameObject& object, const TemplateFields& fields) {
        // A field the template leaves out falls back to the value RenderSettings itself starts
        // with.
        const RenderSettings defaults;
        RenderSettings settings;
        settings.Background = fields.Color("background", defaults.Background);
        settings.Ambient = fields.Color("ambient", defaults.Ambient);
        settings.Fog = fields.Bool("fog", defaults.Fog);
        settings.FogColor = fields.Color("fogColor", defaults.FogColor);
        settings.FogStart = fields.Float("fogStart", defaults.FogStart);
        settings.FogEnd = fields.Float("fogEnd", defaults.FogEnd);
        // Checked after defaults are filled in: "fogEnd" 40 alone fails against the default start
        // of 50. The negated form also refuses equal distances and NaN.
        if (!(settings.FogEnd > settings.FogStart)) {
            fields.Fail("fogEnd", "expected a distance beyond fogStart");
        }
        // Added only once all fields have passed, so a refused template value leaves no half-set
        // Environment on the object.
        object.AddComponent<Environment>().Settings = settings;
    });
}

} // namespace Platform::Scene
