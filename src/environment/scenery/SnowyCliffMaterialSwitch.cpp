/*
 * Hands one material to the planes of a cliff and writes the drawing quality into the settings of
 * its whole scene.
 */
#include "environment/scenery/SnowyCliffMaterialSwitch.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace Environment::Weather {

void SnowyCliffMaterialSwitch::Share(const Platform::Scene::Material& material) {
    for (const auto& plane : PlaneRenderers) {
        // A plane that is unset or gone is skipped; the others still change.
        if (plane) {
            plane->Material = material;
        }
    }
}

void SnowyCliffMaterialSwitch::SetQuality(int level, int textureLimit) {
    Platform::Scene::QualitySettings& quality = gameObject().GetScene().Quality();
    quality.Level = level;
    // Counts halvings: 3 gives 1/8 size, 0 full size.
    quality.TextureLimit = textureLimit;
}

} // namespace Environment::Weather
