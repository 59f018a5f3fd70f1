#pragma once

#include "map/mountains/MountainConfig.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}

namespace Environment::Map {

class Mountain;

// A mountain list line or a mountain that cannot be made.
class MountainError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The packaged mountain list, read once at start, and the templates mountains are made from.
//
// The list is lines separated by line feeds, each "type subtype x z" as decimal integers separated by
// single spaces. A list ending with a line feed (as the generator writes it) has nothing after the last
// one, and that nothing is not read as a line; any other empty line is a bad line. Reading stops at the
// first bad line, keeping the entries before it.
class MountainsProvider {
public:
    static constexpr const char* MountainsPath = "mountains";

    struct Settings {
        // Template names indexed by subtype.
        std::vector<std::string> Mountains;

        // The packaged mountain templates, subtypes 0 to 13.
        static Settings Packaged();
    };

    // The text of a packaged resource by name; nothing when it is missing.
    using TextSource = std::function<std::optional<std::string>(std::string_view name)>;

    class Parser {
    public:
        // One line: pieces 1 to 4 of the line split at every space, each an integer with an optional sign
        // and white space around it (so a carriage return at the end is accepted). Throws MountainError.
        static MountainConfig ParseMountainConfig(std::string_view line);
    };

    MountainsProvider(Settings settings, Platform::Scene::TemplateLibrary& container, TextSource source);

    // Reads the list. A missing list or a bad line is logged; false then.
    bool Initialize();

    const std::vector<MountainConfig>& Mountains() const { return _mountains; }

    // A new mountain from the template of `subtype`; `type` is not used. Throws MountainError for a
    // subtype without template or a template without Mountain, TemplateError for one that doesn't load.
    Mountain& InstantiateObject(std::int32_t type, std::int32_t subtype);

    // The entries of `text`, read as Initialize reads the packaged list; throws MountainError naming
    // the line, `read` then holding the entries before it.
    static void ParseList(std::string_view text, std::vector<MountainConfig>& read);

private:
    Settings _settings;
    Platform::Scene::TemplateLibrary& _container;
    TextSource _source;
    std::vector<MountainConfig> _mountains;
};

} // namespace Environment::Map
