#pragma once

namespace Platform::UI {
class RectTransform;
}

namespace TuvraClient::Gameplay {

// The overlay's two navigation pictures: the minimap shows the minimap camera's render texture, and the
// compass becomes a rose of four points with the cardinal letters, north in red.
class MinimapDisplay {
public:
    static void ShowMinimap(Platform::UI::RectTransform& minimap);
    static void DressCompass(Platform::UI::RectTransform& compass);
};

} // namespace TuvraClient::Gameplay
