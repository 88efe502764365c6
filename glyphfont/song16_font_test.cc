// The song16.fon that the build makes from guob16 or GNU Unifont, checked
// against the source it came from. Skips when the build had neither.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <filesystem>

#include "fontfile/fontfile.h"
#include "glyphfont/font_io.h"
#include "glyphfont/hex_font.h"
#include "testsupport/testsupport.h"

namespace {

std::string built_font_path() {
  const char* bin = std::getenv("GLYPHSET_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/fonts/song16.fon";
}

TEST(BuiltSong16, IsAFullFontWithTheHanziOfItsSource) {
  std::string path = built_font_path();
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " was not built (no Unifont)";

  std::string font = testsupport::read_file(path);
  ASSERT_EQ(font.size(), static_cast<size_t>(fontfile::kFullFileSize));
  auto record = [&](int lead, int trail) {
    return testsupport::record(font, fontfile::plain_record(lead, trail));
  };
  const std::string blank(32, '\0');
  EXPECT_NE(record(0xB0, 0xA1), blank);  // 啊
  EXPECT_NE(record(0xF7, 0xFE), blank);  // 齄
  EXPECT_NE(record(0xA3, 0xC1), blank);  // Ａ
  for (int lead = 0xAA; lead <= 0xAF; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) ASSERT_EQ(record(lead, trail), blank);
  }
#if defined(GUOB16_PCF)
  // 啊 as the public-domain guob16 draws it.
  EXPECT_EQ(testsupport::hex(record(0xB0, 0xA1)),
            "0fff06867686568656f6575656d656d656d656f65686770656060606061e0604");
#elif defined(UNIFONT_HEX)
  std::string text, error;
  ASSERT_TRUE(glyphfont::read_source(UNIFONT_HEX, &text, &error)) << error;
  glyphfont::HexFont hex = glyphfont::parse_hex_font(text);
  const auto& ah = hex.wide_glyphs.at(0x554A).bytes;
  EXPECT_EQ(record(0xB0, 0xA1), std::string(ah.begin(), ah.begin() + fontfile::kGlyphBytes));
#endif
}

// The demo typesets examples/sample.gb: it must be the GB 2312 form of the
// committed UTF-8 text, and every Chinese character in it must have ink in
// the built font, or the demo page would show holes.
TEST(BuiltSong16, DrawsEveryCharacterOfTheExample) {
  std::string utf8 = testsupport::read_file(EXAMPLES_DIR "/sample.utf8.txt");
  std::string gb = testsupport::read_file(EXAMPLES_DIR "/sample.gb");
  ASSERT_FALSE(utf8.empty());

  iconv_t cd = iconv_open("GB2312", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string converted(utf8.size() * 2, '\0');
  char* in = utf8.data();
  size_t in_left = utf8.size();
  char* out = converted.data();
  size_t out_left = converted.size();
  size_t done = iconv(cd, &in, &in_left, &out, &out_left);
  iconv_close(cd);
  ASSERT_NE(done, static_cast<size_t>(-1))
      << "a character outside GB 2312 near byte " << utf8.size() - in_left;
  converted.resize(converted.size() - out_left);
  EXPECT_EQ(converted, gb) << "run: iconv -f UTF-8 -t GB2312 sample.utf8.txt > sample.gb";

  std::string path = built_font_path();
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " was not built (no Unifont)";
  std::string font = testsupport::read_file(path);
  ASSERT_EQ(font.size(), static_cast<size_t>(fontfile::kFullFileSize));
  for (size_t i = 0; i < gb.size(); ++i) {
    int lead = static_cast<unsigned char>(gb[i]);
    if (lead < 0xA1) continue;
    ASSERT_LT(i + 1, gb.size());
    int trail = static_cast<unsigned char>(gb[++i]);
    fontfile::GlyphIndex g = fontfile::glyph_index_for(lead, trail, 0);
    ASSERT_TRUE(fontfile::is_full_file_index(g));
    EXPECT_NE(font.substr(static_cast<size_t>(g) * 32, 32), std::string(32, '\0'))
        << "no glyph for " << std::hex << lead << trail << " at byte " << std::dec << i - 1;
  }
}

}  // namespace
