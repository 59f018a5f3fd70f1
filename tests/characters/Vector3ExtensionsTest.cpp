/*
 * Checks that vectors and numbers turn into text and back in one fixed format, whatever the locale
 * of the process. The fixture puts a comma-decimal locale in place before each test and restores
 * things afterwards, so a conversion that consulted the locale would write or read the wrong
 * separators.
 */
#include "characters/Vector3Extensions.h"

#include <clocale>
#include <gtest/gtest.h>
#include <locale>
#include <string>
#include <vector>

namespace {

using Platform::Scene::Vector3;
using TuvraClient::Gameplay::NumberFormatError;
using TuvraClient::Gameplay::Vector3Extensions;

// A decimal comma and a dot for grouping, as many European locales have, whether or not the machine
// has one installed: both the C++ global locale and the C locale are switched while a test runs.
class CommaDecimal final : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits: a stream using this locale would
    // write 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

class Vector3ExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The locale takes ownership of the new facet. A locale built this way has no name, so it
        // cannot be relied on to switch the C locale as well; the loop below does that with the
        // first installed name and changes nothing if none is installed.
        _previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "de_DE.utf8", "ru_RU.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                break;
            }
        }
    }
    void TearDown() override {
        std::locale::global(_previous);
        // Comes last because restoring a named C++ locale also sets the C locale; the C side thus
        // ends as "C".
        std::setlocale(LC_ALL, "C");
    }

private:
    std::locale _previous;
};

TEST_F(Vector3ExtensionsTest, WritesTheEnUsGeneralFormat) {
    // Seven significant digits are kept, so 1234.5678 is rounded to 1234.568.
    EXPECT_EQ(Vector3Extensions::ToStringArray({-0.5f, 10.0f, 1234.5678f}),
              (std::vector<std::string>{"-0.5", "10", "1234.568"}));
    // The cases sit on both sides of the switch to exponents: 1234567 is still written out but 1e7
    // is not, and 0.0001 is but 0.00001 is not. The exponent has a sign and at least two digits.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0"},         {1e7f, "1E+07"},     {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {-250.125f, "-250.125"}, {3.1415927f, "3.141593"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Vector3Extensions::FormatNumber(value), text) << value;
    }
}

TEST_F(Vector3ExtensionsTest, ReadsTheEnUsFormatWithBlanksSignsExponentsAndGroups) {
    const std::vector<std::pair<std::string, float>> cases = {
        {"-0.5", -0.5f}, {" 10 ", 10.0f},     {"+1.25", 1.25f},  {"1,234.5", 1234.5f},
        {"1E+07", 1e7f}, {"2.5e-3", 0.0025f}, {"\t-7\n", -7.0f}, {"1,000,000", 1e6f},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_FLOAT_EQ(Vector3Extensions::ParseNumber(text), value) << text;
    }
    // Only the first three texts are read; the fourth is no number and still causes no error.
    EXPECT_EQ(Vector3Extensions::StringArrayToVector3({"1.5", "-2", "3.25", "ignored"}),
              Vector3(1.5f, -2.0f, 3.25f));
}

TEST_F(Vector3ExtensionsTest, ShortArraysGiveTheOrigin) {
    // Two valid texts do not give a partly filled vector: x stays 0 as well, not 1.
    EXPECT_EQ(Vector3Extensions::StringArrayToVector3({"1", "2"}), Vector3(0.0f));
    EXPECT_EQ(Vector3Extensions::StringArrayToVector3({}), Vector3(0.0f));
}

TEST_F(Vector3ExtensionsTest, TextsThatAreNotNumbersAreRefused) {
    // Commas count as grouping only before the decimal point, so "0.5,25" is refused, as is
    // "1,5.0.1" with its second point.
    for (const char* text : {"", "  ", "1,5.0.1", "abc", "1.5x", "--1", "0.5,25", "+-3"}) {
        EXPECT_THROW(Vector3Extensions::ParseNumber(text), NumberFormatError) << text;
    }
}

TEST_F(Vector3ExtensionsTest, ARoundTripKeepsSevenDigits) {
    const Vector3 point{-1234.567f, 0.001953125f, 98765.43f};
    const Vector3 back = Vector3Extensions::StringArrayToVector3(Vector3Extensions::ToStringArray(point));
    EXPECT_FLOAT_EQ(back.x, point.x);
    EXPECT_FLOAT_EQ(back.y, 0.001953125f);
    // Near 98765 neighbouring floats lie about 0.008 apart, so a tolerance of 0.01 allows z to be
    // off by one step.
    EXPECT_NEAR(back.z, point.z, 0.01f);
    EXPECT_EQ(Vector3Extensions::ToFloatArray(point), (std::array<float, 3>{point.x, point.y, point.z}));
}

} // namespace
