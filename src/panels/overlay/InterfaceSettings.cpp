/*
 * Reads and writes two interface choices as text in the settings store. Each setter writes its
 * value and then saves the store, while the getters parse the text afresh on every call, so no
 * copy is held here.
 */
#include "panels/overlay/InterfaceSettings.h"

#include "platform/common/Log.h"
#include "platform/storage/ISettingsStore.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace TuvraClient::UI {
namespace {

constexpr const char* ScaleKey = "InterfaceScale";
constexpr const char* ShowFpsKey = "ShowFps";

} // namespace

int InterfaceSettings::ScalePercent() const {
    if (!_store.HasKey(ScaleKey)) {
        return DefaultScalePercent;
    }
    const std::string text = _store.GetString(ScaleKey);
    int percent = 0;
    // Parsing must consume the whole text: "120%" yields 120 but stops at the per cent sign, so it
    // is rejected like an overflow or 250. The bad text stays stored, so each call warns again
    // until a new scale is set.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    if (error != std::errc{} || end != text.data() + text.size() || percent < MinScalePercent ||
        percent > MaxScalePercent) {
        Platform::Log::Warning("stored setting InterfaceScale '" + text + "' is not a whole per cent from " +
                               std::to_string(MinScalePercent) + " to " + std::to_string(MaxScalePercent) +
                               ": ignored");
        return DefaultScalePercent;
    }
    return percent;
}

void InterfaceSettings::SetScalePercent(int percent) {
    // Clamping keeps what is written readable by ScalePercent: 250 is stored as "200".
    _store.SetString(ScaleKey, std::to_string(std::clamp(percent, MinScalePercent, MaxScalePercent)));
    Save();
}

bool InterfaceSettings::ShowFps() const {
    return _store.GetString(ShowFpsKey) == "1";
}

void InterfaceSettings::SetShowFps(bool shown) {
    _store.SetString(ShowFpsKey, shown ? "1" : "0");
    Save();
}

void InterfaceSettings::Save() {
    if (!_store.Save()) {
        Platform::Log::Warning("the interface settings could not be saved; they are kept for this run");
    }
}

} // namespace TuvraClient::UI
