// What a Chinese reader expects of the five fonts the build makes: the
// right forms, no blobs, punctuation and brackets where mainland text puts
// them, box drawing that joins, hanzi that sit in the middle of the line.
// Each font is checked on its own and skipped when it was not built (its
// font package is missing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphfont/cell.h"
#include "glyphfont/font_io.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/source_opener.h"
#include "glyphfont/traditional_forms.h"
#include "testsupport/testsupport.h"

namespace glyphfont {
namespace {

std::string built(const std::string& name) {
  const char* bin = std::getenv("GLYPHSET_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/" + name;
}

constexpr int kFirstHanzi = fontfile::kFirstHanziRecord;

using fontfile::plain_record;

// The pixels of one record.
struct Cell {
  std::string bytes;
  bool ink(int x, int y) const {
    return (static_cast<unsigned char>(bytes[static_cast<size_t>(2 * y + x / 8)]) &
            (0x80 >> (x % 8))) != 0;
  }
  bool blank() const { return bytes == std::string(32, '\0'); }
  // The ink's box: columns x0..x1, rows y0..y1 (x1 < 0 when blank).
  int x0 = 16, x1 = -1, y0 = 16, y1 = -1;
};

Cell cell(const std::string& font, int g) {
  Cell c;
  c.bytes = font.substr(static_cast<size_t>(g) * 32, 32);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (!c.ink(x, y)) continue;
      c.x0 = std::min(c.x0, x);
      c.x1 = std::max(c.x1, x);
      c.y0 = std::min(c.y0, y);
      c.y1 = std::max(c.y1, y);
    }
  }
  return c;
}

bool has_solid_block(const Cell& c) {
  for (int y = 0; y + 4 <= 16; ++y) {
    for (int x = 0; x + 4 <= 16; ++x) {
      bool solid = true;
      for (int dy = 0; dy < 4 && solid; ++dy) {
        for (int dx = 0; dx < 4 && solid; ++dx) solid = c.ink(x + dx, y + dy);
      }
      if (solid) return true;
    }
  }
  return false;
}

const std::vector<uint32_t>& code_points() {
  static const std::vector<uint32_t> table = gb2312_code_points().value_or(std::vector<uint32_t>());
  return table;
}

struct FontCase {
  const char* name;
  int most_solid_blocks;  // hanzi with a solid 4 x 4 block of ink
};

// The bold hei is allowed more: its dense hanzi fill whole blocks by design.
const FontCase kFontCases[] = {
    {"song16", 100}, {"kai16", 100}, {"fang16", 100}, {"hei16", 250}, {"fan16", 100},
};

void PrintTo(const FontCase& font, std::ostream* out) { *out << font.name; }

class BuiltFontQuality : public testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override {
    const std::string path = built("fonts/" + std::string(GetParam().name) + ".fon");
    if (!std::filesystem::exists(path)) {
      GTEST_SKIP() << path << " was not built (its font package is missing)";
    }
    font_ = testsupport::read_file(path);
    ASSERT_EQ(font_.size(), static_cast<size_t>(fontfile::kFullFileSize));
    ASSERT_FALSE(code_points().empty());
  }
  std::string font_;
};

TEST_P(BuiltFontQuality, FewHanziWithASolidBlockOfInk) {
  std::string blobs;
  int count = 0;
  for (int g = kFirstHanzi; g < fontfile::kFullGlyphs; ++g) {
    if (code_points()[g] == 0 || !has_solid_block(cell(font_, g))) continue;
    if (++count <= 20) blobs += utf8_of(code_points()[g]);
  }
  EXPECT_LE(count, GetParam().most_solid_blocks) << "for instance " << blobs;
}

// Mainland text sets ，。、 in the lower left of the cell.
TEST_P(BuiltFontQuality, CommaStopAndEnumerationCommaInTheLowerLeft) {
  const struct {
    const char* name;
    int g;
  } kMarks[] = {{"，", plain_record(0xA3, 0xAC)},
                {"。", plain_record(0xA1, 0xA3)},
                {"、", plain_record(0xA1, 0xA2)}};
  for (const auto& mark : kMarks) {
    SCOPED_TRACE(mark.name);
    Cell c = cell(font_, mark.g);
    ASSERT_FALSE(c.blank());
    EXPECT_LE(c.x1, 7);
    EXPECT_GE(c.y0, 8);
  }
}

// Opening brackets hug the text after them, closing ones the text before:
// the ink of 《「 lies right of the middle of the cell, that of 》」 left.
TEST_P(BuiltFontQuality, BracketsHugWhatTheyEnclose) {
  const struct {
    const char* name;
    int g;
    bool opening;
  } kBrackets[] = {{"《", plain_record(0xA1, 0xB6), true},
                   {"》", plain_record(0xA1, 0xB7), false},
                   {"「", plain_record(0xA1, 0xB8), true},
                   {"」", plain_record(0xA1, 0xB9), false}};
  for (const auto& bracket : kBrackets) {
    SCOPED_TRACE(bracket.name);
    Cell c = cell(font_, bracket.g);
    ASSERT_FALSE(c.blank());
    const int twice_centre = c.x0 + c.x1 + 1;  // the ink's centre, doubled
    if (bracket.opening) {
      EXPECT_GT(twice_centre, 16) << "columns " << c.x0 << "-" << c.x1;
    } else {
      EXPECT_LT(twice_centre, 16) << "columns " << c.x0 << "-" << c.x1;
    }
  }
}

// Table lines join: ─ and ┼ run from edge to edge, ┼ also from top to bottom.
TEST_P(BuiltFontQuality, BoxDrawingReachesTheEdges) {
  Cell across = cell(font_, plain_record(0xA9, 0xA4));  // ─
  Cell cross = cell(font_, plain_record(0xA9, 0xE0));   // ┼
  EXPECT_EQ(across.x0, 0);
  EXPECT_EQ(across.x1, 15);
  EXPECT_EQ(cross.x0, 0);
  EXPECT_EQ(cross.x1, 15);
  EXPECT_EQ(cross.y0, 0);
  EXPECT_EQ(cross.y1, 15);
}

// One offset a source puts its hanzi in the middle of the line: the mean
// centre of their ink lies within half a pixel of the cell's (a hei whose
// hanzi all touch the top row and never the bottom one is 0.67 off).
TEST_P(BuiltFontQuality, HanziSitInTheMiddle) {
  double sum = 0;
  int hanzi = 0;
  for (int g = kFirstHanzi; g < fontfile::kFullGlyphs; ++g) {
    if (code_points()[g] == 0) continue;
    Cell c = cell(font_, g);
    if (c.x1 < 0) continue;
    sum += (c.y0 + c.y1 + 1) / 2.0;
    ++hanzi;
  }
  ASSERT_GT(hanzi, 6000);
  EXPECT_NEAR(sum / hanzi, 8.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Fonts, BuiltFontQuality, testing::ValuesIn(kFontCases),
                         [](const testing::TestParamInfo<FontCase>& font) {
                           return std::string(font.param.name);
                         });

#ifdef GB16FS_PCF
// The fangsong draws every hanzi in its simplified form: from the GB-coded
// FangSong of xfonts-base, read as glyphfont reads it, and what that lacks
// from the song; none through traditional forms.
TEST(BuiltFangsong, SimplifiedFormsFromItsGbCodedSource) {
  const std::string fang = built("fonts/fang16.fon");
  const std::string song = built("fonts/song16.fon");
  if (!std::filesystem::exists(fang) || !std::filesystem::exists(song)) {
    GTEST_SKIP() << "fang16.fon or song16.fon was not built";
  }
  const std::string fang_font = testsupport::read_file(fang);
  const std::string song_font = testsupport::read_file(song);
  std::string bytes, error;
  ASSERT_TRUE(read_source(GB16FS_PCF, &bytes, &error)) << error;
  SourceRequest request;
  request.path = GB16FS_PCF;
  OpenedSource source = open_source(request, std::move(bytes), code_points(), nullptr);
  ASSERT_TRUE(source.glyphs) << source.error;

  int from_source = 0, mismatches = 0;
  std::string wrong;
  for (int g = kFirstHanzi; g < fontfile::kFullGlyphs; ++g) {
    if (code_points()[g] == 0) continue;
    std::optional<fontfile::GlyphBitmap> glyph = source.glyphs->glyph(code_points()[g]);
    std::string expected;
    if (glyph && !is_blank(*glyph)) {
      expected.assign(glyph->bytes.begin(), glyph->bytes.begin() + glyph->byte_count());
      ++from_source;
    } else {
      expected = cell(song_font, g).bytes;
    }
    if (cell(fang_font, g).bytes != expected && ++mismatches <= 20) {
      wrong += utf8_of(code_points()[g]);
    }
  }
  EXPECT_EQ(mismatches, 0) << "for instance " << wrong;
  EXPECT_GT(from_source, 6700);

  const std::string report = built("font-reports/fang16.txt");
  if (std::filesystem::exists(report)) {
    EXPECT_EQ(testsupport::read_file(report).find("traditional forms"), std::string::npos);
  }
}
#endif

}  // namespace
}  // namespace glyphfont
