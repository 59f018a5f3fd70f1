#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Json {

// Compact JSON output (no spaces or line breaks), keys in the order they are written.
// Text is escaped only where JSON requires it (quotes, backslash, control characters); every other
// character, Cyrillic included, is copied as it is. Floats use the shortest text that reads back to the same
// value and always carry a point or an exponent (100 -> 100.0). NaN and infinities throw JsonError.
class Writer {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void String(std::string_view text);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void Null();
    // An array of texts.
    void Strings(const std::vector<std::string>& texts);

    const std::string& Text() const { return _out; }
    std::string Take() { return std::move(_out); }

    // Appends `text` as a quoted JSON string, escaped as above; for writers of other layouts.
    static void AppendQuoted(std::string& out, std::string_view text);

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string _out;
    // One entry per open container: true until its first element or key is written.
    std::vector<bool> _firstInContainer;
    bool _afterKey = false;
};

} // namespace Platform::Json
