#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/WeakRef.h"

#include <string>

namespace Platform::Scene {
class WorldText;
}

namespace TuvraClient::Gameplay {

class CharController;
class OrbitCamera;

// The name floating above another player's character. Every frame it stands at the character's origin
// raised by its offset and turns its face to the main camera (the orbit camera's object).
class CharacterLabel final : public Platform::Scene::Component {
public:
    // Follows `character` and shows `name`; the offset is the height of the character's capsule
    // collider plus 0.2, or 0 without one.
    void SetCharacter(CharController* character, OrbitCamera* camera, const std::string& name);

    const std::string& Text() const;
    float Offset() const { return _offset; }
    CharController* Character() const { return _character.Get(); }

    std::string TypeName() const override { return "CharacterLabel"; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Platform::Scene::WorldText* _label = nullptr;
    Platform::Scene::WeakRef<CharController> _character;
    OrbitCamera* _camera = nullptr;
    float _offset = 0.0f;
};

} // namespace TuvraClient::Gameplay
