#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Json {
class Writer;
}

namespace TuvraClient::Launcher {

// A part of the state a subsystem reports under a key of its own, after the common members.
class ISnapshotSection {
public:
    virtual ~ISnapshotSection() = default;
    virtual std::string Key() const = 0;
    // Writes one JSON value.
    virtual void Write(Platform::Json::Writer& out) const = 0;
};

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
    std::vector<std::shared_ptr<const ISnapshotSection>> Sections;

    std::string ToJson() const;
};

} // namespace TuvraClient::Launcher
