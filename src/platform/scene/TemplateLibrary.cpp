/*
 * Turns a template name into a tree of game objects. LoadShared gets the text from the source,
 * parses it and caches the tree; Instantiate walks that tree with Build, which makes an object for
 * each node and runs its components through RunFactory. A component type with a preparer has its
 * fields read once and the result kept in the cached tree, while other types read them again for
 * each instance. If a step throws, Instantiate discards the partly built tree and rethrows.
 */
#include "platform/scene/TemplateLibrary.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateError.h"
#include "platform/scene/TemplateParser.h"

#include <fstream>
#include <sstream>

namespace Platform::Scene {

namespace {

// Names come from data: keep them to a plain relative path so a source can't be led outside its folder.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.' || c == '/' || c == ' ';
        if (!plain) {
            return false;
        }
    }
    // Single dots pass, as in "oak.v2", but two in a row are refused anywhere in the name, so
    // "a..b" fails just as "../a" does.
    return name.find("..") == std::string::npos && name.find("//") == std::string::npos;
}

// Runs a component type's code, naming the template and the component in what it throws.
template <class Step>
void Guarded(const std::string& templateName, const TemplateComponent& component, Step&& step) {
    try {
        step();
    } catch (const TemplateError&) {
        // TemplateError is itself a std::exception, so this clause has to come first; otherwise an
        // error that already names its field would be wrapped in a second message.
        throw;
    } catch (const std::exception& error) {
        throw TemplateError(templateName, component.Path, component.Type + ": " + error.what());
    }
}

} // namespace

TemplateLibrary::TemplateLibrary(Scene& scene, const ComponentRegistry& registry, TextSource source)
    : _scene(scene), _registry(registry), _source(std::move(source)) {}

void TemplateLibrary::SetPalette(ColorPalette palette) {
    _palette = std::move(palette);
    // Prepared components are kept in the cached trees, so they go too and are prepared again with
    // the new colours.
    ClearCache();
}

TemplateLibrary::TextSource TemplateLibrary::FolderSource(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& name) -> std::optional<std::string> {
        std::ifstream file(folder / (name + ".json"), std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
}

// The reference points into the cached tree: don't keep it across ClearCache or SetPalette, which
// drop the cache's hold on it.
const TemplateNode& TemplateLibrary::Load(const std::string& templateName) {
    return *LoadShared(templateName);
}

std::shared_ptr<const TemplateNode> TemplateLibrary::LoadShared(const std::string& templateName) {
    if (auto cached = _cache.find(templateName); cached != _cache.end()) {
        return cached->second;
    }
    if (!IsSafeName(templateName)) {
        throw TemplateError(templateName, "is not a valid template name");
    }
    // A library made with an empty source reports each uncached template as not found.
    std::optional<std::string> text = _source ? _source(templateName) : std::nullopt;
    if (!text) {
        throw TemplateError(templateName, "not found");
    }
    auto node =
        std::make_shared<const TemplateNode>(ParseTemplate(templateName, *text, _registry, &_palette));
    // Reached only when the parse succeeded, so a template that failed is read again at the next
    // use.
    _cache.emplace(templateName, node);
    return node;
}

GameObject& TemplateLibrary::Instantiate(const std::string& templateName, GameObject* parent) {
    // Held here, so a cache cleared by a factory can't pull the tree from under us.
    const std::shared_ptr<const TemplateNode> root = LoadShared(templateName);
    GameObject* made = nullptr;
    // Declared outside the try, so it is still alive in the catch: the unfinished tree is
    // discarded before its destructor runs.
    Scene::DeferredAwake wakeWhenBuilt(_scene);
    try {
        return Build(templateName, *root, parent, made);
    } catch (...) {
        // Still null when creating the root object itself threw, and then there is nothing to
        // discard.
        if (made != nullptr) {
            _scene.DiscardUnawoken(*made);
        }
        throw;
    }
}

GameObject& TemplateLibrary::Instantiate(const std::string& templateName, const Vector3& position,
                                         const Quaternion& rotation, GameObject* parent) {
    GameObject& object = Instantiate(templateName, parent);
    // Placement comes after the inner call has returned and its DeferredAwake has ended, and
    // replaces the position and rotation set from the template.
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    return object;
}

GameObject* TemplateLibrary::TryInstantiate(const std::string& templateName, GameObject* parent) {
    try {
        return &Instantiate(templateName, parent);
    } catch (const TemplateError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

GameObject& TemplateLibrary::Build(const std::string& templateName, const TemplateNode& node,
                                   GameObject* parent, GameObject*& made) {
    GameObject& object = _scene.CreateObject(node.Name, parent);
    // Set by the outermost call as soon as the root exists, so a throw from any later step can be
    // cleaned up. The recursive calls for children find it set and leave it alone.
    if (made == nullptr) {
        made = &object;
    }
    object.SetTag(node.Tag);
    object.SetLayer(node.Layer);
    object.SetActive(node.Active);
    Transform& transform = object.transform();
    transform.SetLocalPosition(node.Position);
    transform.SetLocalRotation(Euler(node.Rotation));
    transform.SetLocalScale(node.Scale);
    if (node.Mesh) {
        object.AddComponent<MeshFilter>().Mesh = *node.Mesh;
    }
    if (node.Material) {
        object.AddComponent<MeshRenderer>().Material = *node.Material;
    }
    // Components come after the mesh and material, so a factory finds the MeshFilter and
    // MeshRenderer in place when the node has them. Children are built later, so it can't yet see
    // the node's template children.
    for (const TemplateComponent& component : node.Components) {
        AddComponent(templateName, component, object);
    }
    for (const TemplateNode& child : node.Children) {
        Build(templateName, child, &object, made);
    }
    return object;
}

void TemplateLibrary::AddComponent(const std::string& templateName, const TemplateComponent& component,
                                   GameObject& object) {
    // A factory may add several components. With two present before and two added, indexes 2 and 3
    // are disabled when the template sets "enabled" to false.
    const std::size_t before = object.ComponentCount();
    if (!RunFactory(templateName, component, object)) {
        // The factory's components are the ones past the count taken before it ran.
        for (std::size_t i = before; i < object.ComponentCount(); ++i) {
            object.GetComponentAt(i)->SetEnabled(false);
        }
    }
}

bool TemplateLibrary::RunFactory(const std::string& templateName, const TemplateComponent& component,
                                 GameObject& object) {
    // A preparer takes precedence over a plain factory registered for the same type.
    if (const ComponentRegistry::Preparer* preparer = _registry.FindPreparer(component.Type)) {
        return RunPrepared(templateName, component, *preparer, object);
    }
    const ComponentRegistry::Factory* factory = _registry.Find(component.Type);
    if (factory == nullptr) {
        throw TemplateError(templateName, component.Path + ".type",
                            "unknown component type '" + component.Type + "'");
    }
    const TemplateFields fields(templateName, component.Path, component.Fields, &_palette);
    // Read here for every type, which also marks "enabled" as a known field for RefuseUnread.
    const bool enabled = fields.Bool("enabled", true);
    Guarded(templateName, component, [&] { (*factory)(object, fields); });
    // Has to follow the factory, since its reads decide which fields are known. The component has
    // been added by then, so a throw here relies on Instantiate to discard the tree. "type" is let
    // through because nothing reads it through `fields`.
    fields.RefuseUnread({"type"});
    return enabled;
}

bool TemplateLibrary::RunPrepared(const std::string& templateName, const TemplateComponent& component,
                                  const ComponentRegistry::Preparer& preparer, GameObject& object) {
    // The first instance prepares the component and later ones reuse the result from the cached
    // tree. `fields` ends with this block while the prepared adder lives on, so a preparer must
    // copy what it needs out of it.
    if (!component.Prepared) {
        const TemplateFields fields(templateName, component.Path, component.Fields, &_palette);
        const bool enabled = fields.Bool("enabled", true);
        ComponentRegistry::Prepared prepared;
        Guarded(templateName, component, [&] { prepared = preparer(fields); });
        fields.RefuseUnread({"type"});
        // Stored only once every check has passed, so a component with a bad field is prepared
        // again, and fails again, at the next attempt.
        component.Prepared = std::move(prepared);
        component.PreparedEnabled = enabled;
    }
    Guarded(templateName, component, [&] { component.Prepared(object); });
    return component.PreparedEnabled;
}

} // namespace Platform::Scene
