/*
 * Checks the .hex reader: parse_hex_line on letter case, a trailing carriage return, six-digit
 * code fields, the narrow row layout and a range of refused shapes, and parse_hex_font on
 * overrides across widths, malformed-line counting, a last line with no line feed and arbitrary
 * bytes. The two helpers turn bitmaps and expected digit strings into byte strings, so each
 * comparison is a plain string equality.
 */
#include "glyphfont/hex_font.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphfont {
namespace {

// U+554A as Unifont draws it.
const char kAhDigits[] = "00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810";

std::string bytes_of(const fontfile::GlyphBitmap& bitmap) {
  // Only byte_count() bytes are taken, so the result compares to a string of exactly one record.
  return std::string(bitmap.bytes.begin(), bitmap.bytes.begin() + bitmap.byte_count());
}

// The record bytes that hex digits spell, two digits a byte.
std::string digits_to_bytes(const std::string& digits) {
  std::string bytes;
  // The i + 1 bound drops a lone trailing digit; each pair is read in base 16.
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

TEST(ParseHexLine, WideGlyphDigitsAreTheRecordBytesInOrder) {
  // All four lines share the same digits, so only the line's shape varies: upper case, lower case,
  // a carriage return, and a six-digit code field.
  const struct {
    const char* line;
    uint32_t code_point;
  } kCases[] = {
      {"554A:00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810", 0x554A},
      {"554a:00000efcea08aa08aae8aaa8aca8aaa8aaa8aaa8eae8aaa80c08080808280810", 0x554A},
      {"554A:00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810\r", 0x554A},
      {"01F600:00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810", 0x1F600},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    std::optional<HexGlyph> glyph = parse_hex_line(c.line);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->code_point, c.code_point);
    EXPECT_TRUE(glyph->wide);
    // A wide glyph's 64 digits come back as its 32 record bytes in order.
    EXPECT_EQ(bytes_of(glyph->bitmap), digits_to_bytes(kAhDigits));
  }
}

TEST(ParseHexLine, NarrowGlyphFillsTheLeftByteOfEachRow) {
  std::optional<HexGlyph> glyph = parse_hex_line("0041:0000000018242442427E424242420000");
  ASSERT_TRUE(glyph);
  EXPECT_EQ(glyph->code_point, 0x41u);
  EXPECT_FALSE(glyph->wide);
  const std::string rows = digits_to_bytes("0000000018242442427E424242420000");
  for (int r = 0; r < 16; ++r) {
    SCOPED_TRACE(r);
    // Narrow row r lands in byte 2r, and the right byte 2r + 1 stays zero.
    EXPECT_EQ(glyph->bitmap.bytes[2 * r], static_cast<uint8_t>(rows[r]));
    EXPECT_EQ(glyph->bitmap.bytes[2 * r + 1], 0);
  }
}

TEST(ParseHexLine, RefusesMalformedLines) {
  const std::string wide(64, '0');
  // Covers an empty line, no colon, no digits, an empty code, a wrong separator, a space in the
  // code, 31, 33 and 63 digits, non-hex digits, a code beyond U+10FFFF and a seven-digit code
  // field.
  const char* const kCases[] = {
      "",
      "554A",
      "554A:",
      ":0000000018242442427E424242420000",
      "554A;0000000018242442427E424242420000",
      "55 4A:0000000018242442427E424242420000",
      "0041:0000000018242442427E42424242000",    // 31 digits
      "0041:0000000018242442427E4242424200000",  // 33 digits
      "0041:0000000018242442427E42424242000G",
      "0041:0000000018242442427E42424242000 ",
      "110000:0000000018242442427E424242420000",   // beyond Unicode
      "0000041:0000000018242442427E424242420000",  // code field too long
      "554A:00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C0808080828081",
  };
  for (const char* line : kCases) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(parse_hex_line(line));
  }
}

TEST(ParseHexFont, KeepsWideGlyphsCountsTheRestAndLetsLaterLinesWin) {
  // Trace: 0041 is narrow, 3000 is wide and blank, the empty line is skipped, "not a glyph" is the
  // one malformed line, 554A is replaced by the last line, and 4E00 moves from wide to narrow.
  // That leaves narrow {0x41, 0x4E00} and wide {0x3000, 0x554A}.
  const std::string text = std::string("0041:0000000018242442427E424242420000\n") +
                           "3000:" + std::string(64, '0') + "\n" + "\n" + "not a glyph\r\n" +
                           "554A:" + std::string(64, 'F') + "\n" + "4E00:" + std::string(64, 'F') +
                           "\n" + "4E00:0000000018242442427E424242420000\n" +  // narrow now
                           "554A:" + kAhDigits;                                // no final line feed
  HexFont font = parse_hex_font(text);
  EXPECT_EQ(font.malformed_lines, 1);
  ASSERT_EQ(font.narrow_bitmaps.size(), 2u);
  EXPECT_EQ(bytes_of(font.narrow_bitmaps.at(0x41)),
            bytes_of(parse_hex_line("0041:0000000018242442427E424242420000")->bitmap));
  EXPECT_EQ(font.narrow_bitmaps.count(0x4E00), 1u);
  ASSERT_EQ(font.wide_glyphs.size(), 2u);
  EXPECT_EQ(bytes_of(font.wide_glyphs.at(0x554A)), digits_to_bytes(kAhDigits));
  // An all-zero wide glyph is kept rather than dropped.
  EXPECT_EQ(bytes_of(font.wide_glyphs.at(0x3000)), std::string(32, '\0'));
}

TEST(ParseHexFont, SurvivesArbitraryBytes) {
  std::string noise;
  // Every byte lies in 0..250, so the text mixes line feeds, carriage returns and other bytes.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919) % 251);
  noise += "554A:";  // a line cut off at the end of the text
  HexFont font = parse_hex_font(noise);
  EXPECT_TRUE(font.wide_glyphs.empty());
  // The final "554A:" line, with no digits and no line feed, is refused like the noise before it.
  EXPECT_GT(font.malformed_lines, 0);
}

}  // namespace
}  // namespace glyphfont
