#include "glyphfont/font_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unordered_set>

#include "glyphfont/gb_unicode.h"
#include "glyphfont/hex_font.h"
#include "glyphfont/traditional_forms.h"
#include "testsupport/testsupport.h"

namespace glyphfont {
namespace {

using testsupport::synthetic_glyph;

fontfile::GlyphBitmap bitmap_of(const std::string& bytes) {
  fontfile::GlyphBitmap bitmap;
  std::copy(bytes.begin(), bytes.end(), bitmap.bytes.begin());
  return bitmap;
}

HexSource source_of_wide_glyphs(std::unordered_map<uint32_t, fontfile::GlyphBitmap> glyphs) {
  HexFont font;
  font.wide_glyphs = std::move(glyphs);
  return HexSource(std::move(font));
}

TEST(AddSource, EachRecordGetsTheGlyphOfItsCodePointOrStaysBlank) {
  // Record g stands for code point 0x10000 + g, except every 5th, which
  // stands for nothing; the font has glyphs for the even code points only.
  std::vector<uint32_t> code_points(fontfile::kFullGlyphs);
  std::unordered_map<uint32_t, fontfile::GlyphBitmap> glyphs;
  for (int g = 0; g < fontfile::kFullGlyphs; ++g) {
    uint32_t cp = 0x10000 + static_cast<uint32_t>(g);
    code_points[g] = g % 5 == 0 ? 0 : cp;
    if (cp % 2 == 0) glyphs[cp] = bitmap_of(synthetic_glyph(g));
  }
  HexSource source = source_of_wide_glyphs(glyphs);
  ChainedFont font = empty_font(code_points);
  add_source(font, code_points, source);
  ASSERT_EQ(font.bytes.size(), static_cast<size_t>(fontfile::kFullFileSize));
  int characters = 0, filled = 0;
  for (int g = 0; g < fontfile::kFullGlyphs; ++g) {
    bool has_character = g % 5 != 0;
    bool has_glyph = has_character && g % 2 == 0;
    characters += has_character;
    filled += has_glyph;
    ASSERT_EQ(testsupport::record(font.bytes, g),
              has_glyph ? synthetic_glyph(g) : std::string(32, '\0'))
        << "record " << g;
    ASSERT_EQ(font.source_of[g], has_glyph ? 0 : -1) << "record " << g;
  }
  EXPECT_EQ(font.characters, characters);
  EXPECT_EQ(font.filled, filled);
  EXPECT_EQ(font.filled_by, std::vector<int>{filled});
}

TEST(AddSource, ShortOrLongTableStillGivesAFullFile) {
  HexSource source = source_of_wide_glyphs({{0x41, bitmap_of(synthetic_glyph(1))}});
  const size_t kSizes[] = {0, 3, static_cast<size_t>(fontfile::kFullGlyphs) + 10};
  for (size_t size : kSizes) {
    SCOPED_TRACE(size);
    std::vector<uint32_t> code_points(size, 0x41);
    ChainedFont font = empty_font(code_points);
    add_source(font, code_points, source);
    ASSERT_EQ(font.bytes.size(), static_cast<size_t>(fontfile::kFullFileSize));
    int expected = static_cast<int>(std::min(size, static_cast<size_t>(fontfile::kFullGlyphs)));
    EXPECT_EQ(font.filled, expected);
    EXPECT_EQ(font.characters, expected);
    if (size == 3) {
      EXPECT_EQ(testsupport::record(font.bytes, 3), std::string(32, '\0'));
    }
  }
}

// Sources asked one after another: each fills only what the ones before left
// blank; a blank glyph is no glyph, but for the ideographic space.
TEST(AddSource, LaterSourcesFillOnlyWhatIsStillBlank) {
  const std::string blank(32, '\0');
  const std::vector<uint32_t> code_points = {0x3000, 0x41, 0x42, 0x43, 0};
  HexSource first = source_of_wide_glyphs({{0x41, bitmap_of(synthetic_glyph(1))},
                                           {0x42, bitmap_of(blank)},
                                           {0x3000, bitmap_of(blank)}});
  HexSource second = source_of_wide_glyphs({{0x41, bitmap_of(synthetic_glyph(2))},
                                            {0x42, bitmap_of(synthetic_glyph(3))},
                                            {0x3000, bitmap_of(synthetic_glyph(4))}});
  ChainedFont font = empty_font(code_points);
  add_source(font, code_points, first);
  add_source(font, code_points, second);
  EXPECT_EQ(testsupport::record(font.bytes, 0), blank);
  EXPECT_EQ(testsupport::record(font.bytes, 1), synthetic_glyph(1));
  EXPECT_EQ(testsupport::record(font.bytes, 2), synthetic_glyph(3));
  EXPECT_EQ(testsupport::record(font.bytes, 3), blank);
  EXPECT_EQ(std::vector<int>(font.source_of.begin(), font.source_of.begin() + 5),
            (std::vector<int>{0, 0, 1, -1, -1}));
  EXPECT_EQ(font.filled_by, (std::vector<int>{2, 1}));
  EXPECT_EQ(font.characters, 4);
  EXPECT_EQ(font.filled, 3);
}

// The whole road from .hex lines to records, with the system's GB 2312 table:
// 啊 (B0A1, U+554A) must land at record 1410, an 8-wide glyph (あ) stands in
// the middle of its record, and codes the font lacks stay blank.
TEST(AddSource, HexGlyphLandsAtTheRecordOfItsGbCode) {
  const std::string ah = "00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810";
  const std::string text = "554A:" + ah + "\n" + "FF21:" + std::string(64, 'F') +
                           "\n" +                                       // Ａ, A3C1
                           "3042:0000000018242442427E424242420000\n" +  // あ, narrow here
                           "oops\n";
  HexSource source(parse_hex_font(text));
  std::optional<std::vector<uint32_t>> code_points = gb2312_code_points();
  ASSERT_TRUE(code_points);
  ChainedFont font = empty_font(*code_points);
  add_source(font, *code_points, source);

  std::string ah_bytes;
  for (size_t i = 0; i < ah.size(); i += 2) {
    ah_bytes += static_cast<char>(std::stoi(ah.substr(i, 2), nullptr, 16));
  }
  EXPECT_EQ(testsupport::record(font.bytes, 1410), ah_bytes);
  EXPECT_EQ(testsupport::record(font.bytes, fontfile::plain_record(0xA3, 0xC1)),
            std::string(32, '\xFF'));
  EXPECT_EQ(testsupport::hex(testsupport::record(font.bytes, fontfile::plain_record(0xA4, 0xA2))),
            "00000000000000000180024002400420042007e0042004200420042000000000");
  EXPECT_EQ(testsupport::record(font.bytes, 1411), std::string(32, '\0'));  // 阿, not in this font
  EXPECT_EQ(font.filled, 3);
  EXPECT_EQ(font.characters, 7445);
  EXPECT_TRUE(draws_any_hanzi(source, *code_points));
  HexSource no_hanzi(parse_hex_font("FF21:" + std::string(64, 'F') + "\n"));
  EXPECT_FALSE(draws_any_hanzi(no_hanzi, *code_points));
}

// A source asked for a character it lacks is asked for the other code
// points of the same GB 2312 character before the next source is; a
// traditional form standing in is counted, the same character through
// another code point is not; a source told to leave characters alone does.
TEST(AddSource, OtherCodePointsFormsAndLeftOutCharacters) {
  std::optional<std::vector<uint32_t>> code_points = gb2312_code_points();
  ASSERT_TRUE(code_points);
  const int kDash = fontfile::plain_record(0xA1, 0xAA);  // A1AA, U+2015
  const int kDot = fontfile::plain_record(0xA1, 0xA4);   // A1A4, U+30FB
  const int kBox = fontfile::plain_record(0xA9, 0xE0);   // A9E0 ┼, U+253C
  const int kSui = fontfile::plain_record(0xCB, 0xEA);   // 岁, traditional 歲
  const int kAh = fontfile::plain_record(0xB0, 0xA1);    // 啊, no other form
  auto line = [](uint32_t cp, int i) {
    char code[16];
    std::snprintf(code, sizeof code, "%04X:", static_cast<unsigned>(cp));
    return code + testsupport::hex(synthetic_glyph(i)) + "\n";
  };
  // The first font has the em dash, both middle dots, ┼, 歲 and 啊; the
  // second the horizontal bar, ┼ and 岁.
  HexSource first(parse_hex_font(line(0x2014, 1) + line(0x30FB, 2) + line(0x00B7, 3) +
                                 line(0x253C, 4) + line(0x6B72, 5) + line(0x554A, 6)));
  HexSource second(parse_hex_font(line(0x2015, 7) + line(0x253C, 8) + line(0x5C81, 9)));
  std::string error;
  std::shared_ptr<const TraditionalForms> forms = TraditionalForms::open(&error);
  ASSERT_TRUE(forms) << error;

  auto inner = std::make_unique<HexSource>(parse_hex_font(line(0x2014, 1) + line(0x30FB, 2) +
                                                          line(0x00B7, 3) + line(0x253C, 4) +
                                                          line(0x6B72, 5) + line(0x554A, 6)));
  ExceptSource first_but_box(std::make_unique<TraditionalSource>(forms, std::move(inner)),
                             std::unordered_set<uint32_t>{0x253C});

  ChainedFont font = empty_font(*code_points);
  add_source(font, *code_points, first_but_box);
  add_source(font, *code_points, second);
  EXPECT_EQ(testsupport::record(font.bytes, kDash),
            synthetic_glyph(1));  // U+2014 before the second source
  EXPECT_EQ(testsupport::record(font.bytes, kDot), synthetic_glyph(2));  // U+30FB before U+00B7
  EXPECT_EQ(testsupport::record(font.bytes, kBox),
            synthetic_glyph(8));  // left to the second source
  EXPECT_EQ(testsupport::record(font.bytes, kSui), synthetic_glyph(5));  // 歲 for 岁
  EXPECT_EQ(testsupport::record(font.bytes, kAh), synthetic_glyph(6));
  EXPECT_EQ(font.source_of[kBox], 1);
  EXPECT_EQ(font.filled_by, (std::vector<int>{4, 1}));
  EXPECT_TRUE(font.substituted[kSui]);
  EXPECT_FALSE(font.substituted[kDash]);
  EXPECT_FALSE(font.substituted[kAh]);
  EXPECT_EQ(font.substitutes, 1);

  // Without the traditional forms, 岁 comes from the second source as itself.
  ChainedFont plain = empty_font(*code_points);
  add_source(plain, *code_points, first);
  add_source(plain, *code_points, second);
  EXPECT_EQ(testsupport::record(plain.bytes, kSui), synthetic_glyph(9));
  EXPECT_EQ(testsupport::record(plain.bytes, kBox), synthetic_glyph(4));
  EXPECT_EQ(plain.substitutes, 0);
}

}  // namespace
}  // namespace glyphfont
