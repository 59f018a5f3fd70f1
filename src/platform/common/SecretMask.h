#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Replaces the value of every JSON member named "pwd" or "digpwd" in `text` with ***, so that log
// lines never carry a password or a digit code. Text that is not JSON passes through unchanged.
std::string MaskSecrets(std::string_view text);

} // namespace Platform
