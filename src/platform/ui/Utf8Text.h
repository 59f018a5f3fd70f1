#pragma once

#include <string>
#include <string_view>

namespace Platform::UI {

// Code points of UTF-8 text; ill-formed bytes come out as U+FFFD (as ToValidUtf8 would make them).
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& text, char32_t codePoint);

} // namespace Platform::UI
