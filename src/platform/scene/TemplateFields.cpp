/*
 * Reads typed values out of one parsed object and turns a mismatch into a TemplateError that
 * carries the field's path. Typed reads go through Lookup, which records the key; they then return
 * the fallback if the key is absent, or check kind and range before converting. Object and
 * ObjectList hand out readers for nested objects, each with its own path and its own record of
 * keys. RefuseUnread compares that record with the object's keys, so it has to run after the
 * reads.
 */
#include "platform/scene/TemplateFields.h"

#include "platform/scene/ColorPalette.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Platform::Scene {

namespace {

using Kind = TemplateValue::Kind;

// Tested before narrowing: 1e39 is a finite double but lies above the largest float, about 3.4e38,
// and converting it would be undefined.
bool IsFiniteFloat(double value) {
    return std::isfinite(value) && std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Two hex digits at `text[offset]` as a colour part in [0, 1]; false when they are not hex digits.
bool ReadHexPart(std::string_view text, std::size_t offset, float& part) {
    unsigned value = 0;
    const char* first = text.data() + offset;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // from_chars stops at the first character that is no hex digit, so the end is checked too:
    // "4g" parses as 4 but ends one character early and is refused.
    if (error != std::errc() || end != first + 2) {
        return false;
    }
    part = static_cast<float>(value) / 255.0f;
    return true;
}

// On failure `color` may already hold some of the new parts, so callers use it only when this
// returns true.
bool ParseHexColor(std::string_view text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    color.a = 1.0f;
    // Seven characters give parts 0 to 2, read at offsets 1, 3 and 5, and leave alpha at the 1 set
    // above. Nine characters add part 3 at offset 7.
    for (std::size_t part = 0; part * 2 + 1 < text.size(); ++part) {
        if (!ReadHexPart(text, 1 + part * 2, color[static_cast<glm::length_t>(part)])) {
            return false;
        }
    }
    return true;
}

} // namespace

TemplateFields::TemplateFields(std::string templateName, std::string path, const TemplateValue& object,
                               const ColorPalette* palette)
    : _templateName(std::move(templateName)), _path(std::move(path)), _object(&object), _palette(palette) {}

// Doesn't record the key: one that is only tested here still counts as unread in RefuseUnread.
bool TemplateFields::Has(std::string_view key) const {
    return _object->Get(key) != nullptr;
}

const TemplateValue* TemplateFields::Lookup(std::string_view key) const {
    const TemplateValue* value = _object->Get(key);
    // Recorded even when the key is absent, which does no harm because RefuseUnread walks the keys
    // the object really has.
    _read.emplace(key);
    return value;
}

// Key "size" under path "components[1]" gives "components[1].size"; at the root the path is empty
// and the key stands alone, without a leading dot.
std::string TemplateFields::PathOf(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

void TemplateFields::Fail(std::string_view key, const std::string& problem) const {
    throw TemplateError(_templateName, PathOf(key), problem);
}

// Infinity and NaN are refused here as well as other kinds, so callers get a finite double.
double TemplateFields::ReadNumber(std::string_view key, const TemplateValue& value) const {
    if (value.Type != Kind::Number || !std::isfinite(value.Number)) {
        Fail(key, std::string("expected a number, got ") + TemplateValue::KindName(value.Type));
    }
    return value.Number;
}

float TemplateFields::Float(std::string_view key, float fallback) const {
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    const double number = ReadNumber(key, *value);
    // The number is known to be finite by now, so this catches only magnitudes too large for a
    // float.
    if (!IsFiniteFloat(number)) {
        Fail(key, "expected a number within the range of a float");
    }
    return static_cast<float>(number);
}

double TemplateFields::Double(std::string_view key, double fallback) const {
    const TemplateValue* value = Lookup(key);
    return value == nullptr ? fallback : ReadNumber(key, *value);
}

int TemplateFields::Int(std::string_view key, int fallback) const {
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    // A value that isn't a number gets 0.5 as a filler; the Type test below refuses it either way.
    const double number = value->Type == Kind::Number ? value->Number : 0.5;
    // A whole number passes however it was written: 3.0 gives 3, while 3.5 fails the floor test.
    // The range is compared as doubles before the cast, because casting a double outside int's
    // range is undefined. NaN fails the floor test, and infinity fails the range.
    if (value->Type != Kind::Number || std::floor(number) != number ||
        number < static_cast<double>(std::numeric_limits<int>::min()) ||
        number > static_cast<double>(std::numeric_limits<int>::max())) {
        Fail(key, "expected an integer");
    }
    return static_cast<int>(number);
}

bool TemplateFields::Bool(std::string_view key, bool fallback) const {
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    // Numbers are not taken as flags: 0 and 1 are errors here.
    if (value->Type != Kind::Bool) {
        Fail(key, std::string("expected true or false, got ") + TemplateValue::KindName(value->Type));
    }
    return value->Boolean;
}

std::string TemplateFields::String(std::string_view key, std::string_view fallback) const {
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return std::string(fallback);
    }
    if (value->Type != Kind::String) {
        Fail(key, std::string("expected a string, got ") + TemplateValue::KindName(value->Type));
    }
    return value->Text;
}

// An absent key and an empty array both give an empty list. One item of the wrong kind fails the
// whole list, and the error names the list's key, not the item's index.
std::vector<std::string> TemplateFields::StringList(std::string_view key) const {
    const TemplateValue* value = Lookup(key);
    std::vector<std::string> list;
    if (value == nullptr) {
        return list;
    }
    if (value->Type != Kind::Array) {
        Fail(key, "expected an array of strings");
    }
    for (const TemplateValue& item : value->Items) {
        if (item.Type != Kind::String) {
            Fail(key, "expected an array of strings");
        }
        list.push_back(item.Text);
    }
    return list;
}

std::vector<float> TemplateFields::FloatList(std::string_view key) const {
    const TemplateValue* value = Lookup(key);
    std::vector<float> list;
    if (value == nullptr) {
        return list;
    }
    if (value->Type != Kind::Array) {
        Fail(key, "expected an array of numbers");
    }
    for (const TemplateValue& item : value->Items) {
        // Each item must fit a float, so a number such as 1e39 is refused like an item of another
        // kind.
        if (item.Type != Kind::Number || !IsFiniteFloat(item.Number)) {
            Fail(key, "expected an array of numbers");
        }
        list.push_back(static_cast<float>(item.Number));
    }
    return list;
}

// Returns exactly `count` floats or throws, which is why the vector readers index the result
// without checking its size.
std::vector<float> TemplateFields::ReadParts(std::string_view key, const TemplateValue& value,
                                             std::size_t count) const {
    const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
    if (value.Type != Kind::Array || value.Items.size() != count) {
        Fail(key, expected);
    }
    std::vector<float> parts;
    for (const TemplateValue& item : value.Items) {
        if (item.Type != Kind::Number || !IsFiniteFloat(item.Number)) {
            Fail(key, expected);
        }
        parts.push_back(static_cast<float>(item.Number));
    }
    return parts;
}

Platform::Scene::Vector2 TemplateFields::Vector2(std::string_view key,
                                                 const Platform::Scene::Vector2& fallback) const {
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    const std::vector<float> parts = ReadParts(key, *value, 2);
    return {parts[0], parts[1]};
}

Platform::Scene::Vector3 TemplateFields::Vector3(std::string_view key,
                                                 const Platform::Scene::Vector3& fallback) const {
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    const std::vector<float> parts = ReadParts(key, *value, 3);
    return {parts[0], parts[1], parts[2]};
}

Platform::Scene::Color TemplateFields::Color(std::string_view key,
                                             const Platform::Scene::Color& fallback) const {
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    static const std::string expected =
        "expected a colour \"#rrggbb\" or an array [r, g, b, a] of numbers in 0..1";
    // Starts with every part at 1, so an array of three numbers leaves alpha opaque: [0.2, 0.4,
    // 0.6] reads as (0.2, 0.4, 0.6, 1).
    Platform::Scene::Color color(1.0f);
    // Palette names are picked out before the hex parse, which would refuse any text that doesn't
    // start with '#'.
    if (value->Type == Kind::String && value->Text.starts_with('@')) {
        return PaletteColor(key, std::string_view(value->Text).substr(1));
    }
    if (value->Type == Kind::String) {
        if (!ParseHexColor(value->Text, color)) {
            Fail(key, expected);
        }
        return color;
    }
    if (value->Type != Kind::Array || value->Items.size() < 3 || value->Items.size() > 4) {
        Fail(key, expected);
    }
    for (std::size_t i = 0; i < value->Items.size(); ++i) {
        const TemplateValue& item = value->Items[i];
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (item.Type != Kind::Number || !(item.Number >= 0.0 && item.Number <= 1.0)) {
            Fail(key, expected);
        }
        color[static_cast<glm::length_t>(i)] = static_cast<float>(item.Number);
    }
    return color;
}

Platform::Scene::Color TemplateFields::PaletteColor(std::string_view key, std::string_view name) const {
    // Having no palette and having one without this name end in the same error. Fail doesn't
    // return, so the dereference below is reached only with a colour found.
    const Platform::Scene::Color* color = _palette != nullptr ? _palette->Find(name) : nullptr;
    if (color == nullptr) {
        Fail(key, "unknown palette colour '" + std::string(name) + "'");
    }
    return *color;
}

int TemplateFields::Choice(std::string_view key, const std::vector<std::string_view>& choices,
                           int fallback) const {
    // The fallback is an index, not a text, so an absent key can't be handled by String; Lookup is
    // called here just to record the key.
    if (!Has(key)) {
        Lookup(key);
        return fallback;
    }
    const std::string text = String(key);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The match is exact, case included: with choices "box" and "sphere", the text "sphere"
        // gives 1 and "Sphere" is an error.
        if (choices[i] == text) {
            return static_cast<int>(i);
        }
    }
    std::string list;
    for (std::string_view choice : choices) {
        list += (list.empty() ? "" : ", ") + std::string(choice);
    }
    // Fail is [[noreturn]], so the function needs no return after it.
    Fail(key, "expected one of " + list + ", got '" + text + "'");
}

TemplateFields TemplateFields::Object(std::string_view key) const {
    // Static because the returned reader keeps a pointer to it, and a plain local would be gone by
    // then. Reading an absent object this way gives the fallback for each of its fields.
    static const TemplateValue empty{TemplateValue::Kind::Object};
    const TemplateValue* value = Lookup(key);
    if (value == nullptr) {
        return TemplateFields(_templateName, PathOf(key), empty, _palette);
    }
    if (value->Type != Kind::Object) {
        Fail(key, std::string("expected an object, got ") + TemplateValue::KindName(value->Type));
    }
    // The nested reader starts with an empty record, and this object's RefuseUnread sees only that
    // `key` was read. Misspelt fields inside the nested object are found by calling RefuseUnread
    // on the returned reader.
    return TemplateFields(_templateName, PathOf(key), *value, _palette);
}

std::vector<TemplateFields> TemplateFields::ObjectList(std::string_view key) const {
    const TemplateValue* value = Lookup(key);
    std::vector<TemplateFields> list;
    if (value == nullptr) {
        return list;
    }
    if (value->Type != Kind::Array) {
        Fail(key, std::string("expected an array of objects, got ") + TemplateValue::KindName(value->Type));
    }
    for (std::size_t i = 0; i < value->Items.size(); ++i) {
        // The index becomes part of the key, so item 2 of "children" is reported as "children[2]",
        // after this object's own path.
        const std::string itemKey = std::string(key) + "[" + std::to_string(i) + "]";
        if (value->Items[i].Type != Kind::Object) {
            Fail(itemKey,
                 std::string("expected an object, got ") + TemplateValue::KindName(value->Items[i].Type));
        }
        list.emplace_back(_templateName, PathOf(itemKey), value->Items[i], _palette);
    }
    return list;
}

// Throws at the first offending key in the order of Fields, so one call reports one unknown field.
void TemplateFields::RefuseUnread(const std::vector<std::string_view>& ignored) const {
    for (const auto& [key, value] : _object->Fields) {
        if (_read.contains(key)) {
            continue;
        }
        bool allowed = false;
        for (std::string_view name : ignored) {
            allowed = allowed || name == key;
        }
        if (!allowed) {
            Fail(key, "unknown field");
        }
    }
}

} // namespace Platform::Scene
