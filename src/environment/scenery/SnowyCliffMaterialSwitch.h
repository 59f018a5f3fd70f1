#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Material.h"
#include "platform/scene/WeakRef.h"

#include <array>
#include <string>

namespace Platform::Scene {
class MeshRenderer;
}

namespace Environment::Weather {

// On-screen controls of a snowy cliff: which of three materials its three planes share, and the
// drawing quality of the whole scene. Nothing in the game calls these by itself.
class SnowyCliffMaterialSwitch : public Platform::Scene::Component {
public:
    Platform::Scene::Material Material1;
    Platform::Scene::Material Material2;
    Platform::Scene::Material Material3;
    std::array<Platform::Scene::WeakRef<Platform::Scene::MeshRenderer>, 3> PlaneRenderers;

    void Texture1() { Share(Material1); }
    void Texture2() { Share(Material2); }
    void Texture3() { Share(Material3); }

    // Quality level 0 with textures at one eighth.
    void LowQuality() { SetQuality(0, 3); }
    // Level 2, one quarter.
    void MedQuality() { SetQuality(2, 2); }
    // Level 4, half size.
    void HighQuality() { SetQuality(4, 1); }
    // Level 5, full size.
    void UltraQuality() { SetQuality(5, 0); }

    std::string TypeName() const override { return "SnowyCliffMaterialSwitch"; }

private:
    void Share(const Platform::Scene::Material& material);
    // The expensive changes of a level (texture sizes) take effect at once: the renderer follows the
    // scene's quality every frame.
    void SetQuality(int level, int textureLimit);
};

} // namespace Environment::Weather
