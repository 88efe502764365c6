#include "glyphfont/unicode_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

#include "fontfile/unicode_font.h"
#include "glyphfont/hex_font.h"
#include "testsupport/testsupport.h"

namespace glyphfont {
namespace {

using fontfile::GlyphWidth;
using testsupport::synthetic_glyph;

fontfile::GlyphBitmap bitmap_of(const std::string& bytes) {
  fontfile::GlyphBitmap bitmap;
  std::copy(bytes.begin(), bytes.end(), bitmap.bytes.begin());
  return bitmap;
}

// An 8-wide glyph, columns 0..7 only, as parse_hex_line gives it.
fontfile::GlyphBitmap narrow_of(const std::string& bytes) {
  fontfile::GlyphBitmap bitmap = bitmap_of(bytes);
  for (int row = 0; row < 16; ++row) bitmap.bytes[2 * row + 1] = 0;
  return bitmap;
}

// A font that fills the whole cell for every character it has (an outline
// font), and records what it was asked.
class CellSource : public GlyphSource {
 public:
  explicit CellSource(std::map<uint32_t, fontfile::GlyphBitmap> glyphs)
      : glyphs_(std::move(glyphs)) {}
  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override {
    asked.insert(code_point);
    auto found = glyphs_.find(code_point);
    if (found == glyphs_.end()) return std::nullopt;
    return found->second;
  }
  std::unordered_set<uint32_t> asked;

 private:
  std::map<uint32_t, fontfile::GlyphBitmap> glyphs_;
};

std::string hex_of(const fontfile::GlyphBitmap& bitmap) {
  return testsupport::hex(
      std::string(bitmap.bytes.begin(), bitmap.bytes.begin() + bitmap.byte_count()));
}

// A face's outline font, then Unifont: each code point ends with the glyph
// and width that the two rules give, read back as glyphset reads the file.
TEST(AddUnicodeSource, WholeCellGlyphsForWideCharactersNarrowOnesFromUnifont) {
  const std::string kBlank(32, '\0');
  CellSource face({
      {0x4E00, bitmap_of(synthetic_glyph(1))},   // 一, Wide: the face's
      {0x3042, bitmap_of(synthetic_glyph(2))},   // あ, Wide: the face's
      {0x03B1, bitmap_of(synthetic_glyph(3))},   // α, Ambiguous: Unifont's narrow one
      {0x2460, bitmap_of(synthetic_glyph(4))},   // ①, Ambiguous: Unifont's is wide, so the face's
      {0x2500, bitmap_of(synthetic_glyph(5))},   // ─, Ambiguous: Unifont's narrow one
      {0x0041, bitmap_of(synthetic_glyph(6))},   // A, never asked
      {0x4E01, bitmap_of(kBlank)},               // 丁 blank: Unifont's
      {0x3000, bitmap_of(kBlank)},               // the ideographic space is blank
      {0xE000, bitmap_of(synthetic_glyph(7))},   // private use: never held
      {0x00B0, bitmap_of(synthetic_glyph(12))},  // °, Ambiguous, not in Unifont: the face's
  });
  HexFont hex;
  hex.wide_glyphs = {
      {0x4E00, bitmap_of(synthetic_glyph(11))}, {0x4E01, bitmap_of(synthetic_glyph(8))},
      {0x2460, bitmap_of(synthetic_glyph(9))},  {0x0007, bitmap_of(synthetic_glyph(10))},
      {0xAC00, bitmap_of(synthetic_glyph(13))},
  };
  hex.narrow_bitmaps = {
      {0x0041, narrow_of(synthetic_glyph(21))},
      {0x03B1, narrow_of(synthetic_glyph(22))},
      {0x2500, narrow_of(synthetic_glyph(23))},
      {0x0020, bitmap_of(kBlank)},
      {0x00A0, bitmap_of(kBlank)},
      {0x0021, bitmap_of(kBlank)},
      {0xFFFF, narrow_of(synthetic_glyph(24))},
      {0xD800, narrow_of(synthetic_glyph(25))},
  };
  HexSource unifont(std::move(hex));
  UnicodeChainedFont font = empty_unicode_font();
  add_unicode_source(font, face);
  add_unicode_source(font, unifont);

  const struct {
    uint32_t code_point;
    GlyphWidth width;
    std::string record;
    int source;
  } kCases[] = {
      {0x4E00, GlyphWidth::kWide, synthetic_glyph(1), 0},
      {0x3042, GlyphWidth::kWide, synthetic_glyph(2), 0},
      {0x03B1, GlyphWidth::kNarrow, hex_of(narrow_of(synthetic_glyph(22))), 1},
      {0x2460, GlyphWidth::kWide, synthetic_glyph(4), 0},
      {0x2500, GlyphWidth::kNarrow, hex_of(narrow_of(synthetic_glyph(23))), 1},
      {0x00B0, GlyphWidth::kWide, synthetic_glyph(12), 0},
      {0x0041, GlyphWidth::kNarrow, hex_of(narrow_of(synthetic_glyph(21))), 1},
      {0x4E01, GlyphWidth::kWide, synthetic_glyph(8), 1},
      {0xAC00, GlyphWidth::kWide, synthetic_glyph(13), 1},
      {0x3000, GlyphWidth::kWide, kBlank, 0},
      {0x0020, GlyphWidth::kNarrow, kBlank, 1},
      {0x00A0, GlyphWidth::kNarrow, kBlank, 1},
      {0x0021, GlyphWidth::kNone, kBlank, -1},  // a blank glyph of no space
      {0x0007, GlyphWidth::kNone, kBlank, -1},
      {0xE000, GlyphWidth::kNone, kBlank, -1},
      {0xD800, GlyphWidth::kNone, kBlank, -1},
      {0xFFFF, GlyphWidth::kNone, kBlank, -1},
      {0x4E02, GlyphWidth::kNone, kBlank, -1},
  };
  fontfile::FontFile file =
      fontfile::FontFile::from_bytes(std::vector<uint8_t>(font.bytes.begin(), font.bytes.end()));
  ASSERT_EQ(font.bytes.size(), static_cast<size_t>(fontfile::unicode_file_size(16)));
  ASSERT_TRUE(fontfile::is_unicode_font(file));
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code_point);
    EXPECT_EQ(fontfile::unicode_glyph_width(file, c.code_point), c.width);
    EXPECT_EQ(width_in(font, c.code_point), c.width);
    const std::string expected =
        c.record.size() == 32 ? testsupport::hex(c.record) : c.record;  // hex already
    EXPECT_EQ(hex_of(fontfile::read_unicode_glyph(file, c.code_point)), expected);
    EXPECT_EQ(font.source_of[c.code_point], c.source);
  }
  // α and ─ moved from the face to Unifont.
  EXPECT_EQ(font.filled_by, (std::vector<int>{5, 7}));
  // The face is asked for no character a terminal sets narrow.
  EXPECT_EQ(face.asked.count(0x0041), 0u);
  EXPECT_EQ(face.asked.count(0x00A9), 0u);
  EXPECT_EQ(face.asked.count(0xE000), 0u);
  EXPECT_EQ(face.asked.count(0x4E00), 1u);
}

// A built file read as a source gives every glyph back at its width; as a
// cell glyph (for a .fon), a narrow one is centred, as Unifont's are.
TEST(UnicodeFileSource, GivesBackTheGlyphsOfAFile) {
  HexFont hex;
  hex.wide_glyphs = {{0x9AD4, bitmap_of(synthetic_glyph(1))}};
  hex.narrow_bitmaps = {{0x2022, narrow_of(synthetic_glyph(2))}};
  HexSource unifont(hex);
  UnicodeChainedFont font = empty_unicode_font();
  add_unicode_source(font, unifont);
  for (size_t cut :
       {font.bytes.size(), static_cast<size_t>(fontfile::kUnicodeRecordsAt + 0x2022 * 32 + 5)}) {
    SCOPED_TRACE(cut);
    UnicodeFileSource source(font.bytes.substr(0, cut));
    const bool whole = cut == font.bytes.size();
    std::optional<SizedGlyph> bullet = source.sized_glyph(0x2022);
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->width, GlyphWidth::kNarrow);
    if (whole) {
      EXPECT_EQ(hex_of(bullet->bitmap), hex_of(narrow_of(synthetic_glyph(2))));
      EXPECT_EQ(hex_of(*source.glyph(0x2022)),
                hex_of(centre_narrow_glyph(narrow_of(synthetic_glyph(2)))));
      std::optional<SizedGlyph> ti = source.sized_glyph(0x9AD4);
      ASSERT_TRUE(ti);
      EXPECT_EQ(ti->width, GlyphWidth::kWide);
      EXPECT_EQ(hex_of(ti->bitmap), testsupport::hex(synthetic_glyph(1)));
    } else {
      // Cut inside the bullet's record: its missing bytes read as 0.
      EXPECT_EQ(hex_of(bullet->bitmap).substr(10), std::string(54, '0'));
      // Past the end, a record is blank, which the chain takes for no glyph.
      std::optional<SizedGlyph> ti = source.sized_glyph(0x9AD4);
      ASSERT_TRUE(ti);
      EXPECT_EQ(hex_of(ti->bitmap), std::string(64, '0'));
    }
    EXPECT_FALSE(source.sized_glyph(0x41));
    EXPECT_FALSE(source.sized_glyph(0x10000));
  }
}

}  // namespace
}  // namespace glyphfont
