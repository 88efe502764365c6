/*
 * Checks the width rules against fixed cases and against Unicode's own data file. RoomByClass runs
 * each case through terminal_room, with GB 2312 membership looked up by gb2312_record_for, and
 * through double_byte_room, whose expectation is derived from the terminal one. AmbiguousNames
 * covers the option names, and the last test compares east_asian_class with the data file for
 * every code point of the first plane.
 */
#include "platform/char_width.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gb_unicode.h"

namespace platform {
namespace {

TEST(CharWidthTest, RoomByClass) {
  using A = AmbiguousWidth;
  using R = CharRoom;
  const struct {
    const char* what;
    uint32_t code_point;
    A ambiguous;
    R terminal;
  } kCases[] = {
      {"hanzi, wide", 0x4E00, A::kChinese, R::kFull},
      {"traditional hanzi", 0x9AD4, A::kChinese, R::kFull},
      {"Ext A", 0x3400, A::kChinese, R::kFull},
      {"full-width form", 0xFF01, A::kChinese, R::kFull},
      {"Hangul", 0xAC00, A::kChinese, R::kFull},
      {"pinyin letter, ambiguous in GB 2312", 0xE9, A::kChinese, R::kFull},
      {"Latin-1 letter, ambiguous", 0xF1, A::kChinese, R::kHalf},
      {"copyright, not ambiguous", 0xA9, A::kChinese, R::kHalf},
      {"no-break space", 0xA0, A::kChinese, R::kHalf},
      {"bullet, ambiguous outside GB 2312", 0x2022, A::kChinese, R::kHalf},
      {"bullet, --ambiguous=wide", 0x2022, A::kWide, R::kFull},
      {"left quote, ambiguous in GB 2312", 0x201C, A::kChinese, R::kFull},
      {"left quote, --ambiguous=narrow", 0x201C, A::kNarrow, R::kHalf},
      {"ellipsis in GB 2312", 0x2026, A::kChinese, R::kFull},
      {"Greek alpha in GB 2312", 0x3B1, A::kChinese, R::kFull},
      {"box rule in GB 2312", 0x2500, A::kChinese, R::kHalf},
      {"box corner in GB 2312", 0x250C, A::kChinese, R::kHalf},
      {"full block", 0x2588, A::kChinese, R::kHalf},
      {"box rule, --ambiguous=wide", 0x2500, A::kWide, R::kFull},
      {"hyphen U+2010, ambiguous outside GB 2312", 0x2010, A::kChinese, R::kHalf},
      {"en dash", 0x2013, A::kChinese, R::kHalf},
      {"guillemet", 0xBB, A::kChinese, R::kHalf},
      {"zero-width space", 0x200B, A::kWide, R::kNone},
      {"zero-width joiner", 0x200D, A::kChinese, R::kNone},
      {"word joiner", 0x2060, A::kChinese, R::kNone},
      {"byte-order mark", 0xFEFF, A::kChinese, R::kNone},
      {"variation selector", 0xFE0F, A::kChinese, R::kNone},
      {"soft hyphen", 0xAD, A::kChinese, R::kNone},
      {"C1 control", 0x85, A::kChinese, R::kNone},
      {"combining acute", 0x301, A::kChinese, R::kOver},
      {"combining, though ambiguous", 0x300, A::kWide, R::kOver},
      {"plane 2 hanzi", 0x20BB7, A::kChinese, R::kFull},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Membership decides the Ambiguous cases under kChinese: 0xE9 is in GB 2312 and so takes a
    // full column, while 0xF1 is not and takes a half.
    const bool in_gb = gb2312_record_for(c.code_point) >= 0;
    EXPECT_EQ(terminal_room(c.code_point, in_gb, c.ambiguous), c.terminal);
    // A double-byte form is a full column whatever the character.
    const R twice = c.terminal == R::kNone ? R::kNone : R::kFull;
    EXPECT_EQ(double_byte_room(c.code_point), twice);
  }
}

TEST(CharWidthTest, AmbiguousNames) {
  EXPECT_EQ(ambiguous_width_named("WIDE"), AmbiguousWidth::kWide);
  EXPECT_EQ(ambiguous_width_named("narrow"), AmbiguousWidth::kNarrow);
  // Only "wide" and "narrow" are names; the default kChinese has none, and an empty name gives
  // nothing.
  EXPECT_FALSE(ambiguous_width_named("chinese"));
  EXPECT_FALSE(ambiguous_width_named(""));
}

// Every code point of the plane against the file the table was made from.
TEST(CharWidthTest, EastAsianClassAgreesWithUnicodeData) {
  const char kPath[] = "/usr/share/unicode/EastAsianWidth.txt";
  std::ifstream in(kPath);
  // Without the data file the test is skipped, not failed.
  if (!in) GTEST_SKIP() << kPath << " is not installed (unicode-data)";
  std::string line;
  std::getline(in, line);
  // A file whose first line names another version is skipped, since its classes may differ from
  // the table's.
  if (line.find("-15.0.") == std::string::npos) GTEST_SKIP() << "another version: " << line;
  // Code points the file does not list stay 'N', which maps to kOther.
  std::vector<char> classes(0x10000, 'N');
  while (std::getline(in, line)) {
    unsigned first = 0, last = 0;
    char name[3] = {};
    // A line is either a range "first..last;class" or a single "cp;class"; the comma expression
    // sets last to first only when the single form matched. %2[A-Za-z] takes at most two letters,
    // so "Na" and "N" both start with 'N'.
    if (std::sscanf(line.c_str(), "%x..%x;%2[A-Za-z]", &first, &last, name) == 3 ||
        (std::sscanf(line.c_str(), "%x;%2[A-Za-z]", &first, name) == 2 && (last = first, true))) {
      // Ranges reaching past the first plane are cut at 0xFFFF.
      for (unsigned cp = first; cp <= last && cp < 0x10000; ++cp) {
        // W and F both count as wide; H, Na and N fall to the rest.
        classes[cp] = name[0] == 'W' || name[0] == 'F' ? 'W' : name[0] == 'A' ? 'A' : 'N';
      }
    }
  }
  for (uint32_t cp = 0; cp < 0x10000; ++cp) {
    const EastAsianClass expected = classes[cp] == 'W'   ? EastAsianClass::kWide
                                    : classes[cp] == 'A' ? EastAsianClass::kAmbiguous
                                                         : EastAsianClass::kOther;
    // The first mismatch stops the test and prints its code point in hex.
    ASSERT_EQ(east_asian_class(cp), expected) << std::hex << cp;
  }
}

}  // namespace
}  // namespace platform
