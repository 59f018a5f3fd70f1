/*
 * Splits marked-up text into runs of one colour and weight, plus one run per sprite. The parser
 * alternates between stretches of plain text and tags; a tag changes the colour stack or the bold
 * depth, or adds a sprite, and later runs take the state current at that time. Whatever isn't a
 * valid tag stays visible as text, so malformed markup loses no characters.
 */
#include "platform/ui/RichTextParser.h"

#include "platform/ui/HtmlColor.h"

#include <algorithm>
#include <charconv>

namespace Platform::UI {

namespace {

// Changes ASCII letters only, so it doesn't depend on the locale and leaves the bytes of longer
// UTF-8 sequences alone.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// A tag value with its optional quotes taken off.
std::string_view Unquoted(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<int> ParseSpriteIndex(std::string_view value) {
    int index = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, index);
    // The number must fill the whole value: "12" gives 12, while "12a", "-1", an empty value and
    // one too large for an int are refused.
    if (value.empty() || error != std::errc() || stop != end || index < 0) {
        return std::nullopt;
    }
    return index;
}

class Parser {
public:
    std::vector<TextRun> Run(std::string_view text) {
        for (std::size_t position = 0; position < text.size();) {
            // Both readers return a position beyond the one given, which ends the loop.
            position = text[position] == '<' ? ReadTag(text, position) : ReadText(text, position);
        }
        // Moves the runs out, so a Parser serves for one text only.
        return std::move(_runs);
    }

private:
    std::size_t ReadText(std::string_view text, std::size_t position) {
        const std::size_t next = std::min(text.find('<', position), text.size());
        AppendText(text.substr(position, next - position));
        return next;
    }

    // A tag runs from '<' to the next '>' with no other '<' in between; anything else is text.
    std::size_t ReadTag(std::string_view text, std::size_t open) {
        const std::size_t close = text.find_first_of("<>", open + 1);
        if (close == std::string_view::npos || text[close] != '>') {
            // Only the '<' itself becomes text, and reading resumes right after it, so a later tag
            // still works: "a<b<b>c" gives "a<b" plain and "c" bold.
            AppendText("<");
            return open + 1;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        if (!Apply(tag)) {
            // A refused tag is put back with its brackets, exactly as written.
            AppendText(text.substr(open, close - open + 1));
        }
        return close + 1;
    }

    bool Apply(std::string_view tag) {
        const std::size_t equals = tag.find('=');
        // Without '=', equals is npos and substr takes the whole tag as the name.
        const std::string name = Lowercase(tag.substr(0, equals));
        if (equals == std::string_view::npos) {
            return ApplyPlain(name);
        }
        const std::string_view value = Unquoted(tag.substr(equals + 1));
        if (name == "color") {
            const std::optional<Scene::Color> color = ParseHtmlColor(value);
            if (color) {
                // Pushed on a stack so that a closing tag brings back the enclosing colour.
                _colors.push_back(*color);
            }
            return color.has_value();
        }
        if (name == "sprite") {
            const std::optional<int> index = ParseSpriteIndex(value);
            if (index) {
                // A sprite run has no text but carries the colour and weight in force at its
                // place.
                _runs.push_back({TextRun::RunKind::Sprite, {}, CurrentColor(), _boldDepth > 0, *index});
            }
            return index.has_value();
        }
        return false;
    }

    bool ApplyPlain(const std::string& name) {
        if (name == "b") {
            // Counted rather than flagged, so nested tags pair up: in "<b><b>x</b>y" the y is
            // still bold.
            ++_boldDepth;
            return true;
        }
        // A closing tag with nothing open falls through to false and is shown as text; the depth
        // can't go below zero.
        if (name == "/b" && _boldDepth > 0) {
            --_boldDepth;
            return true;
        }
        if (name == "/color" && !_colors.empty()) {
            _colors.pop_back();
            return true;
        }
        return false;
    }

    std::optional<Scene::Color> CurrentColor() const {
        // No value means that no colour tag is open, which differs from a colour that happens to
        // equal the label's own.
        return _colors.empty() ? std::nullopt : std::optional<Scene::Color>(_colors.back());
    }

    void AppendText(std::string_view text) {
        if (text.empty()) {
            return;
        }
        const std::optional<Scene::Color> color = CurrentColor();
        const bool bold = _boldDepth > 0;
        if (!_runs.empty()) {
            TextRun& last = _runs.back();
            // Text in the same style joins the previous run, so a stray '<' or a refused tag
            // doesn't split a sentence. A sprite in between starts a new run.
            if (last.Kind == TextRun::RunKind::Text && last.Color == color && last.Bold == bold) {
                last.Text += text;
                return;
            }
        }
        _runs.push_back({TextRun::RunKind::Text, std::string(text), color, bold, -1});
    }

    std::vector<TextRun> _runs;
    std::vector<Scene::Color> _colors;
    int _boldDepth = 0;
};

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    return Parser().Run(text);
}

} // namespace Platform::UI
