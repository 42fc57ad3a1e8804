/*
 * Pins down how numbers are read from text and how values are printed. Scanning is checked for
 * accepted forms, for trailing text and for refusal of what does not fit the type. Printing must
 * match printf to the character.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/text/print.h"
#include "common/text/scan.h"

namespace zevevar {
namespace {

template <class Number>
std::optional<Number> scanned(std::string_view text) {
  Number value{};
  // A refusal becomes nullopt, so it cannot be confused with a scanned zero.
  return scan(text, value) == 1 ? std::optional(value) : std::nullopt;
}

TEST(Text, NumbersAreScannedInEveryFormButMustBeInRange) {
  // Scanning stops at the first character that does not fit, so "1,5" gives 1. The hexadecimal
  // "-0X1.8p1" is -1.5 times 2.
  for (const auto& [text, value] : {std::pair{"+1.5", 1.5},
                                    {" \t.5", 0.5},
                                    {"-5.", -5.0},
                                    {"1E3", 1e3},
                                    {"2e-2x", 0.02},
                                    {"-0X1.8p1", -3.0},
                                    {"1,5", 1.0},
                                    {"007", 7.0}}) {
    EXPECT_EQ(scanned<double>(text), value) << text;
  }
  for (const char* text : {"", ".", "-", "+-1", "- 1", "e5", "nan", "-inf", "1e999", "0x1p9999"}) {
    EXPECT_EQ(scanned<double>(text), std::nullopt) << text;
  }
  EXPECT_EQ(scanned<float>("0.0051"), 0.0051F);
  // A leading zero does not mean octal, or "012" would give 10.
  EXPECT_EQ(scanned<int>("+012.9"), 12);
  // 2147483648 is one more than the largest 32-bit int.
  for (const char* text : {"2147483648", "+-1", "++1", ".5"}) {
    EXPECT_EQ(scanned<int>(text), std::nullopt) << text;
  }
}

TEST(Text, FormatsAreThoseOfPrintf) {
  // 0.25 and 2.5 are exact ties in binary and round to the even digit, giving 0.2 and 2.
  EXPECT_EQ(formatted("%6.2f|%1.1f %%|%.0f", -0.001, 0.25, 2.5), " -0.00|0.2 %|2");
  EXPECT_EQ(formatted("%e|%11.3e|%g", 1e-100, 9.9996, 1e7), "1.000000e-100|  1.000e+01|1e+07");
  EXPECT_EQ(formatted("%-4s|%2s|%3d", "%d", "long", -1234), "%d  |long|-1234");
  // One sign, 309 digits, a point and 4 decimals make 315 characters.
  EXPECT_EQ(formatted("%11.4f", -1.7e308).size(), 315U);
}

}  // namespace
}  // namespace zevevar
