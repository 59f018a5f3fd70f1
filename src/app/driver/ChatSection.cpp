/*
 * Reports the chat screen in two steps: Describe copies what the panel's rows, dropdown, pop-ups
 * and input field hold into a Summary, and Write prints that copy as one JSON object. Because the
 * Summary owns its strings, Write needs no access to the panel.
 */
#include "app/driver/ChatSection.h"

#include "panels/chat/ChatMessage.h"
#include "panels/chat/ChatPanel.h"
#include "panels/chat/UserListItem.h"
#include "platform/json/Writer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"

#include <algorithm>

namespace TuvraClient::Launcher {
using Platform::Json::Writer;

// Lists keep the order in which the panel hands them over. Each message row and user row must have
// its text label, as the labels are read without a null check.
ChatSection::Summary ChatSection::Describe(const UI::ChatPanel& panel) {
    Summary summary;
    for (const auto* row : panel.MessageRows()) {
        summary.Lines.push_back(row->Text->Text());
    }
    for (const auto& option : panel.UsersDropdown->Options()) {
        summary.Options.push_back(option.Text);
    }
    // The dropdown's value is passed on as it is, without a check against the number of options
    // gathered above.
    summary.Selected = panel.UsersDropdown->Value();
    for (const auto* row : panel.UserRows()) {
        summary.Users.push_back({row->Uid(), row->Text->Text()});
    }
    summary.UsersPanel = panel.UsersPanel->ActiveSelf();
    summary.SmilesPanel = panel.SmilesPanel->ActiveSelf();
    summary.Smiles = static_cast<int>(panel.SmileButtons().size());
    // Counts only sprites that hold a picture, separately from the button count: with 40 sprites
    // of which 3 are empty, this gives 37.
    summary.SmilePictures =
        static_cast<int>(std::count_if(panel.SmileSprites.begin(), panel.SmileSprites.end(),
                                       [](const auto& picture) { return !picture.IsEmpty(); }));
    summary.Input = panel.MessageInput->Text();
    return summary;
}

void ChatSection::Write(Writer& out) const {
    out.BeginObject();
    out.Key("lines");
    out.Strings(_summary.Lines);
    out.Key("options");
    out.Strings(_summary.Options);
    out.Key("selected");
    out.Integer(_summary.Selected);
    out.Key("users");
    out.BeginArray();
    for (const User& user : _summary.Users) {
        out.BeginObject();
        out.Key("uid");
        out.String(user.Uid);
        out.Key("name");
        out.String(user.Name);
        out.EndObject();
    }
    out.EndArray();
    out.Key("usersPanel");
    out.Bool(_summary.UsersPanel);
    out.Key("smilesPanel");
    out.Bool(_summary.SmilesPanel);
    out.Key("smiles");
    out.Integer(_summary.Smiles);
    out.Key("smilePictures");
    out.Integer(_summary.SmilePictures);
    out.Key("input");
    out.String(_summary.Input);
    out.EndObject();
}

} // namespace TuvraClient::Launcher
