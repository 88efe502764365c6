// The five Unicode glyph files that the build makes from Debian's font
// packages, checked against the sources they came from. Each test skips when
// what it needs was not installed or not built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "fontfile/unicode_font.h"
#include "glyphfont/cell.h"
#include "glyphfont/command_line.h"
#include "glyphfont/font_io.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/hex_font.h"
#include "glyphfont/source_opener.h"
#include "testsupport/testsupport.h"

namespace {

using fontfile::GlyphWidth;

const char* const kFaces[] = {"song16.uni", "kai16.uni", "fang16.uni", "hei16.uni", "fan16.uni"};

std::string built_font(const std::string& name) {
  const char* bin = std::getenv("GLYPHSET_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/fonts/" + name;
}

// A built file, read as glyphset reads it; skips when it was not built.
#define OPEN_BUILT(file, name)                                                     \
  fontfile::FontFile file;                                                         \
  if (!std::filesystem::exists(built_font(name)))                                  \
    GTEST_SKIP() << built_font(name) << " was not built (its package is missing)"; \
  ASSERT_TRUE(file.open(built_font(name)));                                        \
  ASSERT_EQ(file.size(), fontfile::unicode_file_size(16));                         \
  ASSERT_TRUE(fontfile::is_unicode_font(file))

std::string hex_of(const fontfile::GlyphBitmap& bitmap) {
  return testsupport::hex(
      std::string(bitmap.bytes.begin(), bitmap.bytes.begin() + bitmap.byte_count()));
}

bool blank(const fontfile::GlyphBitmap& bitmap) { return glyphfont::is_blank(bitmap); }

// Every face draws every hanzi of the unified ideographs and Extension A,
// wide, and the box drawing narrow, so that a table of one-column rules
// keeps its columns in every face.
TEST(BuiltUnicodeFonts, EveryFaceDrawsEveryHanziWideAndBoxDrawingNarrow) {
  for (const char* name : kFaces) {
    SCOPED_TRACE(name);
    OPEN_BUILT(file, name);
    for (uint32_t cp = 0x3400; cp <= 0x9FFF; ++cp) {
      if (cp > 0x4DBF && cp < 0x4E00) continue;
      ASSERT_EQ(fontfile::unicode_glyph_width(file, cp), GlyphWidth::kWide) << std::hex << cp;
      ASSERT_FALSE(blank(fontfile::read_unicode_glyph(file, cp))) << std::hex << cp;
    }
    for (uint32_t cp = 0x2500; cp <= 0x257F; ++cp) {
      ASSERT_EQ(fontfile::unicode_glyph_width(file, cp), GlyphWidth::kNarrow) << std::hex << cp;
    }
  }
}

// The characters that other texts are full of, and that GB 2312 lacks or a
// terminal sets narrow, are in the song's file, the fallback of every face.
TEST(BuiltUnicodeFonts, SongHasTheCharactersOfEverydayTexts) {
  OPEN_BUILT(file, "song16.uni");
  const struct {
    uint32_t code_point;
    GlyphWidth width;
    bool ink;
  } kCases[] = {
      {0x00A0, GlyphWidth::kNarrow, false},  // no-break space
      {0x0020, GlyphWidth::kNarrow, false}, {0x0041, GlyphWidth::kNarrow, true},
      {0x2022, GlyphWidth::kNarrow, true},  {0x00A9, GlyphWidth::kNarrow, true},
      {0x2013, GlyphWidth::kNarrow, true},  {0x00BB, GlyphWidth::kNarrow, true},
      {0x2010, GlyphWidth::kNarrow, true},  {0x2500, GlyphWidth::kNarrow, true},
      {0x2502, GlyphWidth::kNarrow, true},  {0x250C, GlyphWidth::kNarrow, true},
      {0x2588, GlyphWidth::kNarrow, true},  {0x03B1, GlyphWidth::kNarrow, true},
      {0x0416, GlyphWidth::kNarrow, true},  {0x2192, GlyphWidth::kNarrow, true},
      {0x9AD4, GlyphWidth::kWide, true},  // 體
      {0x8AAA, GlyphWidth::kWide, true},  // 說
      {0x3400, GlyphWidth::kWide, true},    {0x4DB5, GlyphWidth::kWide, true},
      {0x3000, GlyphWidth::kWide, false},  // ideographic space
      {0x3042, GlyphWidth::kWide, true},    {0x30A2, GlyphWidth::kWide, true},
      {0x3105, GlyphWidth::kWide, true},    {0xAC00, GlyphWidth::kWide, true},
      {0xFF01, GlyphWidth::kWide, true},    {0x3001, GlyphWidth::kWide, true},
      {0x0007, GlyphWidth::kNone, false},   {0xE000, GlyphWidth::kNone, false},
      {0xD800, GlyphWidth::kNone, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code_point);
    EXPECT_EQ(fontfile::unicode_glyph_width(file, c.code_point), c.width);
    fontfile::GlyphBitmap glyph = fontfile::read_unicode_glyph(file, c.code_point);
    EXPECT_EQ(!blank(glyph), c.ink);
    if (c.width == GlyphWidth::kNarrow) {
      for (int row = 0; row < 16; ++row) EXPECT_EQ(glyph.bytes[2 * row + 1], 0) << row;
    }
  }
}

#ifdef UNIFONT_HEX
// Every narrow glyph of every face is Unifont's, pixel for pixel, in the
// left half of its record; so are the wide glyphs that the song took from it
// (a Hangul syllable, one the bitmap songs lack).
TEST(BuiltUnicodeFonts, NarrowGlyphsAreUnifontsRows) {
  std::string text, error;
  ASSERT_TRUE(glyphfont::read_source(UNIFONT_HEX, &text, &error)) << error;
  glyphfont::HexFont hex = glyphfont::parse_hex_font(text);
  // The bullet's line of the .hex, 2022:00000000000000387C7C7C3800000000,
  // each row byte followed by the blank right half.
  EXPECT_EQ(hex_of(hex.narrow_bitmaps.at(0x2022)),
            "0000000000000000000000000000"
            "38007c007c007c003800"
            "0000000000000000");
  for (const char* name : kFaces) {
    SCOPED_TRACE(name);
    OPEN_BUILT(file, name);
    int narrow = 0;
    for (uint32_t cp = 0; cp < 0x10000; ++cp) {
      if (fontfile::unicode_glyph_width(file, cp) != GlyphWidth::kNarrow) continue;
      ++narrow;
      auto found = hex.narrow_bitmaps.find(cp);
      ASSERT_NE(found, hex.narrow_bitmaps.end()) << std::hex << cp;
      ASSERT_EQ(hex_of(fontfile::read_unicode_glyph(file, cp)), hex_of(found->second))
          << std::hex << cp;
    }
    EXPECT_GT(narrow, 7000);
  }
  OPEN_BUILT(song, "song16.uni");
  int wide_from_unifont = 0;
  for (uint32_t cp : {0xAC01u, 0xD7A3u, 0x4DB5u, 0x9FFFu, 0x2460u, 0x20ACu}) {
    SCOPED_TRACE(testing::Message() << std::hex << cp);
    auto found = hex.wide_glyphs.find(cp);
    if (found == hex.wide_glyphs.end()) continue;
    if (hex_of(fontfile::read_unicode_glyph(song, cp)) == hex_of(found->second)) {
      EXPECT_EQ(fontfile::unicode_glyph_width(song, cp), GlyphWidth::kWide);
      ++wide_from_unifont;
    }
  }
  EXPECT_GT(wide_from_unifont, 0);
}
#endif

// A face's own glyph is the one glyphfont draws from its source: its Micro
// Hei and WenQuanYi hanzi beyond GB 2312 are those fonts' own.
TEST(BuiltUnicodeFonts, WideGlyphsAreTheFacesOwn) {
  struct Case {
    const char* file;
    const char* source;
    bool mono;
    std::vector<uint32_t> code_points;
  };
  std::vector<Case> cases;
#ifdef MICROHEI_TTC
  cases.push_back({"hei16.uni", MICROHEI_TTC, true, {0x9AD4, 0x8AAA, 0x3042, 0xAC00, 0xFF21}});
#endif
#ifdef WQY16_PCF
  cases.push_back({"fan16.uni", WQY16_PCF, false, {0x9AD4, 0x8AAA, 0x5553}});
  cases.push_back({"song16.uni", WQY16_PCF, false, {0x9AD4, 0x8AAA}});
#endif
  if (cases.empty()) GTEST_SKIP() << "neither Micro Hei nor WenQuanYi's bitmap song is installed";
  std::vector<uint32_t> gb = glyphfont::gb2312_code_points().value();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OPEN_BUILT(file, c.file);
    glyphfont::SourceRequest request;
    request.path = c.source;
    request.monochrome = c.mono;
    std::string bytes, error;
    ASSERT_TRUE(glyphfont::read_source(c.source, &bytes, &error)) << error;
    glyphfont::OpenedSource source = glyphfont::open_source(request, std::move(bytes), gb, nullptr);
    ASSERT_TRUE(source.glyphs) << source.error;
    for (uint32_t cp : c.code_points) {
      SCOPED_TRACE(testing::Message() << std::hex << cp);
      std::optional<fontfile::GlyphBitmap> drawn = source.glyphs->glyph(cp);
      ASSERT_TRUE(drawn);
      EXPECT_EQ(fontfile::unicode_glyph_width(file, cp), GlyphWidth::kWide);
      EXPECT_EQ(hex_of(fontfile::read_unicode_glyph(file, cp)), hex_of(*drawn));
    }
  }
}

}  // namespace
