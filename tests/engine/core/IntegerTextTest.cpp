/*
 * Pins down which texts eng::ReadInteger and eng::ReadDigits take as numbers. A table runs through
 * the 32-bit reader under different sign rules; further tests cover explicit ranges, other integer
 * widths and digit fields of fixed length. A refusal is an empty optional, which keeps it apart
 * from a value of zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/IntegerText.h"

namespace {

struct Case {
    std::string text;
    std::optional<std::int64_t> expected;
    // The default allows a minus but no plus: "-42" reads while "+5" is refused unless the row
    // passes kPlusToo.
    eng::IntegerSigns signs = {};
};

class ReadInteger32 : public ::testing::TestWithParam<Case> {};

TEST_P(ReadInteger32, TakesASignAndDigitsWithinRangeOnly) {
    const Case& c = GetParam();
    const auto got = eng::ReadInteger<std::int32_t>(c.text, c.signs);
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    // Values are compared only when both sides have one, so an empty optional is not dereferenced;
    // the check above already reports a mismatch in presence.
    if (got && c.expected) {
        EXPECT_EQ(*got, *c.expected) << '"' << c.text << '"';
    }
}

constexpr eng::IntegerSigns kPlusToo{.minus = true, .plus = true};
constexpr eng::IntegerSigns kUnsigned{.minus = false, .plus = false};

// Both 32-bit limits are tried from each side: 2147483647 reads and 2147483648 does not, while the
// negative side reaches one further. Leading zeros do not mean octal, so "007" is 7. A lone or
// second sign, spaces, hexadecimal, exponents, decimal points and bytes outside ASCII are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadInteger32,
    ::testing::Values(Case{"0", 0}, Case{"42", 42}, Case{"-42", -42}, Case{"007", 7},
                      Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483648LL},
                      Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
                      Case{"99999999999999999999999", std::nullopt}, Case{"", std::nullopt},
                      Case{"-", std::nullopt}, Case{"+5", std::nullopt}, Case{"+5", 5, kPlusToo},
                      Case{"+-5", std::nullopt, kPlusToo}, Case{"-+5", std::nullopt, kPlusToo},
                      Case{"--5", std::nullopt}, Case{"+", std::nullopt, kPlusToo},
                      Case{"+-0", std::nullopt, kPlusToo}, Case{"-5", std::nullopt, kUnsigned},
                      Case{" 5", std::nullopt}, Case{"5 ", std::nullopt}, Case{"5x", std::nullopt},
                      Case{"0x10", std::nullopt}, Case{"1e3", std::nullopt},
                      Case{"1.0", std::nullopt}, Case{"\xef\xbc\x95", std::nullopt}));

TEST(ReadInteger, ARangeOfItsOwnAndTheWidestTypes) {
    // Both bounds belong to the range: 7 reads and 8 does not.
    EXPECT_EQ(eng::ReadInteger("7", 0, 7), 7);
    EXPECT_EQ(eng::ReadInteger("8", 0, 7), std::nullopt);
    EXPECT_EQ(eng::ReadInteger("-1", 0, 7), std::nullopt);
    // The range applies to the value and not to the sign, so "-0" counts as 0 and passes a lower
    // bound of 0.
    EXPECT_EQ(eng::ReadInteger("-0", 0, 7), 0);
    // The lowest value has no positive counterpart in 64 bits, so reading the digits as a positive
    // number of the same type and negating afterwards would overflow.
    EXPECT_EQ(eng::ReadInteger<std::int64_t>("-9223372036854775808"),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(eng::ReadInteger<std::int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(eng::ReadInteger<std::uint8_t>("255"), 255);
    EXPECT_EQ(eng::ReadInteger<std::uint8_t>("256"), std::nullopt);
}

TEST(ReadDigits, ReadsAFixedWidthFieldAndMovesOnlyWhenItReads) {
    const std::string text = "2026-12-25";
    std::size_t pos = 0;
    EXPECT_EQ(eng::ReadDigits(text, pos, 4), 2026);
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(eng::ReadDigits(text, pos, 2), std::nullopt);  // "-1" is no field of digits
    EXPECT_EQ(pos, 4u);
    // Reading the two digits from 8 moves pos to 10, the length of the text, so the read after it
    // finds nothing left.
    pos = 8;
    EXPECT_EQ(eng::ReadDigits(text, pos, 2), 25);
    EXPECT_EQ(eng::ReadDigits(text, pos, 1), std::nullopt);  // past the end
}

}  // namespace
