#pragma once

namespace Platform::Scene {
class ComponentRegistry;
class TemplateLibrary;
} // namespace Platform::Scene

namespace TuvraClient::Gameplay {

// Registers the component types of the character templates: "CharController", "CharacterLabel",
// "TargetPointer", "DragonCharVisualModificator", and the scene's "PartAnimator" and "WorldText".
// Characters make their tools and labels with `*templates`, which may be set after this call but
// must be set before the first character is made and outlive the registry's use.
void RegisterCharacterTemplateTypes(Platform::Scene::ComponentRegistry& registry,
                                    Platform::Scene::TemplateLibrary*& templates);

} // namespace TuvraClient::Gameplay
