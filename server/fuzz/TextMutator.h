#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace TuvraServer::Fuzzing {

// Changes request texts the way a broken or hostile client would: flipped and inserted bytes, cut and
// repeated pieces, values swapped for nulls, wrong types and deep nesting, pieces of other requests.
// The same seed gives the same texts, so a failing input can be found again.
class TextMutator {
public:
    static constexpr std::size_t MaxSize = 64 * 1024;

    explicit TextMutator(std::uint32_t seed) : _random(seed) {}

    // One to four changes to `text`; `others` lends pieces to splice in.
    std::string Mutate(std::string text, const std::vector<std::string>& others);

private:
    std::size_t Below(std::size_t bound);
    void FlipByte(std::string& text);
    void InsertBytes(std::string& text);
    void EraseRange(std::string& text);
    void RepeatRange(std::string& text);
    void Splice(std::string& text, const std::vector<std::string>& others);
    void ReplaceValue(std::string& text);
    void Nest(std::string& text);
    void ReplaceCommand(std::string& text, const std::vector<std::string>& others);

    std::mt19937 _random;
};

} // namespace TuvraServer::Fuzzing
