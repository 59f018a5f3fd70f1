/*
 * Writes the world map's summary as one JSON object, from the copy the section was given when it
 * was built. Chunks and chest positions are written as bare two-element arrays, x first, so a
 * reader has to go by position there.
 */
#include "app/driver/WorldSection.h"

#include "platform/json/Writer.h"

#include <cstdint>

namespace TuvraClient::Launcher {

void WorldSection::Write(Platform::Json::Writer& out) const {
    out.BeginObject();
    out.Key("map");
    out.Integer(_summary.Map);
    out.Key("mapName");
    out.String(_summary.MapName);
    out.Key("chunk");
    out.BeginArray();
    out.Integer(_summary.PlayerChunk.x);
    out.Integer(_summary.PlayerChunk.y);
    out.EndArray();
    out.Key("tiles");
    out.Integer(static_cast<std::int64_t>(_summary.Tiles));
    out.Key("objects");
    out.BeginObject();
    // The kinds become the member names of an object, so a kind 'a' counted 3 times is written as
    // "a": 3. The key needs a string, hence the one-character std::string around the letter.
    for (const auto& [kind, count] : _summary.Objects) {
        out.Key(std::string(1, kind));
        out.Integer(count);
    }
    out.EndObject();
    out.Key("chests");
    out.BeginArray();
    for (const auto& chest : _summary.Chests) {
        out.BeginArray();
        // Chests stand at fractional world positions, unlike chunks, which are whole numbers.
        out.Float(chest.x);
        out.Float(chest.y);
        out.EndArray();
    }
    out.EndArray();
    out.Key("mountains");
    out.Integer(static_cast<std::int64_t>(_summary.Mountains));
    out.Key("scanned");
    out.BeginArray();
    for (int id : _summary.ScannedItems) {
        out.Integer(id);
    }
    out.EndArray();
    out.Key("requested");
    out.BeginArray();
    for (const auto& chunk : _summary.RequestedChunks) {
        out.BeginArray();
        out.Integer(chunk.x);
        out.Integer(chunk.y);
        out.EndArray();
    }
    out.EndArray();
    out.EndObject();
}

} // namespace TuvraClient::Launcher
