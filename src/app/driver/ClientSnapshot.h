#pragma once

#include <string>
#include <utility>
#include <vector>

namespace TuvraClient::Launcher {

// What the driver's `state` command reports, gathered from the running client and written as one
// compact JSON line. Later subsystems add their own members here.
struct ClientSnapshot {
    struct Dialog {
        std::string Text;
        std::vector<std::string> Buttons;
    };
    struct Popup {
        bool Shown = false;
        std::string Text;
    };
    struct Player {
        std::string Uid;
        int Map = 0;
        float Position[3] = {0.0f, 0.0f, 0.0f};
    };
    struct RemotePlayer {
        std::string Uid;
        std::string Name;
        int Map = 0;
        bool Active = false;
    };

    int Scene = 1;     // build index of the loaded scene: 0 the launcher, 1 the game
    std::string State; // state class names; empty before the first change
    std::string Prev;
    std::vector<std::pair<std::string, bool>> Panels; // panel name, shown; in a fixed order
    std::vector<Dialog> Dialogs;                      // oldest first
    Popup PopupStrip;
    Player LocalPlayer;
    std::vector<RemotePlayer> RemotePlayers;
    double Time = 0.0; // engine time, seconds

    std::string ToJson() const;
};

} // namespace TuvraClient::Launcher
