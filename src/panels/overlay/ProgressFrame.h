#pragma once

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Image;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI {

// The box both timed-work panels show in the middle of the screen: a caption over a bar.
struct ProgressFrame {
    Platform::UI::RichText* Title = nullptr;
    Platform::UI::Image* Progress = nullptr;

    // Adds "Frame" to `root`, holding "Title" and the empty bar "Progress".
    static ProgressFrame Build(Platform::Scene::GameObject& root);
};

} // namespace TuvraClient::UI
