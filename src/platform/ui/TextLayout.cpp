/*
 * Turns styled runs into positioned lines in three passes: Measure flattens the runs into atoms
 * with advances and kerning, Wrap deals the atoms out to lines, and Finish joins neighbours of one
 * run into pieces with x positions. Build then spaces the baselines one line height apart and
 * grows the bounds to the widest line. Run indices pass through unchanged, so a piece leads back
 * to its style only while the caller's runs keep their order.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Utf8Text.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// One code point or sprite, measured.
struct Atom {
    char32_t CodePoint = 0;
    std::size_t Run = 0;
    float Advance = 0.0f;
    // The kerning against the atom before it; dropped at the start of a line.
    float Kern = 0.0f;
    bool Space = false;
    bool Sprite = false;
    bool Newline = false;
};

FontStyle StyleOf(const TextRun& run) {
    return run.Bold ? FontStyle::Bold : FontStyle::Regular;
}

std::vector<Atom> Measure(const std::vector<TextRun>& runs, float size, FontCache& fonts) {
    std::vector<Atom> atoms;
    char32_t previous = 0;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const TextRun& run = runs[index];
        if (run.Kind == TextRun::RunKind::Sprite) {
            atoms.push_back({0, index, size * TextLayout::SpriteWidthInEm, 0.0f, false, true, false});
            previous = 0;
            continue;
        }
        const FontStyle style = StyleOf(run);
        for (char32_t codePoint : DecodeUtf8(run.Text)) {
            if (codePoint == U'\n') {
                // Wrap consumes this atom, so it never reaches a finished line.
                atoms.push_back({codePoint, index, 0.0f, 0.0f, false, false, true});
                previous = 0;
                continue;
            }
            // Dropped without resetting previous, so the characters on either side still kern as a
            // pair. A carriage return before a newline vanishes here, leaving a single break.
            if (codePoint < 0x20 || codePoint == 0x7F) {
                continue;
            }
            const float kern = previous != 0 ? fonts.Kerning(previous, codePoint, style, size) : 0.0f;
            atoms.push_back({codePoint, index, fonts.Advance(codePoint, style, size), kern, codePoint == U' ',
                             false, false});
            previous = codePoint;
        }
        // Kerning pairs don't cross a change of face.
        previous = 0;
    }
    return atoms;
}

float Width(const std::vector<Atom>& line, std::size_t end) {
    float width = 0.0f;
    for (std::size_t i = 0; i < end; ++i) {
        width += line[i].Advance + (i > 0 ? line[i].Kern : 0.0f);
    }
    return width;
}

// Greedy line breaking; each line keeps any trailing spaces (they are trimmed when measured). The
// current line's width is kept as it grows, so long text is not re-measured for every atom.
std::vector<std::vector<Atom>> Wrap(const std::vector<Atom>& atoms, float wrapWidth) {
    std::vector<std::vector<Atom>> lines(1);
    // How many atoms of the current line reach up to and including its last space; 0 means there
    // is no place to break.
    std::size_t lastBreak = 0;
    float lineWidth = 0.0f;
    for (const Atom& atom : atoms) {
        if (atom.Newline) {
            lines.emplace_back();
            lastBreak = 0;
            lineWidth = 0.0f;
            continue;
        }
        // At width 5 with advances of 1 and no kerning, "ab cdef" overflows at "e": "cd" moves to
        // a new line, and "ab " stays behind. With no space to break at, the tail is empty and the
        // atom itself opens the new line, splitting the word. Each pass either shortens the line
        // or empties it, so the loop ends. Spaces never wrap and may hang over the edge.
        while (wrapWidth > 0.0f && !atom.Space && !lines.back().empty() &&
               lineWidth + atom.Advance + atom.Kern > wrapWidth) {
            std::vector<Atom> tail;
            if (lastBreak > 0) {
                tail.assign(lines.back().begin() + static_cast<std::ptrdiff_t>(lastBreak),
                            lines.back().end());
                lines.back().resize(lastBreak);
            }
            // The tail starts the new line, so its first kerning is dropped.
            lineWidth = Width(tail, tail.size());
            lines.push_back(std::move(tail));
            lastBreak = 0;
        }
        lineWidth += atom.Advance + (lines.back().empty() ? 0.0f : atom.Kern);
        lines.back().push_back(atom);
        if (atom.Space) {
            lastBreak = lines.back().size();
        }
    }
    // Text without atoms gets no lines and so no height, while a lone newline keeps its two empty
    // lines.
    if (lines.size() == 1 && lines.front().empty()) {
        lines.clear();
    }
    return lines;
}

TextLine Finish(const std::vector<Atom>& atoms) {
    std::size_t visible = atoms.size();
    // Trailing spaces leave only the measured width; the loop below still writes them into the
    // pieces.
    while (visible > 0 && atoms[visible - 1].Space) {
        --visible;
    }
    TextLine line;
    line.Width = Width(atoms, visible);
    float x = 0.0f;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const Atom& atom = atoms[i];
        x += i > 0 ? atom.Kern : 0.0f;
        // A sprite opens its own piece, and the text after it belongs to another run, so it can't
        // join that piece.
        const bool joins = !line.Pieces.empty() && line.Pieces.back().Run == atom.Run && !atom.Sprite;
        if (!joins) {
            line.Pieces.push_back({atom.Run, {}, x, 0.0f});
        }
        TextPiece& piece = line.Pieces.back();
        if (!atom.Sprite) {
            AppendUtf8(piece.Text, atom.CodePoint);
        }
        x += atom.Advance;
        piece.Width = x - piece.X;
    }
    return line;
}

} // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, float fontSize, float wrapWidth,
                             FontCache& fonts) {
    TextLayout layout;
    // The regular face sets the spacing for the whole layout, so bold runs don't change the
    // distance between lines.
    const FontMetrics metrics = fonts.Metrics(FontStyle::Regular, fontSize);
    layout._lineHeight = metrics.LineHeight;
    const std::vector<std::vector<Atom>> lines = Wrap(Measure(runs, fontSize, fonts), wrapWidth);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        TextLine line = Finish(lines[index]);
        // With a line height of 20 and an ascender of 15, the baselines fall at 15, 35 and 55.
        line.Baseline = static_cast<float>(index) * metrics.LineHeight + metrics.Ascender;
        layout._bounds.Width = std::max(layout._bounds.Width, line.Width);
        layout._lines.push_back(std::move(line));
    }
    layout._bounds.Height = static_cast<float>(layout._lines.size()) * metrics.LineHeight;
    return layout;
}

} // namespace Platform::UI
