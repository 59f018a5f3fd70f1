#pragma once

#include "characters/CharController.h"
#include "characters/ICharacterFactory.h"
#include "characters/SpawnerSettings.h"

#include <memory>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace TuvraClient::Gameplay {

// Makes characters from the template the settings give for a race, sex and account level, and hands
// each the camera its name label faces.
class CharacterFactory final : public CharController::Factory {
public:
    CharacterFactory(Platform::Scene::TemplateLibrary& templates, SpawnerSettings settings);

    void SetCamera(OrbitCamera* camera) { _camera = camera; }

    // Throws CharactersConfigError without a model, Platform::Scene::TemplateError for a bad template,
    // std::runtime_error for a template without a CharController.
    CharController& Create(int race, int accLvl, bool male) override;

    const SpawnerSettings& Settings() const { return _settings; }

private:
    Platform::Scene::TemplateLibrary& _templates;
    SpawnerSettings _settings;
    OrbitCamera* _camera = nullptr;
};

// The character factory as the application core asks for it. The characters belong to the scene: the
// pointers handed out do not own them.
class SceneCharacterFactory final : public ICharacterFactory {
public:
    explicit SceneCharacterFactory(CharController::Factory& factory) : _factory(factory) {}

    std::shared_ptr<ICharController> Create(int race, int accLvl, bool male) override;

private:
    CharController::Factory& _factory;
};

} // namespace TuvraClient::Gameplay
