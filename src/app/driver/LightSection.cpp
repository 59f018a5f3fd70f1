/*
 * Writes the sun's colour and rotation as one JSON object with two number arrays, or a bare null
 * when the section holds no sun.
 */
#include "app/driver/LightSection.h"

#include "platform/json/Writer.h"

namespace TuvraClient::Launcher {

void LightSection::Write(Platform::Json::Writer& out) const {
    // Returns early so that exactly one JSON value goes out, never a null followed by an object.
    if (!_sun) {
        out.Null();
        return;
    }
    out.BeginObject();
    out.Key("color");
    out.BeginArray();
    for (int channel = 0; channel < 4; ++channel) {
        out.Float(_sun->Color[channel]);
    }
    out.EndArray();
    out.Key("rotation");
    out.BeginArray();
    for (int axis = 0; axis < 3; ++axis) {
        out.Float(_sun->Rotation[axis]);
    }
    out.EndArray();
    out.EndObject();
}

} // namespace TuvraClient::Launcher
