/*
 * Instantiates the template that the settings name for a character and returns its CharController.
 * SceneCharacterFactory wraps any such factory for callers that expect shared pointers.
 */
#include "characters/CharacterFactory.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <stdexcept>

namespace TuvraClient::Gameplay {

CharacterFactory::CharacterFactory(Platform::Scene::TemplateLibrary& templates, SpawnerSettings settings)
    : _templates(templates), _settings(std::move(settings)) {}

CharController& CharacterFactory::Create(int race, int accLvl, bool male) {
    const std::string& name = _settings.GetRace(race).GetPrefab(male, accLvl);
    Platform::Scene::GameObject& object = _templates.Instantiate(name);
    auto* character = object.GetComponent<CharController>();
    if (character == nullptr) {
        // The object is already in the scene by now, so it is removed before the throw.
        object.GetScene().Destroy(object);
        throw std::runtime_error("Character template \"" + name + "\" has no CharController");
    }
    character->SetCamera(_camera);
    return *character;
}

std::shared_ptr<ICharController> SceneCharacterFactory::Create(int race, int accLvl, bool male) {
    CharController& character = _factory.Create(race, accLvl, male);
    // Aliasing an empty owner gives a pointer with no reference count: it never deletes the
    // character and does not keep it alive.
    return std::shared_ptr<ICharController>(std::shared_ptr<void>(), &character);
}

} // namespace TuvraClient::Gameplay
