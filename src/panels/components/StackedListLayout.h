#pragma once

#include "platform/scene/Routine.h"
#include "platform/scene/WeakRef.h"

#include <vector>

namespace Platform::Scene {
class AsyncProvider;
class Component;
} // namespace Platform::Scene
namespace Platform::UI {
class RectTransform;
}

namespace TuvraClient::UI::Components {

class CustomListItem;

// Stacks rows top down inside a list's content rectangle: each row sits at minus the total height of
// the rows above it (each with the spacing after it) and the content becomes as high as all rows with
// their spacings, including the one after the last. Rows are expected to hang from the top of the
// content (anchors and pivot at the top).
class StackedListLayout {
public:
    using Rows = std::vector<Platform::Scene::WeakRef<CustomListItem>>;

    // Lays the rows out now. Rows already destroyed are skipped.
    static void Apply(const Rows& rows, Platform::UI::RectTransform& content, float spacing);
    // Lays them out at the end of the current frame, once newly set texts have been laid out; nothing
    // happens if the content is destroyed first.
    static Platform::Scene::RoutineHandle ApplyAtEndOfFrame(Platform::Scene::AsyncProvider& async, Rows rows,
                                                            Platform::UI::RectTransform& content,
                                                            float spacing);

private:
    static Platform::Scene::Routine
    AfterFrame(Rows rows, Platform::Scene::WeakRef<Platform::Scene::Component> content, float spacing);
};

} // namespace TuvraClient::UI::Components
