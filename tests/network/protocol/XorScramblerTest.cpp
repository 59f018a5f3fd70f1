/*
 * Compares XorScrambler with a plain byte-by-byte XOR and pins the rules that both ends of a
 * connection depend on. The key repeats over the bytes of a message and starts again with the next
 * one, and applying it twice gives the input back. Letters play no role, only bytes.
 */
#include "network/XorScrambler.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace TuvraClient::Network {
namespace {

// The naive definition the fast path must agree with.
std::string Reference(const std::string& key, const std::string& text) {
    // The key must not be empty, as the modulo below would divide by zero.
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    }
    return out;
}

TEST(XorScramblerTest, MatchesTheBytewiseDefinitionForEveryKeyLengthAndSize) {
    // Lengths count bytes: the Cyrillic key has four letters but eight bytes. Lengths such as 3
    // and 7 do not divide a machine word, so the key's phase shifts from one word to the next.
    for (const std::string key : {"k", "abc", "1234567", "kelvo-local-7357", "ключ"}) {
        const XorScrambler scrambler(key);
        // Sizes around the word and block boundaries, where a fast path goes wrong first.
        for (std::size_t size : {0u, 1u, 2u, 7u, 8u, 9u, 63u, 1023u, 1024u, 1025u, 5000u, 16384u}) {
            std::string text(size, '\0');
            for (std::size_t i = 0; i < size; ++i) {
                // Starts 7, 38, 69 and runs through all 256 byte values before it repeats, so
                // bytes with the high bit set are covered too.
                text[i] = static_cast<char>((i * 31 + 7) & 0xff);
            }
            const std::string scrambled = scrambler.Apply(text);
            ASSERT_EQ(scrambled, Reference(key, text)) << "key length " << key.size() << ", size " << size;
            // XOR with the same key undoes itself, so one method serves for both directions.
            ASSERT_EQ(scrambler.Apply(scrambled), text);
        }
    }
}

TEST(XorScramblerTest, AThreeByteKeyRepeatsAtPositionThreeAndRestartsForEveryMessage) {
    const XorScrambler scrambler("abc");
    const std::string zeros(5, '\0');
    // A zero byte XORed with a key byte is that key byte, which makes the key positions visible.
    EXPECT_EQ(scrambler.Apply(zeros), "abcab");
    // Had the scrambler kept its position from the call above, this would start with "c".
    EXPECT_EQ(scrambler.Apply(std::string(1, '\0')), "a");
}

TEST(XorScramblerTest, ACyrillicLetterIsScrambledWithTwoConsecutiveKeyBytes) {
    const XorScrambler scrambler("xyz");
    const std::string letter = "Я"; // 0xD0 0xAF
    ASSERT_EQ(letter.size(), 2u);
    const std::string scrambled = scrambler.Apply(letter);
    // The cast is needed where char is signed: the result 0xA8 would otherwise compare as a
    // negative number.
    EXPECT_EQ(static_cast<unsigned char>(scrambled[0]), 0xD0 ^ 'x');
    EXPECT_EQ(static_cast<unsigned char>(scrambled[1]), 0xAF ^ 'y');
}

TEST(XorScramblerTest, TheInputIsLeftUnchangedAndAnEmptyKeyIsRefused) {
    const XorScrambler scrambler("key");
    const std::vector<std::uint8_t> input{1, 2, 3, 4};
    const auto output = scrambler.Apply(std::span<const std::uint8_t>(input));
    EXPECT_EQ(input, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // No key byte is zero, so each byte has to change, for example 1 ^ 'k' gives 0x6A.
    EXPECT_NE(output, input);
    EXPECT_THROW(XorScrambler(""), std::invalid_argument);
}

} // namespace
} // namespace TuvraClient::Network
