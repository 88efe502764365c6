#include "platform/option_number.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(OptionNumberTest, Table) {
  const struct {
    const char* text;
    int16_t value;
  } kCases[] = {
      {"", 0},          {"x", 0},         {"5", 5},          {"-3", -3},      {"+7", 7},
      {" \t\n12", 12},  {"12abc", 12},    {"70000", 4464},   {"40000", -25536}, {"-70000", -4464},
      {"32767", 32767}, {"32768", -32768}, {"- 5", 0},        {"--5", 0},      {"0099", 99},
      {"100000000000000000000000000000000000065536", 0},
      {"18446744073709551621", 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(option_number(c.text), c.value);
  }
}

}  // namespace
}  // namespace platform
