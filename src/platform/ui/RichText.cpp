/*
 * Keeps a label's text as parsed runs and lays them out on demand. SetText parses at once and
 * drops the cached layout; font size, wrapping and rectangle are compared when Layout is called,
 * so their setters needn't clear anything. Alignment is applied afterwards as offsets, so changing
 * it causes no new layout.
 */
#include "platform/ui/RichText.h"

#include "platform/common/Log.h"
#include "platform/common/Utf8.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void RichText::SetText(std::string_view text) {
    std::string valid = ToValidUtf8(text);
    // Compared after the repair, since _text holds repaired text; setting the same text again
    // keeps the runs and the layout.
    if (valid == _text) {
        return;
    }
    _text = std::move(valid);
    _runs = ParseRichText(_text);
    _cache.reset();
}

void RichText::SetFontSize(float size) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("RichText: font size " + std::to_string(size) + " refused; it must be positive");
        return;
    }
    _fontSize = size;
}

const TextLayout& RichText::Layout() const {
    const float wrapWidth = WrapWidth();
    if (!_cache || _cache->FontSize != _fontSize || _cache->WrapWidth != wrapWidth) {
        _cache.emplace(CachedLayout{_fontSize, wrapWidth,
                                    TextLayout::Build(_runs, _fontSize, wrapWidth, FontCache::Shared())});
    }
    // The reference points into the cache: a text change, or a later call that rebuilds the
    // layout, ends its life.
    return _cache->Layout;
}

float RichText::WrapWidth() const {
    if (!_wordWrap || !HasGameObject()) {
        // A width of 0 stands for no wrapping, also for a label without an object or a
        // RectTransform.
        return 0.0f;
    }
    const RectTransform* rect = RectTransform::Of(gameObject());
    return rect == nullptr ? 0.0f : rect->Rect().Width;
}

namespace {

// The room left over in one direction, shared out as the alignment says (never negative: text larger
// than its rectangle starts at the rectangle's edge).
float Slack(float room, float used, int place) {
    // Room 200 and used 120 leave 80: place 0 gives 0, place 1 gives 40, place 2 gives 80.
    const float spare = std::max(0.0f, room - used);
    return place == 0 ? 0.0f : place == 1 ? spare / 2.0f : spare;
}

Rect AreaOf(const Scene::Component& component) {
    const RectTransform* rect =
        component.HasGameObject() ? RectTransform::Of(component.gameObject()) : nullptr;
    return rect == nullptr ? Rect{} : rect->Rect();
}

} // namespace

float RichText::LineOffset(const TextLine& line) const {
    return LineOffset(line, AreaOf(*this));
}

float RichText::TopOffset() const {
    return TopOffset(AreaOf(*this));
}

float RichText::LineOffset(const TextLine& line, const Rect& area) const {
    // The cast relies on the enumerators' order: start, middle, end, as Slack expects. The same
    // holds for the vertical one.
    return Slack(area.Width, line.Width, static_cast<int>(_horizontal));
}

float RichText::TopOffset(const Rect& area) const {
    return Slack(area.Height, Bounds().Height, static_cast<int>(_vertical));
}

} // namespace Platform::UI
