/*
 * Prints the held Moscow date and time as an object of six integers, or null when there is none.
 */
#include "app/driver/ClockSection.h"

#include "platform/json/Writer.h"

#include <utility>

namespace TuvraClient::Launcher {

void ClockSection::Write(Platform::Json::Writer& out) const {
    // The key is already written by the caller, so a missing time must still produce a value.
    if (!_moscow) {
        out.Null();
        return;
    }
    const std::pair<const char*, int> fields[] = {{"year", _moscow->Year},     {"month", _moscow->Month},
                                                  {"day", _moscow->Day},       {"hour", _moscow->Hour},
                                                  {"minute", _moscow->Minute}, {"second", _moscow->Second}};
    out.BeginObject();
    for (const auto& [key, value] : fields) {
        out.Key(key);
        out.Integer(value);
    }
    out.EndObject();
}

} // namespace TuvraClient::Launcher
