#include "glyphfont/font_builder.h"

#include <gtest/gtest.h>

#include "glyphfont/gb_unicode.h"
#include "glyphfont/hex_font.h"
#include "testsupport/testsupport.h"

namespace glyphfont {
namespace {

using testsupport::synthetic_glyph;

fontfile::GlyphBitmap bitmap_of(const std::string& bytes) {
  fontfile::GlyphBitmap bitmap;
  std::copy(bytes.begin(), bytes.end(), bitmap.bytes.begin());
  return bitmap;
}

std::string record(const BuiltFont& font, int g) {
  return font.bytes.substr(static_cast<size_t>(g) * fontfile::kGlyphBytes, fontfile::kGlyphBytes);
}

TEST(AssembleFont, EachRecordGetsTheGlyphOfItsCodePointOrStaysBlank) {
  // Record g stands for code point 0x10000 + g, except every 5th, which
  // stands for nothing; the font has glyphs for the even code points only.
  std::vector<uint32_t> code_points(fontfile::kFullGlyphs);
  std::unordered_map<uint32_t, fontfile::GlyphBitmap> glyphs;
  for (int g = 0; g < fontfile::kFullGlyphs; ++g) {
    uint32_t cp = 0x10000 + static_cast<uint32_t>(g);
    code_points[g] = g % 5 == 0 ? 0 : cp;
    if (cp % 2 == 0) glyphs[cp] = bitmap_of(synthetic_glyph(g));
  }
  BuiltFont font = assemble_font(code_points, glyphs);
  ASSERT_EQ(font.bytes.size(), static_cast<size_t>(fontfile::kFullFileSize));
  int characters = 0, filled = 0;
  for (int g = 0; g < fontfile::kFullGlyphs; ++g) {
    bool has_character = g % 5 != 0;
    bool has_glyph = has_character && g % 2 == 0;
    characters += has_character;
    filled += has_glyph;
    ASSERT_EQ(record(font, g), has_glyph ? synthetic_glyph(g) : std::string(32, '\0'))
        << "record " << g;
  }
  EXPECT_EQ(font.characters, characters);
  EXPECT_EQ(font.filled, filled);
}

TEST(AssembleFont, ShortOrLongTableStillGivesAFullFile) {
  std::unordered_map<uint32_t, fontfile::GlyphBitmap> glyphs = {
      {0x41, bitmap_of(synthetic_glyph(1))}};
  const size_t kSizes[] = {0, 3, static_cast<size_t>(fontfile::kFullGlyphs) + 10};
  for (size_t size : kSizes) {
    SCOPED_TRACE(size);
    BuiltFont font = assemble_font(std::vector<uint32_t>(size, 0x41), glyphs);
    ASSERT_EQ(font.bytes.size(), static_cast<size_t>(fontfile::kFullFileSize));
    int expected = static_cast<int>(std::min(size, static_cast<size_t>(fontfile::kFullGlyphs)));
    EXPECT_EQ(font.filled, expected);
    if (size == 3) {
      EXPECT_EQ(record(font, 3), std::string(32, '\0'));
    }
  }
}

// The whole road from .hex lines to records, with the system's GB 2312 table:
// 啊 (B0A1, U+554A) must land at record 1410, and codes whose character has
// only a narrow glyph or none in the font stay blank.
TEST(AssembleFont, HexGlyphLandsAtTheRecordOfItsGbCode) {
  const std::string ah = "00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810";
  const std::string text = "554A:" + ah + "\n" +
                           "FF21:" + std::string(64, 'F') + "\n" +  // Ａ, A3C1
                           "3042:0000000018242442427E424242420000\n" +  // あ, narrow here
                           "oops\n";
  HexFont hex = parse_hex_font(text);
  std::optional<std::vector<uint32_t>> code_points = gb2312_code_points();
  ASSERT_TRUE(code_points);
  BuiltFont font = assemble_font(*code_points, hex.wide_glyphs);

  std::string ah_bytes;
  for (size_t i = 0; i < ah.size(); i += 2) {
    ah_bytes += static_cast<char>(std::stoi(ah.substr(i, 2), nullptr, 16));
  }
  EXPECT_EQ(record(font, 1410), ah_bytes);
  EXPECT_EQ(record(font, (0xA3 - 0xA1) * 94 + (0xC1 - 0xA1)), std::string(32, '\xFF'));
  EXPECT_EQ(record(font, (0xA4 - 0xA1) * 94 + (0xA2 - 0xA1)), std::string(32, '\0'));
  EXPECT_EQ(record(font, 1411), std::string(32, '\0'));  // 阿, not in this font
  EXPECT_EQ(font.filled, 2);
  EXPECT_EQ(font.characters, 7445);
}

}  // namespace
}  // namespace glyphfont
