/*
 * Reads the mountain list into placement entries and makes mountains from templates. Initialize
 * fetches the text and passes it to ParseList, which splits it into lines and has the Parser turn
 * each into a MountainConfig; a failure travels up as a MountainError that gains the line number
 * on the way and ends as a log entry. InstantiateObject works apart from the list, using just the
 * template names in the settings, and lets its errors reach the caller.
 */
#include "map/mountains/MountainsProvider.h"

#include "map/mountains/Mountain.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <cctype>
#include <charconv>

namespace Environment::Map {

namespace {

std::string_view Trimmed(std::string_view text) {
    // isspace has undefined behaviour for negative values, which a plain char above 127 can have,
    // hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// " +12\r" is trimmed to "+12", loses its plus and gives 12. "+-5" keeps its plus, so from_chars
// refuses it instead of reading -5.
std::int32_t ParseInteger(std::string_view piece) {
    std::string_view text = Trimmed(piece);
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, or "12a" would pass as 12; a number beyond 32 bits comes back as an
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw MountainError("'" + std::string(piece) + "' is not an integer");
    }
    return value;
}

// The pieces of `text` between `separator`s, empty ones kept.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

} // namespace

MountainsProvider::Settings MountainsProvider::Settings::Packaged() {
    Settings settings;
    // The position in the vector is the subtype, so the names have to be added in counting order:
    // subtype 3 finds "mountains/mountain_3".
    for (int subtype = 0; subtype < 14; ++subtype) {
        settings.Mountains.push_back("mountains/mountain_" + std::to_string(subtype));
    }
    return settings;
}

MountainConfig MountainsProvider::Parser::ParseMountainConfig(std::string_view line) {
    // Two spaces in a row leave an empty piece between them, so "1  2 30 40" fails in
    // ParseInteger. Pieces after the fourth are not looked at.
    const std::vector<std::string_view> pieces = Split(line, ' ');
    if (pieces.size() < 4) {
        throw MountainError("expected four integers separated by single spaces, got '" + std::string(line) +
                            "'");
    }
    const std::int32_t type = ParseInteger(pieces[0]);
    const std::int32_t subtype = ParseInteger(pieces[1]);
    const std::int32_t x = ParseInteger(pieces[2]);
    const std::int32_t z = ParseInteger(pieces[3]);
    return {{static_cast<float>(x), 0.0f, static_cast<float>(z)}, type, subtype};
}

void MountainsProvider::ParseList(std::string_view text, std::vector<MountainConfig>& read) {
    std::vector<std::string_view> lines = Split(text, '\n');
    // "a\n" splits into "a" and "", and the last is dropped. An empty text gives a single empty
    // line, which is kept and then refused as a bad line.
    if (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();
    }
    read.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            read.push_back(Parser::ParseMountainConfig(lines[i]));
        } catch (const MountainError& error) {
            throw MountainError("line " + std::to_string(i + 1) + ": " + error.what());
        }
    }
}

MountainsProvider::MountainsProvider(Settings settings, Platform::Scene::TemplateLibrary& container,
                                     TextSource source)
    : _settings(std::move(settings)), _container(container), _source(std::move(source)) {}

bool MountainsProvider::Initialize() {
    // Without this a second call would append to the entries of the first.
    _mountains.clear();
    const std::optional<std::string> text = _source ? _source(MountainsPath) : std::nullopt;
    if (!text) {
        Platform::Log::Error(std::string("mountain list '") + MountainsPath + "' is missing: no mountains");
        return false;
    }
    try {
        ParseList(*text, _mountains);
    } catch (const MountainError& error) {
        Platform::Log::Error(std::string("mountain list '") + MountainsPath + "', " + error.what() +
                             ": the list stops there (" + std::to_string(_mountains.size()) + " mountains)");
        return false;
    }
    return true;
}

Mountain& MountainsProvider::InstantiateObject(std::int32_t /*type*/, std::int32_t subtype) {
    if (subtype < 0 || static_cast<std::size_t>(subtype) >= _settings.Mountains.size()) {
        throw MountainError("no mountain template for subtype " + std::to_string(subtype));
    }
    const std::string& name = _settings.Mountains[static_cast<std::size_t>(subtype)];
    Platform::Scene::GameObject& object = _container.Instantiate(name);
    auto* mountain = object.GetComponent<Mountain>();
    if (mountain == nullptr) {
        // Instantiate has already made the object, so it is destroyed before the throw; otherwise
        // the failed attempt would leave it behind in the scene.
        object.GetScene().Destroy(object);
        throw MountainError("template '" + name + "' of mountain subtype " + std::to_string(subtype) +
                            " has no Mountain");
    }
    return *mountain;
}

} // namespace Environment::Map
