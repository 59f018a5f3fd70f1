/*
 * Stacks list rows by a running height and sizes the content to the sum, either at once or from a
 * coroutine that first waits for the end of the frame. Both routes end in Apply, and the delayed
 * one holds its rows and content weakly across the wait.
 */
#include "panels/components/StackedListLayout.h"

#include "panels/components/CustomListItem.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/ui/RectTransform.h"

namespace TuvraClient::UI::Components {

using Platform::UI::RectTransform;

void StackedListLayout::Apply(const Rows& rows, RectTransform& content, float spacing) {
    float total = 0.0f;
    for (const auto& handle : rows) {
        CustomListItem* row = handle.Get();
        if (row == nullptr || row->IsDestroyed()) {
            continue;
        }
        // With heights 100 and 60 and spacing 10, the rows go to 0 and -110 and the content
        // becomes 180 high.
        row->SetVerticalOffset(-total);
        row->Refresh();
        total += row->ItemHeight() + spacing;
    }
    content.SetHeight(total);
}

Platform::Scene::RoutineHandle StackedListLayout::ApplyAtEndOfFrame(Platform::Scene::AsyncProvider& async,
                                                                    Rows rows, RectTransform& content,
                                                                    float spacing) {
    // A plain reference could dangle while the coroutine is suspended, so it gets a weak handle
    // that is resolved after the wait.
    Platform::Scene::WeakRef<Platform::Scene::Component> target = content.Handle();
    return async.StartAsync(AfterFrame(std::move(rows), std::move(target), spacing));
}

Platform::Scene::Routine
StackedListLayout::AfterFrame(Rows rows, Platform::Scene::WeakRef<Platform::Scene::Component> content,
                              float spacing) {
    co_await Platform::Scene::WaitForEndOfFrame();
    if (auto* rect = dynamic_cast<RectTransform*>(content.Get())) {
        Apply(rows, *rect, spacing);
    }
}

} // namespace TuvraClient::UI::Components
