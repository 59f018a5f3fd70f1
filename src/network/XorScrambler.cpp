#include "network/XorScrambler.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace TuvraClient::Network {
namespace {

using Word = std::uint64_t;
// Long enough that the per-block loop overhead vanishes; short enough to stay in the first-level cache.
constexpr std::size_t MinimumBlockBytes = 1024;

void XorBlock(std::uint8_t* data, const std::uint8_t* key, std::size_t length) {
    std::size_t i = 0;
    for (; i + sizeof(Word) <= length; i += sizeof(Word)) {
        Word value;
        Word mask;
        std::memcpy(&value, data + i, sizeof(Word));
        std::memcpy(&mask, key + i, sizeof(Word));
        value ^= mask;
        std::memcpy(data + i, &value, sizeof(Word));
    }
    for (; i < length; ++i) {
        data[i] ^= key[i];
    }
}

} // namespace

XorScrambler::XorScrambler(std::string_view key) : _keyLength(key.size()) {
    if (key.empty()) {
        throw std::invalid_argument("the XOR key must be at least one byte long");
    }
    // A block of K * 8 * n bytes is a whole number of keys (so each block starts at key byte 0) and of
    // words (so the word loop covers it exactly).
    const std::size_t unit = _keyLength * sizeof(Word);
    const std::size_t units = std::max<std::size_t>(1, (MinimumBlockBytes + unit - 1) / unit);
    _block.resize(unit * units);
    for (std::size_t i = 0; i < _block.size(); ++i) {
        _block[i] = static_cast<std::uint8_t>(key[i % _keyLength]);
    }
}

void XorScrambler::ApplyInPlace(std::span<std::uint8_t> bytes) const {
    for (std::size_t offset = 0; offset < bytes.size(); offset += _block.size()) {
        XorBlock(bytes.data() + offset, _block.data(), std::min(_block.size(), bytes.size() - offset));
    }
}

std::vector<std::uint8_t> XorScrambler::Apply(std::span<const std::uint8_t> bytes) const {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    ApplyInPlace(out);
    return out;
}

std::string XorScrambler::Apply(std::string_view bytes) const {
    std::string out(bytes);
    ApplyInPlace(std::span(reinterpret_cast<std::uint8_t*>(out.data()), out.size()));
    return out;
}

} // namespace TuvraClient::Network
