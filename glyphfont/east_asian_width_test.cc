/*
 * Tests east_asian_width two ways: a table of chosen code points from each class and from the
 * edges of the plane, and, when the system has the Unicode data file of version 15.0, every code
 * point of the plane against that file's classes folded to the three values.
 */
#include "glyphfont/east_asian_width.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using glyphfont::east_asian_width;
using glyphfont::EastAsianWidth;

TEST(EastAsianWidth, ClassesOfTheCharactersAFaceDraws) {
  const struct {
    uint32_t code_point;
    EastAsianWidth width;
  } kCases[] = {
      {0x0041, EastAsianWidth::kOther},     {0x00A0, EastAsianWidth::kOther},
      {0x00A9, EastAsianWidth::kOther},     {0x03B1, EastAsianWidth::kAmbiguous},
      {0x2013, EastAsianWidth::kAmbiguous}, {0x2022, EastAsianWidth::kAmbiguous},
      {0x2500, EastAsianWidth::kAmbiguous}, {0x2460, EastAsianWidth::kAmbiguous},
      {0x1100, EastAsianWidth::kWide},      {0x115F, EastAsianWidth::kWide},
      {0x1160, EastAsianWidth::kOther},     {0x3000, EastAsianWidth::kWide},
      {0x3042, EastAsianWidth::kWide},      {0x3400, EastAsianWidth::kWide},
      {0x4E00, EastAsianWidth::kWide},      {0x9FFF, EastAsianWidth::kWide},
      {0xAC00, EastAsianWidth::kWide},      {0xFF01, EastAsianWidth::kWide},
      {0xFF61, EastAsianWidth::kOther},     {0xFFFD, EastAsianWidth::kAmbiguous},
      {0x10000, EastAsianWidth::kOther},    {0x20000, EastAsianWidth::kOther},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code_point);
    EXPECT_EQ(east_asian_width(c.code_point), c.width);
  }
}

// Every code point of the plane against the file the table was made from.
TEST(EastAsianWidth, AgreesWithUnicodeData) {
  const char kPath[] = "/usr/share/unicode/EastAsianWidth.txt";
  std::ifstream in(kPath);
  if (!in) GTEST_SKIP() << kPath << " is not installed (unicode-data)";
  std::string line;
  std::getline(in, line);
  // The data file's first line names its version, and a file of another version may differ from
  // the table, so the test is skipped rather than failed.
  if (line.find("-15.0.") == std::string::npos) GTEST_SKIP() << "another version: " << line;
  // Code points the file does not list count as Neutral, which folds to kOther.
  std::vector<char> classes(0x10000, 'N');
  while (std::getline(in, line)) {
    unsigned first = 0, last = 0;
    char name[3] = {};
    // A line is either a range "first..last;class" or a single "cp;class"; the comma expression
    // sets last to first so one loop serves both, and comment or blank lines match neither.
    if (std::sscanf(line.c_str(), "%x..%x;%2[A-Za-z]", &first, &last, name) == 3 ||
        (std::sscanf(line.c_str(), "%x;%2[A-Za-z]", &first, name) == 2 && (last = first, true))) {
      for (unsigned cp = first; cp <= last && cp < 0x10000; ++cp) {
        // W and F fold to wide, A to ambiguous, and every other class to other; ranges reaching
        // past U+FFFF are cut at the loop bound.
        classes[cp] = name[0] == 'W' || name[0] == 'F' ? 'W' : name[0] == 'A' ? 'A' : 'N';
      }
    }
  }
  for (uint32_t cp = 0; cp < 0x10000; ++cp) {
    const EastAsianWidth expected = classes[cp] == 'W'   ? EastAsianWidth::kWide
                                    : classes[cp] == 'A' ? EastAsianWidth::kAmbiguous
                                                         : EastAsianWidth::kOther;
    // ASSERT stops at the first mismatch, so one wrong range is reported once rather than for each
    // of its code points.
    ASSERT_EQ(east_asian_width(cp), expected) << std::hex << cp;
  }
}

}  // namespace
