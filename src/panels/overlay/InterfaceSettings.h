#pragma once

namespace Platform::Storage {
class ISettingsStore;
}

namespace TuvraClient::UI {

// The player's interface choices kept between runs in the settings store: the interface scale (whole
// per cent from 75 to 200) and whether the frame counter shows. A stored value that cannot be read is
// logged and the default is used.
class InterfaceSettings {
public:
    static constexpr int MinScalePercent = 75;
    static constexpr int MaxScalePercent = 200;
    static constexpr int DefaultScalePercent = 100;

    explicit InterfaceSettings(Platform::Storage::ISettingsStore& store) : _store(store) {}

    int ScalePercent() const;
    // Clamped into the range, then saved.
    void SetScalePercent(int percent);
    bool ShowFps() const;
    void SetShowFps(bool shown);

private:
    void Save();

    Platform::Storage::ISettingsStore& _store;
};

} // namespace TuvraClient::UI
