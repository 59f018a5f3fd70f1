#include "platform/net/HttpDate.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Platform::Net {
namespace {

// Day and month names in the date are English whatever the process's locale is.
constexpr const char* DateFormat = "%a, %d %b %Y %H:%M:%S GMT";

} // namespace

std::string FormatHttpDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&utc, DateFormat);
    return text.str();
}

std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    std::tm utc{};
    in >> std::get_time(&utc, DateFormat);
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

} // namespace Platform::Net
