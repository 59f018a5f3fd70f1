#pragma once

#include "platform/scene/ColorPalette.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Math.h"
#include "platform/scene/TemplateNode.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Scene {

class GameObject;
class Scene;

// Loads templates by name, keeps each parsed tree, and makes object trees from them in a Scene.
// Instantiation is all or nothing: when a field is bad, nothing of the new tree stays in the scene and a
// TemplateError names the template and the field. Components of a new tree get Awake (then OnEnable)
// only once the whole tree exists with its field values.
class TemplateLibrary {
public:
    // The JSON text of the template with this name ("tree_oak", "Prefabs/CharacterLabel"); nullopt when
    // there is none.
    using TextSource = std::function<std::optional<std::string>(const std::string& name)>;

    TemplateLibrary(Scene& scene, const ComponentRegistry& registry, TextSource source);

    // The colours that template colours name as "@name"; forgets the parsed trees, whose colours were
    // read with the old table.
    void SetPalette(ColorPalette palette);
    const ColorPalette& Palette() const { return _palette; }

    // Reads NAME.json under `folder`.
    static TextSource FolderSource(std::filesystem::path folder);

    // Parses (once) and returns the tree of a template; throws TemplateError.
    const TemplateNode& Load(const std::string& templateName);
    bool IsCached(const std::string& templateName) const { return _cache.contains(templateName); }
    // Forgets the parsed trees, so the next use reads the text again.
    void ClearCache() { _cache.clear(); }

    // A new tree under `parent` (a root when null), the template's values as local values. Throws
    // TemplateError.
    GameObject& Instantiate(const std::string& templateName, GameObject* parent = nullptr);
    // The same, then placed at a world position and rotation.
    GameObject& Instantiate(const std::string& templateName, const Vector3& position,
                            const Quaternion& rotation, GameObject* parent = nullptr);
    // Logs the error and returns nullptr instead of throwing.
    GameObject* TryInstantiate(const std::string& templateName, GameObject* parent = nullptr);

private:
    std::shared_ptr<const TemplateNode> LoadShared(const std::string& templateName);
    GameObject& Build(const std::string& templateName, const TemplateNode& node, GameObject* parent,
                      GameObject*& made);
    void AddComponent(const std::string& templateName, const TemplateComponent& component,
                      GameObject& object);
    // Adds the component through its type's factory or prepared adder; returns whether it starts enabled.
    bool RunFactory(const std::string& templateName, const TemplateComponent& component, GameObject& object);
    bool RunPrepared(const std::string& templateName, const TemplateComponent& component,
                     const ComponentRegistry::Preparer& preparer, GameObject& object);

    Scene& _scene;
    const ComponentRegistry& _registry;
    TextSource _source;
    ColorPalette _palette;
    std::map<std::string, std::shared_ptr<const TemplateNode>> _cache;
};

} // namespace Platform::Scene
