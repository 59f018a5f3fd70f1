/*
 * Checks with one table that ToValidUtf8 puts U+FFFD in place of ill-formed bytes, and that
 * IsValidUtf8 calls a text valid exactly when that repair leaves it unchanged.
 */
#include "platform/common/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace Platform {
namespace {

struct Utf8Case {
    const char* Name;
    std::string Input;
    std::string Expected;
};

const std::string R = "\xEF\xBF\xBD";

TEST(Utf8Test, IllFormedSequencesBecomeReplacementCharacters) {
    // A sequence cut short gives one replacement for its good beginning: E2 82 before "z" yields
    // one. Bytes that cannot belong together are replaced one by one: A0 may not follow ED, so ED
    // A0 80 yields three.
    const Utf8Case cases[] = {
        {"empty", "", ""},
        {"ascii", "{\"a\":1}", "{\"a\":1}"},
        {"cyrillic and a four-byte letter", "Привет \xF0\x9F\x98\x80", "Привет \xF0\x9F\x98\x80"},
        {"stray continuation byte", "a\x80z", "a" + R + "z"},
        {"truncated two-byte letter at the end", "ok\xD0", "ok" + R},
        {"truncated three-byte sequence is one subpart", "\xE2\x82z", R + "z"},
        {"overlong encoding of '/'", "\xC0\xAF", R + R},
        {"surrogate half", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"byte FF", "\xFF", R},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToValidUtf8(c.Input), c.Expected) << c.Name;
        EXPECT_EQ(IsValidUtf8(c.Input), c.Input == c.Expected) << c.Name;
    }
}

} // namespace
} // namespace Platform
