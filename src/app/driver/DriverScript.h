#pragma once

#include "platform/input/InputState.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace TuvraClient::Launcher {

// One line of a driver script, parsed. Paths name objects by panel and field ("LoginPanel/Keys/7").
namespace DriverCommands {
struct Wait {
    float Seconds;
};
struct Frames {
    int Count;
};
struct Click {
    std::string Path;
};
struct Type {
    std::string Path;
    std::string Text;
};
struct Select {
    std::string Path;
    int Index;
};
struct Slide {
    std::string Path;
    float Value;
};
struct Press {
    float X;
    float Y;
};
struct Tap {
    float X;
    float Y;
};
struct TapWorld {
    float X;
    float Z;
};
// A tap where a scene object shows; its path keeps its spaces ("WorldSpaceBattleVisualizer/User 7").
struct TapObject {
    std::string Path;
};
struct Drag {
    float Dx;
    float Dy;
};
struct Key {
    std::string Name;
};
// A key of the window itself: "f11" (fullscreen) or "f12" (a screenshot into the data folder).
struct WindowKey {
    std::string Name;
};
// Text typed on the keyboard into whatever holds the focus (no click first, unlike Type).
struct Keys {
    std::string Text;
};
struct Until {
    std::string State;
    float Seconds;
};
struct Expect {
    std::string State;
};
struct State {};
struct Screenshot {
    std::string File;
};
struct Quit {};
} // namespace DriverCommands

using DriverCommand =
    std::variant<DriverCommands::Wait, DriverCommands::Frames, DriverCommands::Click, DriverCommands::Type,
                 DriverCommands::Select, DriverCommands::Slide, DriverCommands::Press, DriverCommands::Tap,
                 DriverCommands::TapWorld, DriverCommands::TapObject, DriverCommands::Drag,
                 DriverCommands::Key, DriverCommands::WindowKey, DriverCommands::Keys, DriverCommands::Until,
                 DriverCommands::Expect, DriverCommands::State, DriverCommands::Screenshot,
                 DriverCommands::Quit>;

// A key a script presses by name: "escape", "tab", "shift+tab", "enter", "up", "down", or a top-row
// digit 1 to 3.
struct KeyStroke {
    Platform::Input::Key Pressed;
    bool Shift = false;
};
std::optional<KeyStroke> KeyNamed(std::string_view name);

struct DriverLine {
    int Number;       // 1-based line of the script
    std::string Text; // the line as written, for messages
    DriverCommand Command;
};

// A whole script: one command per line, `#` starts a comment, blank lines are skipped. The script is
// parsed completely before anything runs, so a typo on the last line fails before the first click.
class DriverScript {
public:
    // On a bad line: nothing, with "line N: reason" in `error`.
    static std::optional<DriverScript> Parse(std::istream& input, std::string& error);
    static std::optional<DriverScript> Parse(const std::string& text, std::string& error);

    // Parses one line (without its comment); nothing for a blank line. Throws std::invalid_argument
    // with the reason for a bad line.
    static std::optional<DriverCommand> ParseLine(const std::string& line);

    const std::vector<DriverLine>& Lines() const { return _lines; }

private:
    std::vector<DriverLine> _lines;
};

} // namespace TuvraClient::Launcher
