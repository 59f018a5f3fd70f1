/*
 * Writes two members of the state from values handed over at construction: the local and remote
 * players, and the overlay's text and panel flags. Neither writer touches the live client, so the
 * output shows the moment at which the values were gathered.
 */
#include "app/driver/PlayersSection.h"

#include "platform/json/Writer.h"

namespace TuvraClient::Launcher {
namespace {

using Platform::Json::Writer;

// Writes the key as well as the array, so it must be called inside an open object. Taking the
// array by reference keeps its length of three, which the loop needs; a plain pointer could not be
// looped over.
void WritePosition(Writer& out, const float (&position)[3]) {
    out.Key("position");
    out.BeginArray();
    for (float component : position) {
        out.Float(component);
    }
    out.EndArray();
}

} // namespace

void PlayersSection::Write(Writer& out) const {
    out.BeginObject();
    out.Key("local");
    out.BeginObject();
    out.Key("uid");
    out.String(_local.Uid);
    out.Key("map");
    out.Integer(_local.Map);
    WritePosition(out, _local.Position);
    out.Key("heading");
    out.Float(_local.Heading);
    out.Key("action");
    out.Integer(_local.Action);
    out.Key("run");
    out.Bool(_local.Run);
    out.Key("crafting");
    out.Bool(_local.Crafting);
    out.EndObject();
    out.Key("remote");
    out.BeginArray();
    // Remote players keep the order of the list given, and an empty list is written as [].
    for (const Remote& remote : _remotes) {
        out.BeginObject();
        out.Key("uid");
        out.String(remote.Uid);
        out.Key("name");
        out.String(remote.Name);
        out.Key("map");
        out.Integer(remote.Map);
        WritePosition(out, remote.Position);
        out.Key("action");
        out.Integer(remote.Action);
        out.Key("shown");
        out.Bool(remote.Shown);
        out.Key("label");
        out.String(remote.Label);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

void OverlaySection::Write(Writer& out) const {
    out.BeginObject();
    out.Key("coordinates");
    out.String(_summary.Coordinates);
    out.Key("scanPanel");
    out.Bool(_summary.ScanPanel);
    out.Key("craftPanel");
    out.Bool(_summary.CraftPanel);
    out.EndObject();
}

} // namespace TuvraClient::Launcher
