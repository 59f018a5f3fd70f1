/*
 * Edits the field's text by code point while storing it as UTF-8. Typing, Backspace, SetText and a
 * new limit each end in Replace, which cuts the text to the limit, clamps the caret, encodes and
 * raises OnValueChanged. The caret counts code points, not bytes, so it is only compared with
 * decoded text.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/SpriteTags.h"
#include "platform/ui/Utf8Text.h"

#include <algorithm>

namespace Platform::UI {

void InputField::SetText(std::string_view text) {
    Replace(DecodeUtf8(text), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Replace(DecodeUtf8(text), false);
}

std::string InputField::DisplayText() const {
    if (_contentType == UI::ContentType::Password) {
        return std::string(DecodeUtf8(_text).size(), '*');
    }
    return _text;
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _characterLimit = limit;
    // Runs the present text through Replace again to cut off what exceeds the new limit; text that
    // already fits raises no event.
    Replace(DecodeUtf8(_text), true);
}

void InputField::Activate() {
    if (_focused || !IsInteractable()) {
        return;
    }
    _focused = true;
    _caret = DecodeUtf8(_text).size();
}

void InputField::Deactivate() {
    if (!_focused) {
        return;
    }
    // Cleared before the event, so a handler that calls Deactivate again returns early and
    // OnEndEdit isn't raised twice.
    _focused = false;
    OnEndEdit.Raise(_text);
}

void InputField::SetCaretPosition(std::size_t position) {
    _caret = std::min(position, DecodeUtf8(_text).size());
}

void InputField::ProcessInput(std::string_view input) {
    std::u32string typed;
    for (char32_t codePoint : DecodeUtf8(input)) {
        // Checked per code point because Enter, or a handler of an event raised here, may end the
        // focus midway; the rest of the input is then dropped.
        if (!_focused) {
            return;
        }
        if (codePoint == U'\b' || codePoint == U'\n') {
            // What was typed so far must be in the text before Backspace or Enter acts on it:
            // "ab\bc" in an empty field gives "ab", "a", then "ac".
            Insert(typed);
            typed.clear();
            codePoint == U'\b' ? Backspace() : Deactivate();
        } else if (codePoint >= 0x20 && codePoint != 0x7F) {
            typed.push_back(codePoint);
        }
    }
    Insert(typed);
}

void InputField::Replace(std::u32string codePoints, bool notify) {
    if (_characterLimit > 0 && codePoints.size() > _characterLimit) {
        codePoints.resize(_characterLimit);
    }
    _caret = std::min(_caret, codePoints.size());
    std::string text = EncodeUtf8(codePoints);
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    if (notify) {
        OnValueChanged.Raise(_text);
    }
}

void InputField::Insert(std::u32string_view typed) {
    if (typed.empty() || !_focused) {
        return;
    }
    std::u32string codePoints = DecodeUtf8(_text);
    std::size_t room = typed.size();
    if (_characterLimit > 0) {
        // The inner min keeps the unsigned subtraction from wrapping. With a limit of 5, 3 code
        // points present and 4 typed, room is 2.
        room = std::min(room, _characterLimit - std::min(_characterLimit, codePoints.size()));
    }
    if (room == 0) {
        return;
    }
    codePoints.insert(_caret, typed.substr(0, room));
    // Moved before Replace, so handlers of OnValueChanged already see the caret behind the new
    // text.
    _caret += room;
    Replace(std::move(codePoints), true);
}

void InputField::Backspace() {
    if (_caret == 0) {
        return;
    }
    std::u32string codePoints = DecodeUtf8(_text);
    const std::size_t tag = _sprites != nullptr ? SpriteTagEndingAt(codePoints, _caret) : 0;
    // A tag goes as one unit, otherwise a single code point: "a<sprite=3>" with the caret at 11
    // loses 10 and leaves the caret at 1.
    const std::size_t removed = tag > 0 ? tag : 1;
    codePoints.erase(_caret - removed, removed);
    _caret -= removed;
    Replace(std::move(codePoints), true);
}

} // namespace Platform::UI
