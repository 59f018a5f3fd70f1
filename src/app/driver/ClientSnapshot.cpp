/*
 * Prints a gathered snapshot as one JSON object. ToJson writes the common members in a fixed order
 * and then lets each attached section add its own value under its own key.
 */
#include "app/driver/ClientSnapshot.h"

#include "platform/json/Writer.h"

namespace TuvraClient::Launcher {
namespace {

using Platform::Json::Writer;

// An empty name is written as null: "no state yet" must not read as a state called "".
void NameOrNull(Writer& out, const std::string& name) {
    if (name.empty()) {
        out.Null();
    } else {
        out.String(name);
    }
}

// Each dialog becomes an object with its text and an array of button captions. With no dialogs the
// result is an empty array, not null.
void WriteDialogs(Writer& out, const std::vector<ClientSnapshot::Dialog>& dialogs) {
    out.BeginArray();
    for (const auto& dialog : dialogs) {
        out.BeginObject();
        out.Key("text");
        out.String(dialog.Text);
        out.Key("buttons");
        out.BeginArray();
        for (const auto& button : dialog.Buttons) {
            out.String(button);
        }
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

// The position is written as an array of three numbers in x, y, z order, without keys.
void WritePlayer(Writer& out, const ClientSnapshot::Player& player) {
    out.BeginObject();
    out.Key("uid");
    out.String(player.Uid);
    out.Key("map");
    out.Integer(player.Map);
    out.Key("position");
    out.BeginArray();
    for (float component : player.Position) {
        out.Float(component);
    }
    out.EndArray();
    out.EndObject();
}

void WriteRemotePlayers(Writer& out, const std::vector<ClientSnapshot::RemotePlayer>& players) {
    out.BeginArray();
    for (const auto& player : players) {
        out.BeginObject();
        out.Key("uid");
        out.String(player.Uid);
        out.Key("name");
        out.String(player.Name);
        out.Key("map");
        out.Integer(player.Map);
        out.Key("active");
        out.Bool(player.Active);
        out.EndObject();
    }
    out.EndArray();
}

} // namespace

std::string ClientSnapshot::ToJson() const {
    Writer out;
    out.BeginObject();
    out.Key("scene");
    out.Integer(Scene);
    out.Key("state");
    NameOrNull(out, State);
    out.Key("prev");
    NameOrNull(out, Prev);
    out.Key("panels");
    out.BeginObject();
    // Panels become one object keyed by name, in the order of the vector. Names should be unique,
    // since nothing here merges repeated keys.
    for (const auto& [name, shown] : Panels) {
        out.Key(name);
        out.Bool(shown);
    }
    out.EndObject();
    out.Key("dialogs");
    WriteDialogs(out, Dialogs);
    out.Key("popup");
    out.BeginObject();
    out.Key("shown");
    out.Bool(PopupStrip.Shown);
    out.Key("text");
    out.String(PopupStrip.Text);
    out.EndObject();
    out.Key("player");
    WritePlayer(out, LocalPlayer);
    out.Key("remotePlayers");
    WriteRemotePlayers(out, RemotePlayers);
    out.Key("time");
    out.Double(Time);
    // Section keys sit at the same level as "state" or "time", so a section must pick a key not
    // used above or by another section. Its Write has to produce exactly one value, even if that
    // is null, because the key is already out.
    for (const auto& section : Sections) {
        out.Key(section->Key());
        section->Write(out);
    }
    out.EndObject();
    return out.Take();
}

} // namespace TuvraClient::Launcher
