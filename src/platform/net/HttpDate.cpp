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

} // namespace Platform::Net
