#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace Platform::UI {

enum class FontStyle { Regular, Bold };

// The font files of the UI: DejaVu Sans (Latin, Cyrillic, Greek...) and its bold face.
struct FontFiles {
    std::string Regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string Bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// Vertical measures of a face at one size, in canvas units; Descender is negative (below the baseline).
struct FontMetrics {
    float Ascender = 0.0f;
    float Descender = 0.0f;
    float LineHeight = 0.0f;
};

// A font file that is missing or not a font. The message names the file.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Glyph measures read from the font files with FreeType, kept per code point in font units, so one
// cache serves every size. A size is the em size in canvas units. Each face is opened at its first use;
// one that can't be opened throws FontError then and on every later use. Safe to call from any thread.
class FontCache {
public:
    explicit FontCache(FontFiles files = {});
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // The cache every RichText measures with.
    static FontCache& Shared();

    // How far the pen moves after `codePoint`; a code point the face lacks measures as its missing-glyph box.
    float Advance(char32_t codePoint, FontStyle style, float size);
    // The pair adjustment between two code points (usually negative or zero).
    float Kerning(char32_t left, char32_t right, FontStyle style, float size);
    FontMetrics Metrics(FontStyle style, float size);
    bool HasGlyph(char32_t codePoint, FontStyle style);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::UI
