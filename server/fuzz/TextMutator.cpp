/*
 * Damages a request text by applying one to four randomly chosen edits in turn, each to the result
 * of the one before. Some edits work on bytes alone; others find a colon or the cmd key by plain
 * text search, so they also work on text that is no longer valid JSON. Random numbers are drawn
 * through Below from one generator, so the sequence of draws is part of what a seed reproduces: an
 * added or removed draw changes the texts that follow.
 */
#include "server/fuzz/TextMutator.h"

#include <algorithm>
#include <array>

namespace TuvraServer::Fuzzing {

namespace {

constexpr std::array<std::string_view, 16> OddValues = {"null",
                                                        "true",
                                                        "0",
                                                        "-1",
                                                        "1e308",
                                                        "-0.0",
                                                        "\"\"",
                                                        "[]",
                                                        "{}",
                                                        "\"\\u0000\"",
                                                        "18446744073709551616",
                                                        "[null,{}]",
                                                        "{\"cmd\":\"ping\"}",
                                                        "\"\xd0\x9f\xd1\x80\xd0\xb8\"",
                                                        "\"\\ud800\"",
                                                        "1.5"};

// These go between quotes that are already in the text, so unlike OddValues they bring none.
constexpr std::array<std::string_view, 8> OddCommands = {"",     "AUTH",    "auth ", "msg",
                                                         "room", "\\u0000", "ping",  "x"};

// Replaces what follows the colon up to the next comma or closing brace: a value, roughly.
void ReplaceValueAfter(std::string& text, std::size_t colon, std::string_view value) {
    // The search ignores strings and nesting. In {"pos":[1,0,2],"id":0} the value after the first
    // colon ends at the comma behind the 1, so null gives {"pos":null,0,2],"id":0}. With no comma
    // or brace left, the rest of the text is replaced.
    const std::size_t end = text.find_first_of(",}", colon + 1);
    const std::size_t length = (end == std::string::npos ? text.size() : end) - (colon + 1);
    text.replace(colon + 1, length, value);
}

} // namespace

std::size_t TextMutator::Below(std::size_t bound) {
    // A bound of 0 needs its own answer, as bound - 1 would wrap around to the largest size_t.
    // Otherwise the result is 0 to bound - 1, so Below(size) is a valid index and Below(size + 1)
    // may also be the position just past the end.
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(_random);
}

std::string TextMutator::Mutate(std::string text, const std::vector<std::string>& others) {
    const std::size_t changes = 1 + Below(4);
    for (std::size_t i = 0; i < changes; ++i) {
        // The eight kinds are equally likely. One that finds nothing to work on leaves the text
        // alone, so a result can equal its input.
        switch (Below(8)) {
        case 0:
            FlipByte(text);
            break;
        case 1:
            InsertBytes(text);
            break;
        case 2:
            EraseRange(text);
            break;
        case 3:
            RepeatRange(text);
            break;
        case 4:
            Splice(text, others);
            break;
        case 5:
            ReplaceValue(text);
            break;
        case 6:
            Nest(text);
            break;
        default:
            ReplaceCommand(text, others);
            break;
        }
    }
    // The limit is applied once, after the last change; in between the text may be longer.
    if (text.size() > MaxSize) {
        text.resize(MaxSize);
    }
    return text;
}

void TextMutator::FlipByte(std::string& text) {
    if (!text.empty()) {
        text[Below(text.size())] = static_cast<char>(Below(256));
    }
}

void TextMutator::InsertBytes(std::string& text) {
    const std::size_t at = Below(text.size() + 1);
    std::string bytes(1 + Below(8), '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(Below(256));
    }
    text.insert(at, bytes);
}

void TextMutator::EraseRange(std::string& text) {
    if (!text.empty()) {
        const std::size_t at = Below(text.size());
        // The length is at least 1 and stays within the text: with 10 bytes and at = 7, one to
        // three bytes go.
        text.erase(at, 1 + Below(text.size() - at));
    }
}

void TextMutator::RepeatRange(std::string& text) {
    if (text.empty()) {
        return;
    }
    const std::size_t at = Below(text.size());
    const std::string piece = text.substr(at, 1 + Below(std::min<std::size_t>(text.size() - at, 64)));
    // A piece has at most 64 bytes, so the quotient is at least 65536 / 256 = 256 and the 200
    // decides. One call therefore adds at most 200 * 64 = 12800 bytes.
    const std::size_t times = 1 + Below(std::min<std::size_t>(MaxSize / (piece.size() * 4), 200));
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += piece;
    }
    text.insert(at, repeated);
}

void TextMutator::Splice(std::string& text, const std::vector<std::string>& others) {
    if (others.empty()) {
        return;
    }
    const std::string& other = others[Below(others.size())];
    text = text.substr(0, Below(text.size() + 1)) + other.substr(Below(other.size() + 1));
}

void TextMutator::ReplaceValue(std::string& text) {
    // The search starts at a random place and does not wrap around, so nothing changes when the
    // start lies behind the last colon.
    const std::size_t colon = text.find(':', Below(text.size() + 1));
    if (colon != std::string::npos) {
        ReplaceValueAfter(text, colon, OddValues[Below(OddValues.size())]);
    }
}

void TextMutator::Nest(std::string& text) {
    // The inner draw picks the range: half the time 1 to 40 levels, otherwise 1 to 3000. An object
    // level costs six bytes, so 3000 of them take 18000, well below MaxSize.
    const std::size_t levels = 1 + Below(Below(2) == 0 ? 40 : 3000);
    const bool arrays = Below(2) == 0;
    std::string open;
    std::string close;
    for (std::size_t i = 0; i < levels; ++i) {
        open += arrays ? "[" : "{\"k\":";
        close += arrays ? "]" : "}";
    }
    const std::size_t colon = text.find(':');
    // Without a colon there is no value to replace, so the whole text is wrapped; one time in
    // three that happens anyway. Otherwise the nesting takes the place of the first value, around
    // a 0 that keeps the innermost object complete.
    if (colon == std::string::npos || Below(3) == 0) {
        text = open + text + close;
    } else {
        ReplaceValueAfter(text, colon, open + "0" + close);
    }
}

void TextMutator::ReplaceCommand(std::string& text, const std::vector<std::string>& others) {
    const std::size_t key = text.find("\"cmd\":\"");
    if (key == std::string::npos) {
        return;
    }
    // 7 is the length of "cmd":" with its quotes, so start is the first character of the command.
    const std::size_t start = key + 7;
    const std::size_t end = text.find('"', start);
    if (end == std::string::npos) {
        return;
    }
    std::string command(OddCommands[Below(OddCommands.size())]);
    if (!others.empty() && Below(2) == 0) {
        const std::string& other = others[Below(others.size())];
        const std::size_t otherKey = other.find("\"cmd\":\"");
        if (otherKey != std::string::npos) {
            // If an earlier cut took the closing quote, otherEnd is npos and the length reaches
            // far past the end; substr then takes the rest of the text.
            const std::size_t otherEnd = other.find('"', otherKey + 7);
            command = other.substr(otherKey + 7, otherEnd - (otherKey + 7));
        }
    }
    text.replace(start, end - start, command);
}

} // namespace TuvraServer::Fuzzing
