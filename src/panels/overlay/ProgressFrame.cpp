/*
 * Builds a centred box with an empty caption above a green bar and hands back pointers to both.
 */
#include "panels/overlay/ProgressFrame.h"

#include "panels/components/PanelWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI {

ProgressFrame ProgressFrame::Build(Platform::Scene::GameObject& root) {
    using Components::PanelWidgets;
    Platform::Scene::GameObject& frame = PanelWidgets::Box(root, "Frame", {0.0f, 0.0f}, {900.0f, 320.0f});
    // The result only points at the two widgets, which belong to the tree under root, so copying
    // it duplicates no widget.
    ProgressFrame built;
    built.Title =
        &PanelWidgets::Text(frame, "Title", "", {0.0f, 50.0f}, {820.0f, 140.0f}, PanelWidgets::TitleFontSize);
    built.Progress = &PanelWidgets::Bar(frame, "Progress", {0.0f, -90.0f}, {820.0f, 40.0f},
                                        Platform::Scene::Color{0.30f, 0.70f, 0.35f, 1.0f});
    return built;
}

} // namespace TuvraClient::UI
