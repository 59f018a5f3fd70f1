#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform::Render {

// An area on the desktop, in SDL's global window coordinates.
struct DesktopArea {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const DesktopArea&) const = default;
};

// Where the window was and how large, kept between runs in `window.json` in the data folder. A missing
// position lets the window open centred.
struct WindowPlacement {
    static constexpr std::string_view FileName = "window.json";
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    // Smaller than this the interface does not fit; a stored size below it is taken as damage.
    static constexpr int MinimumSide = 320;
    static constexpr int MaximumSide = 16384;

    int Width = DefaultWidth;
    int Height = DefaultHeight;
    std::optional<int> X;
    std::optional<int> Y;
    bool Fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;

    // The stored placement; the defaults, with a log line naming the file and the fault, when the file is
    // missing, unreadable or holds values that cannot be a window.
    static WindowPlacement Load(const std::filesystem::path& file);
    // False (logged) when the file cannot be written.
    bool Save(const std::filesystem::path& file) const;

    // This placement with its position dropped when the window's title bar would lie on none of
    // `displays` (a monitor unplugged since the last run), so the window is not lost off screen.
    WindowPlacement OnDisplays(const std::vector<DesktopArea>& displays) const;
};

} // namespace Platform::Render
