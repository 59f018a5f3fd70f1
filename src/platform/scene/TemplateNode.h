#pragma once

#include "platform/scene/Material.h"
#include "platform/scene/Math.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/TemplateValue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Scene {

class GameObject;

// One component of a template object: its type name and its fields, checked by the type's factory.
struct TemplateComponent {
    std::string Type;
    // Where it sits in the template ("children[0].components[1]"), for error messages.
    std::string Path;
    TemplateValue Fields;
    // For a type registered with a preparer: what it made of the fields, filled by the library on the
    // first instantiation that succeeds in reading them, and whether the component starts enabled.
    mutable std::function<void(GameObject&)> Prepared;
    mutable bool PreparedEnabled = true;
};

// One object of a template tree, as read from the file:
//   { "name": "tree_oak", "tag": "Tree", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 45, 0], "scale": [1, 1, 1],
//     "mesh": { "primitive": "cylinder", "size": [0.4, 3, 0.4] },
//     "material": { "color": "#6b4226", "texture": "bark" },
//     "components": [ { "type": "Animator", "parameters": [...] } ],
//     "children": [ { ... } ] }
// Every key is optional; "rotation" holds Euler angles in degrees; unknown keys are refused. A component
// entry may say "enabled": false; its other keys are the fields its type's factory reads.
struct TemplateNode {
    std::string Name;
    std::string Tag = "Untagged";
    int Layer = 0;
    bool Active = true;
    Vector3 Position{0.0f};
    Vector3 Rotation{0.0f};
    Vector3 Scale{1.0f};
    std::optional<Platform::Scene::Mesh> Mesh;
    std::optional<Platform::Scene::Material> Material;
    std::vector<TemplateComponent> Components;
    std::vector<TemplateNode> Children;
};

} // namespace Platform::Scene
