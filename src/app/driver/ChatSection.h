#pragma once

#include "app/driver/ClientSnapshot.h"

#include <string>
#include <vector>

namespace TuvraClient::UI {
class ChatPanel;
}

namespace TuvraClient::Launcher {

// The "chat" member of the state while the chat screen is shown: the lines as their rows show them
// (newest last), the recipient options with the chosen one, the player rows of the pop-up, which
// pop-ups are open, how many smiles there are and how many of their pictures arrived, and the text
// being written.
class ChatSection final : public ISnapshotSection {
public:
    struct User {
        std::string Uid;
        std::string Name;
    };
    struct Summary {
        std::vector<std::string> Lines;
        std::vector<std::string> Options;
        int Selected = 0;
        std::vector<User> Users;
        bool UsersPanel = false;
        bool SmilesPanel = false;
        int Smiles = 0;
        int SmilePictures = 0;
        std::string Input;
    };

    explicit ChatSection(Summary summary) : _summary(std::move(summary)) {}

    static Summary Describe(const UI::ChatPanel& panel);

    std::string Key() const override { return "chat"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
