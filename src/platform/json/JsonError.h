#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Json {

// Every failure of reading or writing JSON: a text that is not JSON, a value that does not convert to the
// field's type, a number the writer cannot represent. The message names where it happened, outermost first,
// e.g. "key 'info': key 'rc': expected integer, got object".
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // The same failure seen from one level further out ("key 'uid'", "row 3").
    JsonError Within(std::string_view where) const {
        std::string text(where);
        text += ": ";
        text += what();
        return JsonError(text);
    }
};

} // namespace Platform::Json
