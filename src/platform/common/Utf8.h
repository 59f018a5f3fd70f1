#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Returns `bytes` as valid UTF-8: every byte sequence that is not well-formed UTF-8 (stray
// continuation bytes, truncated or overlong sequences, surrogates, values past U+10FFFF) becomes
// U+FFFD, one replacement per maximal ill-formed subpart, as text decoders of browsers do.
std::string ToValidUtf8(std::string_view bytes);

// True when `bytes` is well-formed UTF-8 (ToValidUtf8 would change nothing).
bool IsValidUtf8(std::string_view bytes);

} // namespace Platform
