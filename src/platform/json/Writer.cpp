/*
 * Builds JSON text by appending to one string, with a stack of flags that decides where commas go.
 * Every value, bracket and key passes through BeforeValue, which writes the separator and marks
 * the container as no longer empty. A key also sets _afterKey, so that the value behind it gets no
 * comma. Calls must therefore come in document order, with a key before each value of an object.
 */
#include "platform/json/Writer.h"

#include "platform/json/JsonError.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Platform::Json {

namespace {

// Shortest text that reads back to the same value, then ".0" when it looks like an integer, so a float
// field never reads as an integer on the other side.
template <class F> void AppendFloat(std::string& out, F value) {
    // JSON has no spelling for these values, and to_chars would write words such as "inf".
    if (!std::isfinite(value)) {
        throw JsonError("cannot write a number that is NaN or infinite");
    }
    char buffer[64];
    // F stays float for a float field: 0.1f gives "0.1", where widening to double first would give
    // "0.10000000149011612".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const std::string_view text(buffer, result.ptr);
    out += text;
    // An exponent already marks a float, so 1e+20 stays as it is while 100 becomes 100.0.
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

template <class I> void AppendInteger(std::string& out, I value) {
    // The longest 64-bit integers take 20 characters, sign included, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

} // namespace

// For [1,2] the flag is true at 1, so no comma is written and it turns false; at 2 it is false and
// the comma goes out. At the top level the stack is empty and nothing is written.
void Writer::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_firstInContainer.empty()) {
        if (!_firstInContainer.back()) {
            _out += ',';
        }
        _firstInContainer.back() = false;
    }
}

void Writer::Open(char bracket) {
    // Must run before the push: the separator belongs to the enclosing container, whose flag is
    // still on top.
    BeforeValue();
    _out += bracket;
    _firstInContainer.push_back(true);
}

void Writer::Close(char bracket) {
    // Refuses a key left without its value, as in {"a":}, and a close with nothing open.
    if (_firstInContainer.empty() || _afterKey) {
        throw std::logic_error("JSON writer: close without a matching open or after a key");
    }
    _firstInContainer.pop_back();
    _out += bracket;
}

void Writer::BeginObject() {
    Open('{');
}
void Writer::EndObject() {
    Close('}');
}
void Writer::BeginArray() {
    Open('[');
}
void Writer::EndArray() {
    Close(']');
}

void Writer::Key(std::string_view key) {
    if (_afterKey || _firstInContainer.empty()) {
        throw std::logic_error("JSON writer: a key must follow an object's value or its opening");
    }
    // The comma of an object's member goes before its key. In {"a":1,"b":2} it is written here for
    // "b", and _afterKey keeps it from being repeated before 2.
    BeforeValue();
    AppendQuoted(_out, key);
    _out += ':';
    _afterKey = true;
}

void Writer::String(std::string_view text) {
    BeforeValue();
    AppendQuoted(_out, text);
}

void Writer::Integer(std::int64_t value) {
    BeforeValue();
    AppendInteger(_out, value);
}

void Writer::Unsigned(std::uint64_t value) {
    BeforeValue();
    AppendInteger(_out, value);
}

void Writer::Float(float value) {
    BeforeValue();
    AppendFloat(_out, value);
}

void Writer::Double(double value) {
    BeforeValue();
    AppendFloat(_out, value);
}

void Writer::Bool(bool value) {
    BeforeValue();
    _out += value ? "true" : "false";
}

void Writer::Null() {
    BeforeValue();
    _out += "null";
}

void Writer::Strings(const std::vector<std::string>& texts) {
    BeginArray();
    for (const std::string& text : texts) {
        String(text);
    }
    EndArray();
}

void Writer::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Bytes of UTF-8 text from 0x80 up are negative where char is signed. Compared unsigned,
        // they are not mistaken for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace Platform::Json
