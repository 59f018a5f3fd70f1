/*
 * Text measures come from FreeType in unscaled font units and are multiplied by size / em on the
 * way out. Each public measuring method locks the mutex, checks that the library started, picks
 * the face for the style and lets it open its file if needed. Failures are remembered rather than
 * retried, and surface as FontError from the measuring call, not from the constructor.
 */
#include "platform/ui/FontCache.h"

#include "platform/common/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace Platform::UI {

namespace {

// One font file, opened on first use; measures are in font units until scaled by size / em.
class Face {
public:
    explicit Face(std::string path) : _path(std::move(path)) {}
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (_face != nullptr) {
            FT_Done_Face(_face);
        }
    }

    // Opens the file the first time; throws FontError (the same one every time) when it can't.
    FT_Face Open(FT_Library library) {
        // Tried once only: either the face or the error is set afterwards, so a bad file is logged
        // once however often text is measured.
        if (_face == nullptr && !_error) {
            const FT_Error error = FT_New_Face(library, _path.c_str(), 0, &_face);
            if (error != 0) {
                // Kept null so that the destructor doesn't release a face that never opened.
                _face = nullptr;
                _error = "UI font '" + _path + "' can't be loaded (FreeType error " + std::to_string(error) +
                         "): install fonts-dejavu-core (scripts/install-deps.sh)";
                Log::Error(*_error);
            }
        }
        if (_error) {
            throw FontError(*_error);
        }
        return _face;
    }

    float Scale(FT_Library library, float size) {
        // With 2048 units per em and size 16, the scale is 1/128, so an advance of 1024 units
        // becomes 8.
        return size / static_cast<float>(Open(library)->units_per_EM);
    }

    long AdvanceUnits(FT_Library library, char32_t codePoint) {
        if (const auto found = _advances.find(codePoint); found != _advances.end()) {
            return found->second;
        }
        FT_Face face = Open(library);
        FT_Fixed advance = 0;
        // Unscaled loading gives an advance that holds for all sizes, which is why the code point
        // alone is the key. A failed lookup is stored as 0 and not tried again.
        if (FT_Get_Advance(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_NO_SCALE, &advance) != 0) {
            advance = 0;
        }
        _advances.emplace(codePoint, static_cast<long>(advance));
        return static_cast<long>(advance);
    }

private:
    std::string _path;
    FT_Face _face = nullptr;
    std::optional<std::string> _error;
    std::unordered_map<char32_t, long> _advances;
};

} // namespace

struct FontCache::Impl {
    explicit Impl(const FontFiles& files)
        : Faces{std::make_unique<Face>(files.Regular), std::make_unique<Face>(files.Bold)} {
        // A failed start leaves Library null instead of throwing; Checked() reports it at the
        // first measurement.
        if (FT_Init_FreeType(&Library) != 0) {
            Library = nullptr;
        }
    }
    ~Impl() {
        // Faces belong to the library: they go first.
        Faces = {};
        if (Library != nullptr) {
            FT_Done_FreeType(Library);
        }
    }

    FT_Library Checked() const {
        if (Library == nullptr) {
            throw FontError("FreeType could not be started; UI text can't be measured");
        }
        return Library;
    }

    Face& Of(FontStyle style) { return *Faces[style == FontStyle::Bold ? 1 : 0]; }

    // Guards the library, the faces and their advance maps. Face and Impl don't lock by
    // themselves, so their methods must be called with it held.
    std::mutex Mutex;
    FT_Library Library = nullptr;
    std::array<std::unique_ptr<Face>, 2> Faces;
};

FontCache::FontCache(FontFiles files) : _impl(std::make_unique<Impl>(files)) {}

FontCache::~FontCache() = default;

FontCache& FontCache::Shared() {
    // Created at the first call; the language makes that initialisation thread-safe.
    static FontCache shared;
    return shared;
}

float FontCache::Advance(char32_t codePoint, FontStyle style, float size) {
    std::lock_guard guard(_impl->Mutex);
    FT_Library library = _impl->Checked();
    Face& face = _impl->Of(style);
    return static_cast<float>(face.AdvanceUnits(library, codePoint)) * face.Scale(library, size);
}

float FontCache::Kerning(char32_t left, char32_t right, FontStyle style, float size) {
    std::lock_guard guard(_impl->Mutex);
    FT_Library library = _impl->Checked();
    Face& face = _impl->Of(style);
    FT_Face handle = face.Open(library);
    // A face without a kerning table, or a failed lookup, counts as no adjustment. Pairs are not
    // cached, unlike advances.
    if (!FT_HAS_KERNING(handle)) {
        return 0.0f;
    }
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(handle, FT_Get_Char_Index(handle, left), FT_Get_Char_Index(handle, right),
                       FT_KERNING_UNSCALED, &kerning) != 0) {
        return 0.0f;
    }
    return static_cast<float>(kerning.x) * face.Scale(library, size);
}

FontMetrics FontCache::Metrics(FontStyle style, float size) {
    std::lock_guard guard(_impl->Mutex);
    FT_Library library = _impl->Checked();
    Face& face = _impl->Of(style);
    FT_Face handle = face.Open(library);
    const float scale = face.Scale(library, size);
    return {static_cast<float>(handle->ascender) * scale, static_cast<float>(handle->descender) * scale,
            static_cast<float>(handle->height) * scale};
}

bool FontCache::HasGlyph(char32_t codePoint, FontStyle style) {
    std::lock_guard guard(_impl->Mutex);
    FT_Face handle = _impl->Of(style).Open(_impl->Checked());
    // Glyph index 0 is FreeType's answer for a character the face doesn't map.
    return FT_Get_Char_Index(handle, codePoint) != 0;
}

} // namespace Platform::UI
