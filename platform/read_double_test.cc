/*
 * Checks read_double on a table of short inputs, comparing the result, the number read and the
 * bytes still left in the input. It then checks numbers thousands of digits long, where leading
 * zeros, digits past a double's precision and large exponents must still round correctly.
 */
#include "platform/read_double.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Reads up to kEnd, so the result includes the byte that read_double gave back; the input is used
// up afterwards.
std::string rest(TextInput& in) {
  std::string bytes;
  for (int c = in.get(); c != TextInput::kEnd; c = in.get()) bytes += static_cast<char>(c);
  return bytes;
}

TEST(ReadDoubleTest, Table) {
  const struct {
    const char* text;
    int count;
    double value;
    const char* left;  // what the input still holds afterwards
  } kCases[] = {
      {"300>", 1, 300, ">"},   {" \t\n\v\f 20 20", 1, 20, " 20"},
      {"-0.5x", 1, -0.5, "x"}, {"+.5 ", 1, 0.5, " "},
      {"5.>", 1, 5, ">"},      {"1e3>", 1, 1000, ">"},
      {"2E-2 ", 1, 0.02, " "}, {"1e>", 1, 1, "e>"},
      {"1e+>", 1, 1, "e+>"},   {"1e-", 1, 1, "e-"},
      {"1e", 1, 1, "e"},       {"0x10", 1, 0, "x10"},
      {"1.2.3", 1, 1.2, ".3"}, {"1e999", 1, INFINITY, ""},
      {"a", 0, 0, "a"},        {">", 0, 0, ">"},
      {"inf", 0, 0, "inf"},    {"", -1, 0, ""},
      {"  \n ", -1, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    TextInput in{std::string(c.text)};
    double value = 0;
    EXPECT_EQ(read_double(in, &value), c.count);
    if (c.count == 1) {
      // The value is checked only when the result is 1, because read_double returns 0 and -1
      // before it sets *value.
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(rest(in), c.left);
  }
}

TEST(ReadDoubleTest, VeryLongNumbers) {
  std::string digits(10000, '7');
  double value = 0;
  TextInput whole(digits + ">");
  ASSERT_EQ(read_double(whole, &value), 1);
  EXPECT_EQ(value, INFINITY);
  EXPECT_EQ(rest(whole), ">");

  TextInput fraction("0." + digits + "1 ");
  ASSERT_EQ(read_double(fraction, &value), 1);
  EXPECT_DOUBLE_EQ(value, 7.0 / 9);
  EXPECT_EQ(rest(fraction), " ");

  // 0.(400 zeros)5 is 5e-401, below the range of any double, but times 1e400 it comes to exactly
  // 0.5.
  TextInput tiny("0." + std::string(400, '0') + "5e400>");
  ASSERT_EQ(read_double(tiny, &value), 1);
  EXPECT_DOUBLE_EQ(value, 0.5);

  // Leading zeros are no digits to keep, however many there are.
  TextInput zeros(std::string(1200, '0') + "1>");
  ASSERT_EQ(read_double(zeros, &value), 1);
  EXPECT_EQ(value, 1);
  TextInput small("-0." + std::string(1200, '0') + "1e1205>");
  ASSERT_EQ(read_double(small, &value), 1);
  EXPECT_DOUBLE_EQ(value, -1e4);

  // Just above the midpoint of two doubles, by a digit far past the kept ones.
  TextInput above("9007199254740993." + std::string(1200, '0') + "1>");
  ASSERT_EQ(read_double(above, &value), 1);
  EXPECT_EQ(value, 9007199254740994.0);
  TextInput midpoint("9007199254740993." + std::string(1200, '0') + ">");
  ASSERT_EQ(read_double(midpoint, &value), 1);
  EXPECT_EQ(value, 9007199254740992.0);
}

}  // namespace
}  // namespace platform
