/*
 * Checks and compares versions as text, never converting them to floating point. IsOlder lets
 * IsValid settle malformed versions, then Split drops the zeros that do not change the value. What
 * remains can be compared by length and character order.
 */
#include "server/game/ClientVersion.h"

#include <algorithm>
#include <cctype>

namespace TuvraServer {

namespace {

// The cast matters because isdigit is undefined for negative char values. Empty text gives true,
// so IsValid checks for emptiness itself.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

struct Parts {
    std::string_view Whole;
    std::string_view Fraction;
};

// Compared digit by digit, so any length works and no rounding creeps in.
Parts Split(std::string_view version) {
    const std::size_t point = version.find('.');
    std::string_view whole = version.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : version.substr(point + 1);
    // For "007" this leaves "7". For "0" the search finds nothing, and min turns npos into the
    // full length, leaving an empty part.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    const std::size_t lastDigit = fraction.find_last_not_of('0');
    fraction = lastDigit == std::string_view::npos ? std::string_view() : fraction.substr(0, lastDigit + 1);
    return {whole, fraction};
}

} // namespace

bool ClientVersion::IsValid(std::string_view version) {
    const std::size_t point = version.find('.');
    const std::string_view whole = version.substr(0, point);
    if (whole.empty() || !AllDigits(whole)) {
        return false;
    }
    if (point == std::string_view::npos) {
        return true;
    }
    const std::string_view fraction = version.substr(point + 1);
    return !fraction.empty() && AllDigits(fraction);
}

bool ClientVersion::IsOlder(std::string_view version, std::string_view minimum) {
    if (!IsValid(version)) {
        return true;
    }
    const Parts have = Split(version);
    const Parts need = Split(minimum);
    // Without leading zeros the longer whole part is the larger number, so 9 is older than 10.
    if (have.Whole.size() != need.Whole.size()) {
        return have.Whole.size() < need.Whole.size();
    }
    if (have.Whole != need.Whole) {
        return have.Whole < need.Whole;
    }
    // Character order is right after the point: "1057" sorts before "72", and "5" before "51".
    return have.Fraction < need.Fraction;
}

} // namespace TuvraServer
