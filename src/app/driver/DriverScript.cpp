/*
 * Parses driver scripts into typed commands without running them. Parse strips the comment from
 * each line and passes the rest to ParseLine, which looks up the first word in a table of readers;
 * the reader then pulls its arguments from an Arguments cursor. Errors travel as
 * std::invalid_argument from the cursor or the lookup up to Parse, which adds the line number and
 * gives up the whole script. A script is therefore either parsed completely or not returned at
 * all.
 */
#include "app/driver/DriverScript.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace TuvraClient::Launcher {

// Matches the exact lower-case name and returns nothing for others. "shift+tab" is an entry of its
// own, so modifiers are not combined freely. A new name also belongs in the list of known keys in
// the error text of the "key" reader.
std::optional<KeyStroke> KeyNamed(std::string_view name) {
    using Platform::Input::Key;
    static const std::map<std::string_view, KeyStroke> Named{
        {"escape", {Key::Escape}}, {"tab", {Key::Tab}},  {"shift+tab", {Key::Tab, true}},
        {"enter", {Key::Enter}},   {"up", {Key::Up}},    {"down", {Key::Down}},
        {"1", {Key::Digit1}},      {"2", {Key::Digit2}}, {"3", {Key::Digit3}}};
    const auto found = Named.find(name);
    return found != Named.end() ? std::optional<KeyStroke>(found->second) : std::nullopt;
}

namespace {

using namespace DriverCommands;

// The words of a line after its command word; the last argument of `type` keeps its spaces.
class Arguments {
public:
    // The rest starts with the separator that followed the command word, which both Word and Rest
    // expect to skip.
    Arguments(std::string command, std::string rest) : _command(std::move(command)), _rest(std::move(rest)) {}

    // Takes the next word and leaves the cursor on the separator behind it. For "press 10 20" the
    // rest is " 10 20": the first call returns "10" and stops at index 3, the second returns "20"
    // and stops at the end, index 6. A missing word throws, with the given description in the
    // message.
    std::string Word(const char* what) {
        SkipSpaces();
        const std::size_t end = _rest.find_first_of(" \t", _at);
        std::string word = _rest.substr(_at, end == std::string::npos ? std::string::npos : end - _at);
        if (word.empty()) {
            Fail(std::string("missing ") + what);
        }
        _at = end == std::string::npos ? _rest.size() : end;
        return word;
    }

    // Everything left, spaces included (but not the one space after the previous argument).
    std::string Rest() {
        if (_at < _rest.size() && (_rest[_at] == ' ' || _rest[_at] == '\t')) {
            ++_at;
        }
        std::string rest = _rest.substr(_at);
        _at = _rest.size();
        return rest;
    }

    // The whole word must be a number, so "1.5x" fails because parsing stops before the x. The
    // finite check is needed because from_chars also accepts "inf" and "nan". A leading plus sign
    // is refused.
    float Number(const char* what) {
        const std::string word = Word(what);
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            Fail(std::string("bad ") + what + " '" + word + "'");
        }
        return value;
    }

    // Accepts negative values, so callers that need a lower bound check it themselves. Fractions
    // such as "2.5" fail because parsing stops at the point, and values too large for int fail
    // through the error code.
    int Integer(const char* what) {
        const std::string word = Word(what);
        int value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size()) {
            Fail(std::string("bad ") + what + " '" + word + "'");
        }
        return value;
    }

    float NonNegative(const char* what) {
        const float value = Number(what);
        if (value < 0.0f) {
            Fail(std::string(what) + " must not be negative");
        }
        return value;
    }

    // Refuses leftover words, so "quit now" is an error instead of being read as "quit".
    void End() {
        SkipSpaces();
        if (_at < _rest.size()) {
            Fail("unexpected '" + _rest.substr(_at) + "'");
        }
    }

    // Puts the command word in front of the reason, giving for example "wait: missing seconds".
    [[noreturn]] void Fail(const std::string& reason) const {
        throw std::invalid_argument(_command + ": " + reason);
    }

private:
    void SkipSpaces() {
        while (_at < _rest.size() && (_rest[_at] == ' ' || _rest[_at] == '\t')) {
            ++_at;
        }
    }

    std::string _command;
    std::string _rest;
    std::size_t _at = 0;
};

// The command argument is built before this body runs, so all its words are already consumed when
// End looks for leftovers. Readers that take the rest of the line do not need it.
template <class T> DriverCommand Finished(Arguments& args, T command) {
    args.End();
    return command;
}

using Reader = std::function<DriverCommand(Arguments&)>;

// The table is built once, on first use. Each reader must consume its arguments in the order they
// stand in the script; several read the first one into a local variable to make that order plain.
const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers = {
        {"wait", [](Arguments& a) { return Finished(a, Wait{a.NonNegative("seconds")}); }},
        {"frames",
         [](Arguments& a) {
             const int count = a.Integer("frame count");
             if (count < 0) {
                 a.Fail("frame count must not be negative");
             }
             return Finished(a, Frames{count});
         }},
        {"click", [](Arguments& a) { return Finished(a, Click{a.Word("path")}); }},
        {"type",
         [](Arguments& a) {
             std::string path = a.Word("path");
             // An empty text is allowed here, unlike in "keys" and "tapobject", so "type" with
             // only a path still parses.
             return DriverCommand(Type{std::move(path), a.Rest()});
         }},
        {"select",
         [](Arguments& a) {
             std::string path = a.Word("path");
             return Finished(a, Select{std::move(path), a.Integer("index")});
         }},
        {"slide",
         [](Arguments& a) {
             std::string path = a.Word("path");
             return Finished(a, Slide{std::move(path), a.Number("value")});
         }},
        {"press",
         [](Arguments& a) {
             const float x = a.Number("x");
             return Finished(a, Press{x, a.Number("y")});
         }},
        {"tap",
         [](Arguments& a) {
             const float x = a.Number("x");
             return Finished(a, Tap{x, a.Number("y")});
         }},
        {"tapworld",
         [](Arguments& a) {
             const float x = a.Number("x");
             return Finished(a, TapWorld{x, a.Number("z")});
         }},
        {"tapobject",
         [](Arguments& a) {
             // Uses the rest of the line instead of one word, so the object path may contain
             // spaces.
             std::string path = a.Rest();
             if (path.empty()) {
                 a.Fail("missing path");
             }
             return DriverCommand(TapObject{std::move(path)});
         }},
        {"drag",
         [](Arguments& a) {
             const float dx = a.Number("dx");
             return Finished(a, Drag{dx, a.Number("dy")});
         }},
        {"key",
         [](Arguments& a) {
             std::string name = a.Word("key name");
             // Checked while parsing, so a misspelt key is reported with its line number before
             // any command runs. Only the name is stored in the command.
             if (!KeyNamed(name)) {
                 a.Fail("unknown key '" + name +
                        "' (known: escape, tab, shift+tab, enter, up, down, 1, 2, 3)");
             }
             return Finished(a, Key{std::move(name)});
         }},
        {"windowkey",
         [](Arguments& a) {
             std::string name = a.Word("key name");
             if (name != "f11" && name != "f12") {
                 a.Fail("unknown window key '" + name + "' (known: f11, f12)");
             }
             return Finished(a, WindowKey{std::move(name)});
         }},
        {"keys",
         [](Arguments& a) {
             std::string text = a.Rest();
             if (text.empty()) {
                 a.Fail("missing text");
             }
             return DriverCommand(Keys{std::move(text)});
         }},
        {"until",
         [](Arguments& a) {
             std::string state = a.Word("state");
             return Finished(a, Until{std::move(state), a.NonNegative("seconds")});
         }},
        {"expect", [](Arguments& a) { return Finished(a, Expect{a.Word("state")}); }},
        {"state", [](Arguments& a) { return Finished(a, State{}); }},
        {"screenshot", [](Arguments& a) { return Finished(a, Screenshot{a.Word("file")}); }},
        {"quit", [](Arguments& a) { return Finished(a, Quit{}); }},
    };
    return readers;
}

std::string WithoutComment(const std::string& line) {
    const std::size_t hash = line.find('#');
    std::string text = hash == std::string::npos ? line : line.substr(0, hash);
    // Trailing blanks would otherwise end up in the text of "type" or "keys". The carriage return
    // is removed so that files with Windows line ends parse the same: getline leaves it on the
    // line, and "quit\r" would be an unknown command.
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

} // namespace

// Returns nothing for a blank line and throws std::invalid_argument for an unknown command or bad
// arguments. It does not strip comments itself, so a '#' that reaches it is ordinary text.
std::optional<DriverCommand> DriverScript::ParseLine(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t end = line.find_first_of(" \t", start);
    const std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const auto reader = Readers().find(word);
    if (reader == Readers().end()) {
        throw std::invalid_argument("unknown command '" + word + "'");
    }
    Arguments args(word, end == std::string::npos ? std::string() : line.substr(end));
    return reader->second(args);
}

std::optional<DriverScript> DriverScript::Parse(std::istream& input, std::string& error) {
    DriverScript script;
    std::string line;
    // The counter advances for blank and comment lines too, so the numbers in errors and stored
    // commands match the lines of the input.
    for (int number = 1; std::getline(input, line); ++number) {
        // '#' always starts a comment, also inside the text of `type`.
        const std::string text = WithoutComment(line);
        try {
            if (auto command = ParseLine(text)) {
                script._lines.push_back({number, text, std::move(*command)});
            }
        } catch (const std::invalid_argument& failure) {
            // The first bad line ends parsing and drops the commands read so far. The error string
            // is written only here, so on success it keeps whatever the caller had in it.
            error = "line " + std::to_string(number) + ": " + failure.what();
            return std::nullopt;
        }
    }
    return script;
}

std::optional<DriverScript> DriverScript::Parse(const std::string& text, std::string& error) {
    std::istringstream input(text);
    return Parse(input, error);
}

} // namespace TuvraClient::Launcher
