/*
 * Checks option_number on a table of texts: atoi-style reading of blanks, a sign and digits, and
 * the clamp to the 16-bit range for values just past it, far past it, and given with long runs of
 * digits or leading zeros.
 */
#include "platform/option_number.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// "- 5" and "--5" give 0 because only one sign is read and the digits must follow it at once.
TEST(OptionNumberTest, Table) {
  const struct {
    const char* text;
    int16_t value;
  } kCases[] = {
      {"", 0},
      {"x", 0},
      {"5", 5},
      {"-3", -3},
      {"+7", 7},
      {" \t\n12", 12},
      {"12abc", 12},
      {"- 5", 0},
      {"--5", 0},
      {"0099", 99},
      // The ends of the range, and values beyond them held there.
      {"32767", 32767},
      {"32768", 32767},
      {"40000", 32767},
      {"65536", 32767},
      {"70000", 32767},
      {"+99999", 32767},
      {"-32768", -32768},
      {"-32769", -32768},
      {"-99999", -32768},
      {"-70000", -32768},
      // Any number of digits, leading zeros included.
      {"123456789012345678901234567890", 32767},
      {"-123456789012345678901234567890", -32768},
      {"000000000000005", 5},
      {"-00000000000000000000000000000032768", -32768},
      {"0000000000000000000000000000000000032767x", 32767},
      {"100000000000000000000000000000000000065536", 32767},
      {"18446744073709551621", 32767},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(option_number(c.text), c.value);
  }
}

}  // namespace
}  // namespace platform
