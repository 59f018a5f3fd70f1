/*
 * Builds characters for tests from the packaged resources. Text read by the locator feeds the
 * template library, which works on the scene, and the factory draws on that library with settings
 * parsed from JSON. The parts refer to one another, so nearly all the set-up happens in the
 * constructor's initialiser list, and the order of the members matters.
 */
#pragma once

#include "characters/CharacterFactory.h"
#include "characters/CharacterTemplateTypes.h"
#include "characters/SpawnerSettings.h"
#include "platform/json/Record.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/storage/ResourceLocator.h"

#include <stdexcept>
#include <string>

namespace CharacterTest {

// The packaged character templates and settings (the assets folder, then what the build generated),
// with their palette, in a scene with physics.
class PackagedCharacters {
public:
    // The loader lambda keeps this object's address, so the object has to stay where it was built
    // while the library may still ask for a template.
    PackagedCharacters()
        : Resources(TUVRA_SOURCE_DIR "/assets", TUVRA_BIN_DIR "/generated"), Physics(World),
          Templates(World, WithTypes(Registry, TemplatesPointer),
                    [this](const std::string& name) { return Resources.LoadText("templates/" + name); }),
          Factory(Templates,
                  Platform::Json::FromJson<TuvraClient::Gameplay::SpawnerSettings>(Text("characters"))) {
        // The types were registered while Templates was being initialised, when this pointer was
        // still null; it can be filled only now that the library exists.
        TemplatesPointer = &Templates;
        Templates.SetPalette(Platform::Scene::ColorPalette::FromJson("art/palette", Text("art/palette")));
    }

    // Throws instead of returning nothing, so a missing file stops the test with its name.
    std::string Text(const std::string& name) const {
        auto text = Resources.LoadText(name);
        if (!text) {
            throw std::runtime_error("missing packaged resource " + name);
        }
        return *text;
    }

    // Members are constructed in this order, whatever the initialiser list says: Registry and
    // TemplatesPointer must precede Templates, and Resources must precede Factory, whose settings
    // are read through it.
    Platform::Storage::ResourceLocator Resources;
    Platform::Scene::Scene World;
    Platform::Physics::PhysicsWorld Physics;
    Platform::Scene::ComponentRegistry Registry;
    Platform::Scene::TemplateLibrary* TemplatesPointer = nullptr;
    Platform::Scene::TemplateLibrary Templates;
    TuvraClient::Gameplay::CharacterFactory Factory;

private:
    // Static, since it runs while the object is half built and may use only what it is handed.
    // Returning the registry lets the registration sit inside the initialiser of Templates.
    static Platform::Scene::ComponentRegistry& WithTypes(Platform::Scene::ComponentRegistry& registry,
                                                         Platform::Scene::TemplateLibrary*& templates) {
        Platform::Physics::RegisterTemplateTypes(registry);
        TuvraClient::Gameplay::RegisterCharacterTemplateTypes(registry, templates);
        return registry;
    }
};

} // namespace CharacterTest
