/*
 * Gathers path links while a template's components are being made and resolves them together in
 * Awake. Links must be added before then, as nothing else works through the list.
 */
#include "environment/scenery/TemplateLinks.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <utility>

namespace Environment::Weather {

TemplateLinks& TemplateLinks::Of(Platform::Scene::GameObject& object) {
    if (auto* links = object.GetComponent<TemplateLinks>()) {
        return *links;
    }
    // One component per object collects the links of all its neighbours.
    return object.AddComponent<TemplateLinks>();
}

void TemplateLinks::Add(std::string path, Link link) {
    if (!path.empty()) {
        _pending.push_back({std::move(path), std::move(link)});
    }
}

void TemplateLinks::Awake() {
    // Emptying _pending first means a link that calls Add while it runs cannot disturb this loop.
    for (Pending& pending : std::exchange(_pending, {})) {
        if (Platform::Scene::Transform* found = transform().Find(pending.Path)) {
            pending.Resolve(*found);
        } else {
            Platform::Log::Warning("'" + gameObject().Name() + "' has no object at '" + pending.Path +
                                   "'; that field stays empty");
        }
    }
}

} // namespace Environment::Weather
