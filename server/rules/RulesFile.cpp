/*
 * Parses a rules file once, then hands out its fields checked. The accessors build on each other:
 * Integer goes through Number, and Number and Text through Member, so a missing field is reported
 * alike for each of them. Failures of a field end in Fail, which adds the file's name; failures of
 * the whole file are thrown by ParseFile before the object exists.
 */
#include "server/rules/RulesFile.h"

#include "platform/json/JsonError.h"
#include "platform/storage/AtomicFile.h"
#include "server/rules/RulesLoader.h"

#include <cmath>
#include <optional>

namespace TuvraServer {

namespace {

Platform::Json::Document ParseFile(const std::filesystem::path& file, const std::string& name) {
    std::string readError;
    const std::optional<std::string> text = Platform::Storage::AtomicFile::Read(file, &readError);
    if (!text) {
        throw RulesError(name + ": cannot be read: " + readError);
    }
    try {
        Platform::Json::Document document = Platform::Json::Document::Parse(*text);
        // The RulesError thrown here passes the handler below, which takes only JsonError, so its
        // text is not wrapped as "not JSON".
        if (!document.Root().IsObject()) {
            throw RulesError(name + ": expected a JSON object");
        }
        return document;
    } catch (const Platform::Json::JsonError& error) {
        throw RulesError(name + ": not JSON: " + error.what());
    }
}

} // namespace

// _name is declared before _document and so is initialised first; ParseFile needs it for its
// messages. Swapping the two members would hand it an unconstructed string.
RulesFile::RulesFile(const std::filesystem::path& folder, std::string_view name)
    : _name(name), _document(ParseFile(folder / name, _name)) {}

// ("ships[1]", "pos") gives "ships[1].pos"; ("", "reach") gives "reach", with no leading dot.
std::string RulesFile::Path(std::string_view where, std::string_view key) {
    return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

void RulesFile::Fail(std::string_view field, std::string_view why) const {
    throw RulesError(_name + ": field '" + std::string(field) + "': " + std::string(why));
}

Platform::Json::Value RulesFile::Member(const Platform::Json::Value& object, std::string_view where,
                                        std::string_view key) const {
    const std::optional<Platform::Json::Value> member = object.Find(key);
    // A field written as null counts as missing, so callers get a value that is not null.
    if (!member || member->IsNull()) {
        Fail(Path(where, key), "missing");
    }
    return *member;
}

double RulesFile::Number(const Platform::Json::Value& object, std::string_view where, std::string_view key,
                         double min, double max) const {
    const Platform::Json::Value member = Member(object, where, key);
    if (!member.IsNumber()) {
        Fail(Path(where, key), "expected a number");
    }
    const double value = member.AsFloat64();
    // Both bounds are allowed values. NaN compares false with either bound, so without isfinite it
    // would pass.
    if (!std::isfinite(value) || value < min || value > max) {
        Fail(Path(where, key), "must be from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

int RulesFile::Integer(const Platform::Json::Value& object, std::string_view where, std::string_view key,
                       int min, int max) const {
    // The range check comes first, so the value fits an int before the cast. With a range of 1 to
    // 10, 2.5 passes Number but differs from its floor, 2, and fails here.
    const double value = Number(object, where, key, min, max);
    if (value != std::floor(value)) {
        Fail(Path(where, key), "expected a whole number");
    }
    return static_cast<int>(value);
}

std::string RulesFile::Text(const Platform::Json::Value& object, std::string_view where,
                            std::string_view key) const {
    const Platform::Json::Value member = Member(object, where, key);
    if (!member.IsText() || member.AsText().empty()) {
        Fail(Path(where, key), "expected a text that is not empty");
    }
    return member.AsText();
}

} // namespace TuvraServer
