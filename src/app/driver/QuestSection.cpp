/*
 * Copies the quest panel's text, picture state and answer rows into a Summary, then writes it as
 * JSON. Each answer carries a path that a script can click, so a script can choose an answer by
 * its text.
 */
#include "app/driver/QuestSection.h"

#include "panels/container/QuestAnswerItem.h"
#include "panels/container/QuestPanel.h"
#include "platform/json/Writer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Launcher {

QuestSection::Summary QuestSection::Of(const UI::QuestPanel& panel) {
    Summary summary{.Shown = panel.IsShown(),
                    .Text = panel.Description->Text(),
                    .Picture =
                        panel.Picture->gameObject().ActiveSelf() && !panel.Picture->Picture().IsEmpty(),
                    .Replies = {}};
    for (const UI::QuestAnswerItem* row : panel.Answers()) {
        // Rows are addressed by object name directly under the panel's name, since the path lookup
        // searches all levels below it.
        summary.Replies.push_back({row->Label->Text(), "QuestPanel/" + row->gameObject().Name()});
    }
    return summary;
}

void QuestSection::Write(Platform::Json::Writer& out) const {
    out.BeginObject();
    out.Key("shown");
    out.Bool(_summary.Shown);
    out.Key("text");
    out.String(_summary.Text);
    out.Key("picture");
    out.Bool(_summary.Picture);
    out.Key("replies");
    out.BeginArray();
    for (const Reply& reply : _summary.Replies) {
        out.BeginObject();
        out.Key("text");
        out.String(reply.Text);
        out.Key("path");
        out.String(reply.Path);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

} // namespace TuvraClient::Launcher
