/*
 * Checks the PDF syntax pieces against fixed tables and against properties that must hold for
 * every input tried. Numbers are checked by exact text and by value against format_g, and dates at
 * both clamps and around leap days. The tests also cover the bfchar blocks of a ToUnicode map and
 * the escape of each of the 256 bytes, read back by literal-string rules. Each table loop sets a
 * SCOPED_TRACE, so a failure names its case.
 */
#include "glyphset/pdf_syntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/number_text.h"

namespace glyphset {
namespace {

TEST(FormatPdfNumber, Table) {
  const struct {
    double v;
    int digits;
    const char* text;
  } kCases[] = {
      {0, 6, "0"},
      {-0.0, 6, "0"},
      {710, 6, "710"},
      {712.5, 6, "712.5"},
      {-3.25, 6, "-3.25"},
      {12345.67, 6, "12345.7"},
      {32766.5, 6, "32766.5"},
      {32768, 6, "32767"},
      {0.00001, 6, "0.00001"},
      {-0.000123456789, 6, "-0.000123457"},
      {1e-15, 6, "0.000000000000001"},
      {4e-16, 6, "0"},
      {1e300, 6, "32767"},
      {-std::numeric_limits<double>::infinity(), 6, "-32767"},
      {std::nan(""), 6, "0"},
      {1.0 / 7, 9, "0.142857143"},
      {1.0 / 12, 9, "0.0833333333"},
      {8.3699998855590820, 9, "8.36999989"},
      {2.6, 1, "3"},
      {0.5, 17, "0.5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_pdf_number(c.v, c.digits), c.text);
  }
}

// With six digits the number reads back as the "%g" text of the PostScript
// does, over values spread across many decades and signs; and it is plain.
TEST(FormatPdfNumber, SameValueAsThePostScriptNumber) {
  for (int i = -2000; i <= 2000; ++i) {
    // i % 50 keeps the sign of i, so the scale runs from 2^-74 to 2^24. For example, i = 24 gives
    // about 11.85 + 0.024, and i = 1999 gives about 3.3e10, which is past the clamp; that is why
    // the expected value below is clamped too.
    const double v = std::ldexp(static_cast<double>(i) * 0.987654321, i % 50 - 25) + i * 0.001;
    const std::string ps = platform::format_g(v);
    const std::string pdf = format_pdf_number(v);
    SCOPED_TRACE(ps + " " + pdf);
    // Plain notation means no exponent letter and no text for an infinity or NaN.
    EXPECT_EQ(pdf.find_first_not_of("-.0123456789"), std::string::npos);
    // Values, not texts, are compared, since format_g may use exponent form where the PDF text
    // spells the digits out.
    const double ps_value = std::strtod(ps.c_str(), nullptr);
    EXPECT_EQ(std::strtod(pdf.c_str(), nullptr),
              std::max(-kMaxPdfNumber, std::min(kMaxPdfNumber, ps_value)));
  }
}

// Cases: a value below zero clamps to the first second; a leap day in a year divisible by 400 is
// checked at its first and last second; there is a plain day; the first of March in a century year
// that has no leap day; and the last allowed second, along with 2^62, which is clamped to it.
TEST(PdfDate, Table) {
  const struct {
    int64_t seconds;
    const char* text;
  } kCases[] = {
      {0, "D:19700101000000Z"},
      {-5, "D:19700101000000Z"},
      {951782400, "D:20000229000000Z"},
      {951868799, "D:20000229235959Z"},
      {1700000000, "D:20231114221320Z"},
      {4107542400, "D:21000301000000Z"},
      {253402300799, "D:99991231235959Z"},
      {int64_t{1} << 62, "D:99991231235959Z"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pdf_date(c.seconds), c.text);
  }
}

TEST(ToUnicodeCmap, Entries) {
  // Code 1 maps to 0 and is skipped, so three entries remain, and code 3, beyond the basic plane,
  // becomes a surrogate pair.
  std::string cmap = to_unicode_cmap({0x4E2D, 0, 0x6587, 0x20000});
  EXPECT_NE(cmap.find("1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
                      "3 beginbfchar\n<00> <4E2D>\n<02> <6587>\n<03> <D840DC00>\nendbfchar\n"),
            std::string::npos);
  // 256 codes split into blocks of 100, 100 and 56: the second block starts at code 100 (0x64),
  // the third at 200 (0xC8), and the last entry is 0xFF.
  std::vector<uint32_t> many(256, 0x3000);
  cmap = to_unicode_cmap(many);
  EXPECT_NE(cmap.find("100 beginbfchar\n<00> <3000>\n"), std::string::npos);
  EXPECT_NE(cmap.find("endbfchar\n100 beginbfchar\n<64> <3000>\n"), std::string::npos);
  EXPECT_NE(cmap.find("endbfchar\n56 beginbfchar\n<C8> <3000>\n"), std::string::npos);
  EXPECT_NE(cmap.find("<FF> <3000>\nendbfchar\nendcmap\n"), std::string::npos);
}

// Every byte read back from its escaped form by the rules of a literal string
// gives the byte itself, and no byte below 32 is left raw.
TEST(PdfStringByte, EveryByteReadsBack) {
  const struct {
    int byte;
    const char* text;
  } kCases[] = {
      {0, "\\000"},   {7, "\\007"},  {8, "\\010"},  {9, "\\011"},  {10, "\\n"},  {12, "\\014"},
      {13, "\\r"},    {26, "\\032"}, {31, "\\037"}, {32, " "},     {'(', "\\("}, {')', "\\)"},
      {'\\', "\\\\"}, {'a', "a"},    {127, "\x7f"}, {255, "\xff"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.byte);
    char out[kMaxPdfStringByte];
    EXPECT_EQ(std::string(out, pdf_string_byte(c.byte, out)), c.text);
  }
  // Reverses each escape by the literal-string rules and checks that it gives the byte back, for
  // all 256 bytes.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    char out[kMaxPdfStringByte];
    const std::string text(out, pdf_string_byte(b, out));
    int back = -1;
    if (text.size() == 1) {
      back = static_cast<unsigned char>(text[0]);
      EXPECT_GE(back, 32);
      EXPECT_TRUE(back != '(' && back != ')' && back != '\\');
    } else if (text.size() == 4) {
      // A four-byte form is a backslash followed by three octal digits.
      back = static_cast<int>(std::strtol(text.substr(1).c_str(), nullptr, 8));
    } else if (text == "\\n" || text == "\\r") {
      back = text[1] == 'n' ? 10 : 13;
    } else {
      // What is left is a backslash before a parenthesis or before the backslash itself.
      back = static_cast<unsigned char>(text[1]);
    }
    EXPECT_EQ(back, b);
  }
  // A whole text: line ends and parentheses are escaped, and the other bytes pass through as they
  // are.
  EXPECT_EQ(pdf_string_text("glyphset\n(1.0)\r"), "glyphset\\n\\(1.0\\)\\r");
}

}  // namespace
}  // namespace glyphset
