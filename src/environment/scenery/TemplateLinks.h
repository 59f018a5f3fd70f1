#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateFields;
}

namespace Environment::Weather {

// Fills the object fields of the components a template made, once the whole instance exists (a
// component's factory runs before its object's children are made). Each link finds a path below this
// object; a path that leads nowhere is logged and leaves its field empty.
class TemplateLinks : public Platform::Scene::Component {
public:
    using Link = std::function<void(Platform::Scene::Transform& found)>;

    // The object's links, added on first use.
    static TemplateLinks& Of(Platform::Scene::GameObject& object);

    // Calls `link` with what `path` leads to; an empty path is no link.
    void Add(std::string path, Link link);

    std::string TypeName() const override { return "TemplateLinks"; }

protected:
    void Awake() override;

private:
    struct Pending {
        std::string Path;
        Link Resolve;
    };
    std::vector<Pending> _pending;
};

} // namespace Environment::Weather
