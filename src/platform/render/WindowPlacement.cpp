/*
 * Keeps a window's size, position and fullscreen state in a small JSON file between runs, and
 * checks a position against the displays present now. Load reads the file and passes its text to
 * Parse, which builds a placement or names a fault; a missing or unusable file yields a default
 * placement and a log line. Save writes the same keys that Parse reads. Window::Open passes a
 * placement through OnDisplays before creating its window, since the displays may differ from
 * those of the last run.
 */
#include "platform/render/WindowPlacement.h"

#include "platform/common/Log.h"
#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/json/Writer.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <string>

namespace Platform::Render {
namespace {

// The part of the window's top edge a player grabs to move it back: enough of it must be on a display.
constexpr int GrabbableWidth = 64;
constexpr int GrabbableHeight = 16;

// A side out of range is refused, not clamped, and Parse then drops the whole file. The range
// check runs on the 64-bit value, so a huge number cannot wrap into a plausible int in the cast.
std::optional<int> ReadSide(const Json::Value& root, std::string_view key) {
    const auto value = root.Find(key);
    if (!value || !value->IsNumber()) {
        return std::nullopt;
    }
    const std::int64_t side = value->AsInteger();
    if (side < WindowPlacement::MinimumSide || side > WindowPlacement::MaximumSide) {
        return std::nullopt;
    }
    return static_cast<int>(side);
}

// A coordinate pair is kept only whole: a lone x or y is no position.
bool ReadPosition(const Json::Value& root, WindowPlacement& placement) {
    const auto x = root.Find("x");
    const auto y = root.Find("y");
    if (!x && !y) {
        return true;
    }
    if (!x || !y || !x->IsNumber() || !y->IsNumber()) {
        return false;
    }
    // Negative coordinates are legal, as a display can lie left of or above the origin. Clamping
    // before the cast keeps a huge value from wrapping; whether the spot is visible is left to
    // OnDisplays.
    placement.X = static_cast<int>(std::clamp<std::int64_t>(x->AsInteger(), -WindowPlacement::MaximumSide,
                                                            WindowPlacement::MaximumSide));
    placement.Y = static_cast<int>(std::clamp<std::int64_t>(y->AsInteger(), -WindowPlacement::MaximumSide,
                                                            WindowPlacement::MaximumSide));
    return true;
}

// All or nothing: one bad entry discards the entries already read. Each path that returns nullopt
// sets `fault` first, because Load puts it in its warning.
std::optional<WindowPlacement> Parse(std::string_view text, std::string& fault) {
    try {
        const Json::Document document = Json::Document::Parse(text);
        const Json::Value root = document.Root();
        if (!root.IsObject()) {
            fault = "not a JSON object";
            return std::nullopt;
        }
        WindowPlacement placement;
        const auto width = ReadSide(root, "width");
        const auto height = ReadSide(root, "height");
        if (!width || !height) {
            fault = "no usable width and height";
            return std::nullopt;
        }
        placement.Width = *width;
        placement.Height = *height;
        if (!ReadPosition(root, placement)) {
            fault = "a broken position";
            return std::nullopt;
        }
        // A file without this key is still valid and keeps the default.
        if (const auto fullscreen = root.Find("fullscreen")) {
            if (fullscreen->GetKind() != Json::Kind::Boolean) {
                fault = "fullscreen is not true or false";
                return std::nullopt;
            }
            placement.Fullscreen = fullscreen->AsBool();
        }
        return placement;
    } catch (const Json::JsonError& error) {
        fault = error.what();
        return std::nullopt;
    }
}

} // namespace

WindowPlacement WindowPlacement::Load(const std::filesystem::path& file) {
    // With an error code, exists() reports a failed lookup as false instead of throwing, so that
    // case also ends in the default size.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        Log::Info("Window: no " + file.string() + " yet, the window opens at its default size");
        return {};
    }
    std::string error;
    const auto text = Storage::AtomicFile::Read(file, &error);
    if (!text) {
        Log::Warning("Window: " + error + "; the window opens at its default size");
        return {};
    }
    std::string fault;
    auto placement = Parse(*text, fault);
    if (!placement) {
        Log::Warning("Window: " + file.string() + " is unusable (" + fault +
                     "); the window opens at its default size");
        return {};
    }
    return *placement;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    Json::Writer writer;
    writer.BeginObject();
    writer.Key("width");
    writer.Integer(Width);
    writer.Key("height");
    writer.Integer(Height);
    // Written only as a pair, because ReadPosition rejects a lone coordinate and the size would be
    // lost with it.
    if (X && Y) {
        writer.Key("x");
        writer.Integer(*X);
        writer.Key("y");
        writer.Integer(*Y);
    }
    writer.Key("fullscreen");
    writer.Bool(Fullscreen);
    writer.EndObject();
    std::string error;
    if (!Storage::AtomicFile::Write(file, writer.Text() + "\n", &error)) {
        Log::Warning("Window: the placement was not kept: " + error);
        return false;
    }
    return true;
}

WindowPlacement WindowPlacement::OnDisplays(const std::vector<DesktopArea>& displays) const {
    if (!X || !Y) {
        return *this;
    }
    // A window narrower than the grab width could never show that much, so its full width is
    // enough.
    const int grabWidth = std::min(GrabbableWidth, Width);
    for (const DesktopArea& display : displays) {
        // Overlap is measured per display, not summed. On a display spanning 0 to 1920, an 800
        // wide window at x 1900 shows 20 and is refused; at 1856 it shows 64 and is kept.
        const int left = std::max(*X, display.X);
        const int right = std::min(*X + Width, display.X + display.Width);
        const bool topInside = *Y >= display.Y && *Y + GrabbableHeight <= display.Y + display.Height;
        if (topInside && right - left >= grabWidth) {
            return *this;
        }
    }
    // Only the position is dropped; size and fullscreen stay. An empty display list ends here too.
    // Window::Open turns the empty coordinates into a centred window.
    WindowPlacement centred = *this;
    centred.X.reset();
    centred.Y.reset();
    return centred;
}

} // namespace Platform::Render
