/*
 * Builds the object tree of a template in two passes: ParseTemplateJson turns the text into raw
 * values, then ReadNode walks them through TemplateFields, calling itself for children. The
 * readers of nodes, meshes and materials ask for each key they know and end with RefuseUnread, so
 * a new key has to be read before that call or files using it are refused. Component entries are
 * only checked for a known type and copied, since their other keys belong to the factories.
 */
#include "platform/scene/TemplateParser.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/TemplateJson.h"

namespace Platform::Scene {

namespace {

// "props/trees/oak" gives "oak"; a name without a slash comes back whole.
std::string LastSegment(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

Platform::Scene::Mesh ReadMesh(const TemplateFields& fields) {
    Platform::Scene::Mesh mesh;
    const std::string primitive = fields.String("primitive");
    const auto type = ParsePrimitive(primitive);
    if (!type) {
        // Fail has to leave by exception here: the empty `type` is dereferenced right after.
        fields.Fail("primitive", "expected one of box, cylinder, cone, sphere, capsule, hex_prism, plane");
    }
    mesh.Primitive = *type;
    mesh.Size = fields.Vector3("size", Vector3(1.0f));
    fields.RefuseUnread();
    return mesh;
}

TemplateComponent ReadComponent(const TemplateFields& fields, const TemplateValue& value,
                                const ComponentRegistry& registry) {
    TemplateComponent component;
    component.Type = fields.String("type");
    if (component.Type.empty()) {
        fields.Fail("type", "expected the component's type name");
    }
    if (!registry.Contains(component.Type)) {
        fields.Fail("type", "unknown component type '" + component.Type + "'");
    }
    component.Path = fields.Path();
    // A copy, because the parsed document is local to ParseTemplate while the component's fields
    // are read at instantiation. It still holds "type" and "enabled", and RefuseUnread isn't
    // called since the factory's keys aren't known here.
    component.Fields = value;
    return component;
}

TemplateNode ReadNode(const TemplateFields& fields, const TemplateValue& value,
                      const std::string& defaultName, const ComponentRegistry& registry) {
    TemplateNode node;
    node.Name = fields.String("name", defaultName);
    node.Tag = fields.String("tag", "Untagged");
    node.Layer = fields.Int("layer", Layers::Default);
    // The message spells out the range, so it has to change together with Layers::Count.
    if (node.Layer < 0 || node.Layer >= Layers::Count) {
        fields.Fail("layer", "expected a layer from 0 to 31");
    }
    node.Active = fields.Bool("active", true);
    node.Position = fields.Vector3("position", Vector3(0.0f));
    node.Rotation = fields.Vector3("rotation", Vector3(0.0f));
    node.Scale = fields.Vector3("scale", Vector3(1.0f));
    // Left empty when the key is absent, so "no mesh" stays distinct from a mesh with default
    // values.
    if (fields.Has("mesh")) {
        node.Mesh = ReadMesh(fields.Object("mesh"));
    }
    if (fields.Has("material")) {
        node.Material = ReadMaterial(fields.Object("material"));
    }
    const std::vector<TemplateFields> components = fields.ObjectList("components");
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The reader and the raw value at index i must describe the same entry, so this relies on
        // ObjectList keeping the array's order. Get can't return null here: the loop only runs
        // when "components" has entries.
        node.Components.push_back(ReadComponent(components[i], value.Get("components")->Items[i], registry));
    }
    const std::vector<TemplateFields> children = fields.ObjectList("children");
    for (std::size_t i = 0; i < children.size(); ++i) {
        // An unnamed child is called "GameObject", while an unnamed root takes the last segment of
        // the template's name.
        node.Children.push_back(
            ReadNode(children[i], value.Get("children")->Items[i], "GameObject", registry));
    }
    fields.RefuseUnread();
    return node;
}

} // namespace

Platform::Scene::Material ReadMaterial(const TemplateFields& fields) {
    Platform::Scene::Material material;
    material.Color = fields.Color("color", Color(1.0f));
    material.Texture = fields.String("texture");
    material.Sway = fields.Bool("sway");
    fields.RefuseUnread();
    return material;
}

TemplateNode ParseTemplate(const std::string& templateName, std::string_view text,
                           const ComponentRegistry& registry, const ColorPalette* palette) {
    const TemplateValue document = ParseTemplateJson(templateName, text);
    if (document.Type != TemplateValue::Kind::Object) {
        throw TemplateError(templateName, "expected a JSON object at the top");
    }
    const TemplateFields fields(templateName, "", document, palette);
    return ReadNode(fields, document, LastSegment(templateName), registry);
}

} // namespace Platform::Scene
