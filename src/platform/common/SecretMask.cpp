#include "platform/common/SecretMask.h"

#include <array>

namespace Platform {
namespace {

constexpr std::array<std::string_view, 2> SecretKeys = {"\"pwd\"", "\"digpwd\""};

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
        ++pos;
    }
    return pos;
}

// End (one past) of the JSON value starting at `pos`: a string up to its closing quote, or any
// other token up to the next delimiter.
std::size_t ValueEnd(std::string_view text, std::size_t pos) {
    if (pos < text.size() && text[pos] == '"') {
        for (std::size_t i = pos + 1; i < text.size(); ++i) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '"') {
                return i + 1;
            }
        }
        return text.size();
    }
    while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']') {
        ++pos;
    }
    return pos;
}

// Finds the next secret key at or after `from`; returns npos when there is none.
std::size_t FindSecretKey(std::string_view text, std::size_t from, std::size_t& keyLength) {
    std::size_t best = std::string_view::npos;
    for (auto key : SecretKeys) {
        auto found = text.find(key, from);
        if (found < best) {
            best = found;
            keyLength = key.size();
        }
    }
    return best;
}

} // namespace

std::string MaskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t keyLength = 0;
    for (auto key = FindSecretKey(text, 0, keyLength); key != std::string_view::npos;
         key = FindSecretKey(text, copied, keyLength)) {
        std::size_t colon = SkipSpaces(text, key + keyLength);
        if (colon >= text.size() || text[colon] != ':') {
            out.append(text.substr(copied, key + keyLength - copied));
            copied = key + keyLength;
            continue;
        }
        std::size_t value = SkipSpaces(text, colon + 1);
        std::size_t end = ValueEnd(text, value);
        out.append(text.substr(copied, value - copied));
        out.append("\"***\"");
        copied = end;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace Platform
