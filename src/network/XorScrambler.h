#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraClient::Network {

// The wire's scrambling: output byte i is input byte i XOR key byte (i mod K), with i counted from 0
// for every message, so the same call scrambles and unscrambles and no state carries over between
// messages. The key is expanded once into a block that is a whole number of keys and of machine
// words long, so scrambling runs a word at a time at close to memory speed.
class XorScrambler {
public:
    // The key's bytes are used as they are (UTF-8 of the configured text). Throws
    // std::invalid_argument for an empty key.
    explicit XorScrambler(std::string_view key);

    std::vector<std::uint8_t> Apply(std::span<const std::uint8_t> bytes) const;
    std::string Apply(std::string_view bytes) const;
    void ApplyInPlace(std::span<std::uint8_t> bytes) const;

    std::size_t KeyLength() const { return _keyLength; }

private:
    std::size_t _keyLength;
    std::vector<std::uint8_t> _block;
};

} // namespace TuvraClient::Network
