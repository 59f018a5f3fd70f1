#pragma once

#include "platform/common/Event.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Selectable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

enum class ContentType { Standard, Password };

// A single-line text entry. Selecting it (a click, or EventSystem::SetSelected) focuses it with the
// caret at the end; typed text goes in at the caret, Backspace removes the code point before it, Enter
// ends the edit. Losing focus (Enter, a press elsewhere, Deactivate) raises OnEndEdit once with the
// text. OnValueChanged follows every change of the text except SetTextWithoutNotify. The text is never
// logged: a password field holds a secret. A field given a sprite sheet shows each "<sprite=N>" in its
// text as that picture, and Backspace takes such a tag away whole.
class InputField : public Selectable {
public:
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& Text() const { return _text; }
    // Invalid UTF-8 is repaired; the text is cut to CharacterLimit.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    UI::ContentType ContentType() const { return _contentType; }
    void SetContentType(UI::ContentType type) { _contentType = type; }
    // What the field shows: the text, or one '*' per code point for a password.
    std::string DisplayText() const;

    // The greyed hint a field shows while its text is empty, saying what goes in it ("Логин").
    const std::string& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string_view placeholder) { _placeholder = placeholder; }
    bool ShowsPlaceholder() const { return _text.empty() && !_placeholder.empty(); }

    using SpriteSheet = std::vector<Picture>;
    const std::shared_ptr<const SpriteSheet>& Sprites() const { return _sprites; }
    void SetSprites(std::shared_ptr<const SpriteSheet> sprites) { _sprites = std::move(sprites); }

    // Most code points the text may hold; 0 for no limit.
    std::size_t CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(std::size_t limit);

    bool IsFocused() const { return _focused; }
    void Activate();
    void Deactivate();
    // The caret, as a count of code points before it.
    std::size_t CaretPosition() const { return _caret; }
    void SetCaretPosition(std::size_t position);

    // Typed input for a focused field: text, with '\b' for Backspace and '\n' for Enter (the
    // InputState convention). Other control characters are ignored. Does nothing when not focused.
    void ProcessInput(std::string_view input);

    // Asks the renderer to rebuild the shown text now (after a content type change); counted, so that
    // code which must ask for it can be checked.
    void ForceRedraw() { ++_redrawCount; }
    std::uint64_t RedrawCount() const { return _redrawCount; }

    std::string TypeName() const override { return "InputField"; }

protected:
    void OnSelect() override { Activate(); }
    void OnDeselect() override { Deactivate(); }
    void OnDisable() override { Deactivate(); }

private:
    void Replace(std::u32string codePoints, bool notify);
    void Insert(std::u32string_view typed);
    void Backspace();

    std::string _text;
    std::string _placeholder;
    std::shared_ptr<const SpriteSheet> _sprites;
    UI::ContentType _contentType = UI::ContentType::Standard;
    std::size_t _characterLimit = 0;
    std::size_t _caret = 0;
    std::uint64_t _redrawCount = 0;
    bool _focused = false;
};

} // namespace Platform::UI
