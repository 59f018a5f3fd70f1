#pragma once

#include "panels/components/PanelComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace PanelTests {

// A control a panel must have: the object at `Path` under the panel, holding the widget its field
// points to (for a field that is an object, the object itself).
struct ControlCase {
    std::string Path;
    // False when the object lacks the widget or the panel's field points elsewhere.
    std::function<bool(const TuvraClient::UI::Components::PanelComponent&,
                       const Platform::Scene::GameObject&)>
        Matches;
};

template <typename W> const void* WidgetOf(const Platform::Scene::GameObject& object) {
    if constexpr (std::is_same_v<W, Platform::Scene::GameObject>) {
        return &object;
    } else {
        return object.GetComponent<W>();
    }
}

// The control at `path` that `Panel::*field` points to.
template <typename Panel, typename W> ControlCase Field(std::string path, W* Panel::*field) {
    return {std::move(path), [field](const TuvraClient::UI::Components::PanelComponent& panel,
                                     const Platform::Scene::GameObject& object) {
                const W* expected = static_cast<const Panel&>(panel).*field;
                return expected != nullptr && WidgetOf<W>(object) == expected;
            }};
}

// The control at `path` that element `index` of the array `Panel::*field` points to.
template <typename Panel, typename Array>
ControlCase Element(std::string path, Array Panel::*field, std::size_t index) {
    using W = std::remove_pointer_t<typename Array::value_type>;
    return {std::move(path), [field, index](const TuvraClient::UI::Components::PanelComponent& panel,
                                            const Platform::Scene::GameObject& object) {
                const W* expected = (static_cast<const Panel&>(panel).*field)[index];
                return expected != nullptr && WidgetOf<W>(object) == expected;
            }};
}

// A panel built from its Create, named `Name`, and the controls it must have.
struct PanelCase {
    using Maker =
        std::function<TuvraClient::UI::Components::PanelComponent&(Platform::Scene::GameObject& parent)>;

    std::string Name;
    Maker Make;
    std::vector<ControlCase> Controls;
};

// Names the case in failure messages instead of a byte dump.
inline void PrintTo(const PanelCase& shell, std::ostream* out) {
    *out << shell.Name;
}

// Makes the panel `T` by its Create.
template <typename T> PanelCase::Maker MakeWith() {
    return [](Platform::Scene::GameObject& parent) -> TuvraClient::UI::Components::PanelComponent& {
        return T::Create(parent);
    };
}

inline std::string CaseName(const ::testing::TestParamInfo<PanelCase>& info) {
    return info.param.Name;
}

// The checks every panel passes: it is named as its class, starts hidden, Show switches it, and each
// control is in place.
inline void ExpectShellOf(const PanelCase& shell, Platform::Scene::GameObject& parent) {
    TuvraClient::UI::Components::PanelComponent& panel = shell.Make(parent);
    const Platform::Scene::GameObject& root = panel.gameObject();
    EXPECT_EQ(root.Name(), shell.Name);
    EXPECT_EQ(root.Parent(), &parent);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(root.ActiveInHierarchy());
    panel.Show(true);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(root.ActiveInHierarchy());
    panel.Show(false);
    EXPECT_FALSE(panel.IsShown());
    for (const ControlCase& control : shell.Controls) {
        const Platform::Scene::Transform* found = root.transform().Find(control.Path);
        if (found == nullptr) {
            ADD_FAILURE() << shell.Name << ": no control at '" << control.Path << "'";
            continue;
        }
        EXPECT_TRUE(control.Matches(panel, found->gameObject()))
            << shell.Name << ": '" << control.Path << "' is not the field's widget";
    }
}

} // namespace PanelTests
