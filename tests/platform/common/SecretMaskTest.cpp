/*
 * Runs MaskSecrets over a table of JSON-like texts and checks that the value after a "pwd" or
 * "digpwd" key becomes "***" while the text around it, spacing included, stays as it was.
 */
#include "platform/common/SecretMask.h"

#include <gtest/gtest.h>

using Platform::MaskSecrets;

TEST(SecretMask, MasksPasswordAndDigitCodeValues) {
    struct Case {
        const char* Input;
        const char* Expected;
    };
    // An escaped quote does not end a value, a bare number comes out quoted, and an empty value is
    // masked too. "pwd" with no colon after it is left alone. A value cut off before its closing
    // quote is masked to the end and gets that quote.
    const Case cases[] = {
        {R"({"cmd":"auth","login":"bob","pwd":"s3cr\"et","digpwd":"1234","client":"android"})",
         R"({"cmd":"auth","login":"bob","pwd":"***","digpwd":"***","client":"android"})"},
        {R"({"pwd" : "x", "a":1})", R"({"pwd" : "***", "a":1})"},
        {R"({"digpwd":1234})", R"({"digpwd":"***"})"},
        {R"({"digpwd":""})", R"({"digpwd":"***"})"},
        {R"(no secrets "pwd" here)", R"(no secrets "pwd" here)"},
        {R"({"pwd":"unterminated)", R"({"pwd":"***")"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaskSecrets(c.Input), c.Expected) << c.Input;
    }
}
