#pragma once

#include "app/driver/ClientSnapshot.h"

#include <string>
#include <vector>

namespace TuvraClient::UI {
class QuestPanel;
}

namespace TuvraClient::Launcher {

// The "quest" member of the state: whether the quest panel shows, its text as shown, whether its
// picture shows, and the answer rows (text and path; "Exit" last).
class QuestSection final : public ISnapshotSection {
public:
    struct Reply {
        std::string Text;
        std::string Path;
    };
    struct Summary {
        bool Shown = false;
        std::string Text;
        bool Picture = false;
        std::vector<Reply> Replies;
    };

    explicit QuestSection(Summary summary) : _summary(std::move(summary)) {}
    static Summary Of(const UI::QuestPanel& panel);

    std::string Key() const override { return "quest"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
