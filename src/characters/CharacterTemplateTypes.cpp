/*
 * Gathers the registrations that let templates name these components, so one call prepares the
 * registry before character templates are instantiated. Only CharController receives the library
 * pointer, because it creates further objects itself.
 */
#include "characters/CharacterTemplateTypes.h"

#include "characters/CharController.h"
#include "characters/CharacterLabel.h"
#include "characters/DragonCharVisualModificator.h"
#include "characters/TargetPointer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PartAnimator.h"
#include "platform/scene/WorldText.h"

namespace TuvraClient::Gameplay {

void RegisterCharacterTemplateTypes(Platform::Scene::ComponentRegistry& registry,
                                    Platform::Scene::TemplateLibrary*& templates) {
    CharController::RegisterTemplateType(registry, templates);
    // No template fields are read here: the label's text, offset and character come later from
    // SetCharacter, and its text object is looked up in Awake.
    registry.Register("CharacterLabel",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields&) {
                          object.AddComponent<CharacterLabel>();
                      });
    TargetPointer::RegisterTemplateType(registry);
    DragonCharVisualModificator::RegisterTemplateType(registry);
    Platform::Scene::PartAnimator::RegisterTemplateType(registry);
    Platform::Scene::WorldText::RegisterTemplateType(registry);
}

} // namespace TuvraClient::Gameplay
