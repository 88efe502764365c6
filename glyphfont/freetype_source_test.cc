#include "glyphfont/freetype_source.h"

#include <gtest/gtest.h>

#include "glyphfont/bdf_fixture.h"
#include "glyphfont/font_builder.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/traditional_forms.h"
#include "testsupport/testsupport.h"

namespace glyphfont {
namespace {

using testsupport::synthetic_glyph;

using fontfile::plain_record;

const int kAh = plain_record(0xB0, 0xA1);     // 啊 U+554A
const int kA = plain_record(0xB0, 0xA2);      // 阿 U+963F, in no fixture font
const int kSui = plain_record(0xCB, 0xEA);    // 岁 U+5C81, traditional 歲 U+6B72
const int kFullA = plain_record(0xA3, 0xC1);  // Ａ U+FF21

// The rows of a 16 x 16 glyph whose record is `bytes`.
std::vector<unsigned> rows_of(const std::string& bytes) {
  std::vector<unsigned> rows;
  for (int r = 0; r < 16; ++r) {
    rows.push_back(static_cast<unsigned>(static_cast<unsigned char>(bytes[2 * r])) << 8 |
                   static_cast<unsigned char>(bytes[2 * r + 1]));
  }
  return rows;
}

// A 4 x 3 block standing 6 columns right of the pen, on the baseline: with
// ascent 14 it fills rows 11..13, columns 6..9.
std::string small_block_record() {
  std::string bytes(32, '\0');
  for (int r = 11; r <= 13; ++r) {
    bytes[2 * r] = '\x03';
    bytes[2 * r + 1] = '\xC0';
  }
  return bytes;
}

const std::vector<uint32_t>& code_points() {
  static const std::vector<uint32_t> table = gb2312_code_points().value_or(std::vector<uint32_t>());
  return table;
}

// The font that a chain of sources makes, asked in order.
ChainedFont build_font(const std::vector<GlyphSource*>& chain) {
  ChainedFont font = empty_font(code_points());
  for (GlyphSource* source : chain) add_source(font, code_points(), *source);
  return font;
}

struct Charset {
  const char* registry;
  const char* encoding;
  unsigned ah, sui, full_a;  // codes of 啊, of 岁 (歲 in Big5), of Ａ
  bool has_simplified_sui;
};

const Charset kCharsets[] = {
    {"ISO10646", "1", 0x554A, 0x5C81, 0xFF21, true},
    {"GB2312.1980", "0", 0x3021, 0x4B6A, 0x2341, true},
    {"BIG5", "0", 0xB0DA, 0xB7B3, 0xA2CF, false},
};

std::string fixture_font(const Charset& c) {
  return bdf_font(c.registry, c.encoding,
                  {{c.ah, 16, 16, 0, -2, rows_of(synthetic_glyph(1))},
                   {c.sui, 16, 16, 0, -2, rows_of(synthetic_glyph(2))},
                   {c.full_a, 4, 3, 6, 0, {0xF, 0xF, 0xF}}});
}

TEST(FreeTypeSource, BdfGlyphsLandAtTheRecordsOfTheirGbCodes) {
  ASSERT_FALSE(code_points().empty());
  for (const Charset& c : kCharsets) {
    SCOPED_TRACE(c.registry);
    std::string error;
    auto source = FreeTypeSource::open_bytes(fixture_font(c), FreeTypeOptions(), &error);
    ASSERT_TRUE(source) << error;
    ChainedFont font = build_font({source.get()});
    EXPECT_EQ(testsupport::record(font.bytes, kAh), synthetic_glyph(1));
    EXPECT_EQ(testsupport::record(font.bytes, kFullA), small_block_record());
    EXPECT_EQ(testsupport::record(font.bytes, kSui),
              c.has_simplified_sui ? synthetic_glyph(2) : std::string(32, '\0'));
    EXPECT_EQ(testsupport::record(font.bytes, kA), std::string(32, '\0'));
    EXPECT_EQ(font.filled, c.has_simplified_sui ? 3 : 2);
  }
}

// A damaged BDF glyph may come through FreeType with a box but no bits; it
// is no glyph, and the other glyphs of the font are still good.
TEST(FreeTypeSource, AGlyphWithABoxButNoBitsIsNone) {
  std::string text =
      bdf_font("ISO10646", "1",
               {{0x554A, 16, 16, 0, -2, rows_of(synthetic_glyph(1))}, {0x963F, 16, 16, 0, -2, {}}});
  const std::string kNoRows = "BITMAP\nENDCHAR\n";
  text.replace(text.rfind(kNoRows), kNoRows.size(), "ENDCHAR\n");
  std::string error;
  auto source = FreeTypeSource::open_bytes(text, FreeTypeOptions(), &error);
  ASSERT_TRUE(source) << error;
  EXPECT_FALSE(source->glyph(0x963F));
  std::optional<fontfile::GlyphBitmap> ah = source->glyph(0x554A);
  ASSERT_TRUE(ah);
  EXPECT_EQ(std::string(ah->bytes.begin(), ah->bytes.begin() + ah->byte_count()),
            synthetic_glyph(1));
}

// A Big5 font lacks 岁 but has 歲: through traditional forms it fills the
// record of 岁, and what neither has comes from the next source.
TEST(FreeTypeSource, FallbackChainTakesTheNextSourceThatHasTheCharacter) {
  std::string error;
  std::shared_ptr<const TraditionalForms> forms = TraditionalForms::open(&error);
  ASSERT_TRUE(forms) << error;
  auto plain = FreeTypeSource::open_bytes(fixture_font(kCharsets[2]), FreeTypeOptions(), &error);
  ASSERT_TRUE(plain) << error;
  auto inner = FreeTypeSource::open_bytes(fixture_font(kCharsets[2]), FreeTypeOptions(), &error);
  ASSERT_TRUE(inner) << error;
  TraditionalSource traditional(forms, std::move(inner));
  HexFont hex = parse_hex_font("963F:" + testsupport::hex(synthetic_glyph(3)) + "\n" +
                               "554A:" + testsupport::hex(synthetic_glyph(4)) + "\n");
  HexSource last(std::move(hex));

  ChainedFont font = build_font({plain.get(), &traditional, &last});
  EXPECT_EQ(testsupport::record(font.bytes, kAh), synthetic_glyph(1));  // the first source wins
  EXPECT_EQ(testsupport::record(font.bytes, kSui), synthetic_glyph(2));
  EXPECT_EQ(testsupport::record(font.bytes, kA), synthetic_glyph(3));
  EXPECT_EQ(font.source_of[kAh], 0);
  EXPECT_EQ(font.source_of[kSui], 1);
  EXPECT_EQ(font.source_of[kA], 2);
  EXPECT_EQ(font.filled_by, (std::vector<int>{2, 1, 1}));
}

// A BDF of 25,000 glyph boxes of 2040 x 256 pixels with no rows: within the
// range of each metric and just under the 64 KB that FreeType allows a
// glyph's bitmap, but it makes 1.6 GB of bitmaps of them as it reads.
std::string huge_empty_boxes() {
  std::vector<BdfGlyph> glyphs;
  for (unsigned i = 0; i < 25000; ++i) glyphs.push_back({0x4E00 + i, 2040, 256, 0, 0, {}});
  std::string text = bdf_font("ISO10646", "1", glyphs);
  text.replace(text.find("FONTBOUNDINGBOX 16 16"), 21, "FONTBOUNDINGBOX 2040 256");
  return text;
}

const char kNeedsTooMuchMemory[] =
    "needs more than 64 MB of memory to open, more than any font of 16 pixels (glyphs far too "
    "large?)";

TEST(FreeTypeSource, RefusesWhatItCannotUse) {
  const std::string good = fixture_font(kCharsets[0]);
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } kCases[] = {
      {"empty", "", "unknown format: not a font that FreeType can read"},
      {"truncated.bdf", good.substr(0, good.size() / 2),
       "damaged: its glyphs are broken or end early (cut off?)"},
      {"damaged.pcf",
       std::string("\x01"
                   "fcp\x09\x00\x00\x00",
                   8) +
           std::string(200, '\xEE'),
       "unknown format: not a font that FreeType can read"},
      {"text.ttf", "just some text, no font at all\n",
       "unknown format: not a font that FreeType can read"},
      {"header.bdf", "STARTFONT 2.1\n",
       "too short: the font's data runs past the end of the file (cut off?)"},
      {"jis.bdf",
       bdf_font("JISX0208.1983", "0", {{0x3021, 16, 16, 0, -2, rows_of(synthetic_glyph(1))}}),
       "charset JISX0208.1983-0 is not Unicode, GB 2312 or Big5"},
      // Metrics no real font has: refused before FreeType or the placement
      // arithmetic meet them.
      {"ascent.bdf",
       [] {
         std::string text =
             bdf_font("ISO10646", "1", {{0x554A, 16, 16, 0, -2, rows_of(synthetic_glyph(1))}});
         text.replace(text.find("FONT_ASCENT 14"), 14, "FONT_ASCENT 2147483647");
         return text;
       }(),
       "FONT_ASCENT 2147483647 is beyond 4096 pixels"},
      {"box.bdf",
       bdf_font(
           "ISO10646", "1",
           {{0x554A, 16, 16, 0, -2, rows_of(synthetic_glyph(1))}, {0x963F, 5000, 1, 0, 0, {}}}),
       "BBX 5000 is beyond 4096 pixels"},
      {"offset.bdf", bdf_font("ISO10646", "1", {{0x554A, 16, 16, -99999, -2, {}}}),
       "BBX -99999 is beyond 4096 pixels"},
      {"boxes.bdf", huge_empty_boxes(), kNeedsTooMuchMemory},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(FreeTypeSource::open_bytes(c.bytes, FreeTypeOptions(), &error));
    EXPECT_EQ(error, c.error);
  }
}

// A bitmap font of another size is used as it is, with a warning that
// names the size; a glyph too big for the cell is left to the next source.
TEST(FreeTypeSource, BitmapFontOfAnotherSize) {
  const struct {
    int pixels;
    int glyph_size;  // a square glyph standing on the baseline
    bool placed;
    const char* warning;
  } kCases[] = {
      {16, 16, true, ""},
      {12, 12, true, "a 12-pixel bitmap font, not 16: its glyphs are smaller than the cell"},
      {24, 16, true,
       "a 24-pixel bitmap font, not 16: glyphs too big for the cell are left to the next source"},
      {24, 20, false,
       "a 24-pixel bitmap font, not 16: glyphs too big for the cell are left to the next source"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pixels);
    std::vector<unsigned> rows(static_cast<size_t>(c.glyph_size), (1u << c.glyph_size) - 1);
    std::string text =
        bdf_font("ISO10646", "1", {{0x554A, c.glyph_size, c.glyph_size, 0, 0, rows}});
    text.replace(text.find("PIXEL_SIZE 16"), 13, "PIXEL_SIZE " + std::to_string(c.pixels));
    std::string error;
    auto source = FreeTypeSource::open_bytes(text, FreeTypeOptions(), &error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->warning(), c.warning);
    EXPECT_NE(source->description().find(std::to_string(c.pixels) + "-pixel strike"),
              std::string::npos)
        << source->description();
    EXPECT_EQ(source->glyph(0x554A).has_value(), c.placed);
  }
}

// A strike shorter than the cell (its ascent and descent add up to fewer than
// 16 rows) stands in the middle of the cell, the odd row below: a glyph that
// fills its em from the descent to the ascent keeps as many blank rows above
// as below.
TEST(FreeTypeSource, ShortStrikeStandsInTheMiddleOfTheCell) {
  const struct {
    int ascent, descent;
    int first_row, last_row;  // of the ink in the cell
  } kCases[] = {
      {14, 2, 0, 15},
      {10, 2, 2, 13},
      {11, 2, 1, 13},
      {7, 1, 4, 11},
  };
  for (const auto& c : kCases) {
    const int pixels = c.ascent + c.descent;
    SCOPED_TRACE(pixels);
    std::string text =
        bdf_font("ISO10646", "1",
                 {{0x554A, 12, pixels, 2, -c.descent, std::vector<unsigned>(pixels, 0xFFF)}});
    text.replace(text.find("PIXEL_SIZE 16"), 13, "PIXEL_SIZE " + std::to_string(pixels));
    text.replace(text.find("FONT_ASCENT 14"), 14, "FONT_ASCENT " + std::to_string(c.ascent));
    text.replace(text.find("FONT_DESCENT 2"), 14, "FONT_DESCENT " + std::to_string(c.descent));
    std::string error;
    auto source = FreeTypeSource::open_bytes(text, FreeTypeOptions(), &error);
    ASSERT_TRUE(source) << error;
    const fontfile::GlyphBitmap bitmap = source->glyph(0x554A).value();
    std::string rows;
    for (int row = 0; row < 16; ++row) {
      rows += bitmap.bytes[2 * row] == 0 && bitmap.bytes[2 * row + 1] == 0 ? '.' : '#';
    }
    EXPECT_EQ(rows, std::string(c.first_row, '.') + std::string(c.last_row - c.first_row + 1, '#') +
                        std::string(15 - c.last_row, '.'));
  }
}

// Given hanzi to centre on, every glyph of the source moves by the one
// offset that puts their mean ink centre on the cell's centre.
TEST(FreeTypeSource, CentresOnItsHanziWithOneOffset) {
  // 啊 is 16 x 12 high in the cell (rows 0..11 at ascent 14), 阿 16 x 10
  // (rows 2..11); their centres lie 2 and 1 rows above the cell's centre.
  // The comma stands on the baseline.
  std::string text = bdf_font("ISO10646", "1",
                              {{0x554A, 16, 12, 0, 2, std::vector<unsigned>(12, 0xFFFF)},
                               {0x963F, 16, 10, 0, 2, std::vector<unsigned>(10, 0xFFFF)},
                               {0xFF0C, 2, 3, 1, 0, {0x3, 0x3, 0x3}}});
  const struct {
    std::vector<uint32_t> centre_on;
    int ah_top, comma_top;  // first ink rows
    const char* baseline;
  } kCases[] = {
      {{}, 0, 11, "baseline 14,"},
      {{0x554A}, 2, 13, "baseline 16 (hanzi centred)"},
      {{0x554A, 0x963F}, 2, 13, "baseline 16 (hanzi centred)"},  // 1.5 rows, rounded
      {{0x963F}, 1, 12, "baseline 15 (hanzi centred)"},
      {{0x4E00}, 0, 11, "baseline 14,"},  // no such hanzi: the font's ascent
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.baseline);
    FreeTypeOptions options;
    options.centre_on = c.centre_on;
    std::string error;
    auto source = FreeTypeSource::open_bytes(text, options, &error);
    ASSERT_TRUE(source) << error;
    EXPECT_NE((source->description() + ",").find(c.baseline), std::string::npos)
        << source->description();
    auto first_row = [](const fontfile::GlyphBitmap& bitmap) {
      int row = 0;
      while (row < 16 && bitmap.bytes[2 * row] == 0 && bitmap.bytes[2 * row + 1] == 0) ++row;
      return row;
    };
    EXPECT_EQ(first_row(source->glyph(0x554A).value()), c.ah_top);
    EXPECT_EQ(first_row(source->glyph(0xFF0C).value()), c.comma_top);
  }
}

}  // namespace
}  // namespace glyphfont
