/*
 * Keeps a text object above a character and turned to the main camera. SetCharacter stores whom to
 * follow, the text and the height; LateUpdate then applies them each frame.
 */
#include "characters/CharacterLabel.h"

#include "characters/CharController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WorldText.h"

namespace TuvraClient::Gameplay {

namespace {
constexpr float OffsetAboveCapsule = 0.2f;
// Text() returns a reference, so the case without a text object needs a string that outlives the
// call.
const std::string NoText;
} // namespace

void CharacterLabel::Awake() {
    _label = gameObject().GetComponentInChildren<Platform::Scene::WorldText>(true);
}

void CharacterLabel::SetCharacter(CharController* character, OrbitCamera* camera, const std::string& name) {
    _character = character == nullptr ? Platform::Scene::WeakRef<CharController>()
                                      : Platform::Scene::MakeWeak(*character);
    _camera = camera;
    if (_label != nullptr) {
        _label->Text = name;
    }
    const auto* capsule = character == nullptr
                              ? nullptr
                              : character->gameObject().GetComponent<Platform::Physics::CapsuleCollider>();
    // A capsule 1.8 high gives an offset of 2.0.
    _offset = capsule == nullptr ? 0.0f : capsule->Height() + OffsetAboveCapsule;
    // Places the label at once instead of leaving it at its old position until the next frame.
    LateUpdate();
}

const std::string& CharacterLabel::Text() const {
    return _label == nullptr ? NoText : _label->Text;
}

void CharacterLabel::LateUpdate() {
    const CharController* character = _character.Get();
    // The character is held weakly; once it is gone the label stays where it was.
    if (character == nullptr) {
        return;
    }
    auto& own = transform();
    own.SetPosition(character->transform().Position() + Platform::Scene::Vector3(0.0f, _offset, 0.0f));
    const Platform::Scene::Camera* camera = Platform::Scene::Camera::Main(gameObject().GetScene());
    if (camera == nullptr) {
        return;
    }
    // Uses the position just set, so the order of the two steps matters.
    const Platform::Scene::Vector3 towardsCamera = camera->transform().Position() - own.Position();
    own.SetRotation(Platform::Scene::LookRotation(towardsCamera));
}

} // namespace TuvraClient::Gameplay
