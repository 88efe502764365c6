/*
 * Tests format_g against a table of edge cases and against the C library's "%.6g" on random
 * values. The table covers the fast paths for whole numbers and tenths, negative zero, the extra
 * plain decade up to an exponent of 6, rounding across decade boundaries, and the special values.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace platform {
namespace {

TEST(FormatGTest, Table) {
  const struct {
    double v;
    const char* text;
  } kCases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {710, "710"},
      {7, "7"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {999999, "999999"},
      {-99999, "-99999"},
      {712.5, "712.5"},
      {-3.5, "-3.5"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {1000000, "1000000"},
      {1234567, "1234570"},
      {9999994, "9999990"},
      {9999995, "1e+07"},
      {10000000, "1e+07"},
      {15000000, "1.5e+07"},
      {999999.5, "1000000"},
      {0.00001, "1e-05"},
      {0.0001, "0.0001"},
      {0.00012345678, "0.000123457"},
      {123456.7, "123457"},
      {1.0 / 3, "0.333333"},
      {2.0000000000000004, "2"},
      {0.1 + 0.2, "0.3"},
      {-1234567.0, "-1234570"},
      {1e100, "1e+100"},
      {-2.5e-300, "-2.5e-300"},
      {INFINITY, "inf"},
      {-INFINITY, "-inf"},
      {NAN, "nan"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_g(c.v), c.text);
  }
}

// Where the exponent of the rounded value is not 6, the rule is the C library's.
TEST(FormatGTest, AgreesWithLibraryOutsideTheSeventhDecade) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-8, 9);
  std::uniform_int_distribution<int> tenths(-100000, 100000);
  for (int i = 0; i < 200000; ++i) {
    // Even steps draw a mantissa times a power of ten, with exponents from -8 to 9. Odd steps draw
    // tenths, and every third of those adds 0.05, so values like 12.35 land off the tenths fast
    // path.
    double v = i % 2 == 0 ? mantissa(random) * std::pow(10.0, exponent(random))
                          : tenths(random) / 10.0 + (i % 3 == 0 ? 0.05 : 0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.6g", v);
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.5e", v);
    // An exponent of 6 is where plain notation reaches further than "%.6g", so those values are
    // skipped.
    if (std::atoi(std::strchr(sci, 'e') + 1) == 6) continue;
    ASSERT_EQ(format_g(v), expected) << sci;
  }
}

}  // namespace
}  // namespace platform
