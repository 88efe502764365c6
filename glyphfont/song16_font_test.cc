// The song16.fon that the build makes from GNU Unifont, checked against the
// Unifont source it came from. Skips when the build had no Unifont.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fontfile/fontfile.h"
#include "glyphfont/font_io.h"
#include "glyphfont/hex_font.h"
#include "testsupport/testsupport.h"

namespace {

TEST(BuiltSong16, IsAFullFontWithUnifontHanzi) {
  const char* bin = std::getenv("GLYPHSET_BIN_DIR");
  std::string path = std::string(bin != nullptr ? bin : ".") + "/fonts/song16.fon";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " was not built (no Unifont)";

  std::string font = testsupport::read_file(path);
  ASSERT_EQ(font.size(), static_cast<size_t>(fontfile::kFullFileSize));
  auto record = [&](int lead, int trail) {
    return font.substr(static_cast<size_t>((lead - 0xA1) * 94 + (trail - 0xA1)) * 32, 32);
  };
  const std::string blank(32, '\0');
  EXPECT_NE(record(0xB0, 0xA1), blank);  // 啊
  EXPECT_NE(record(0xF7, 0xFE), blank);  // 齄
  EXPECT_NE(record(0xA3, 0xC1), blank);  // Ａ
  for (int lead = 0xAA; lead <= 0xAF; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) ASSERT_EQ(record(lead, trail), blank);
  }
#ifdef UNIFONT_HEX
  std::string text, error;
  ASSERT_TRUE(glyphfont::read_source(UNIFONT_HEX, &text, &error)) << error;
  glyphfont::HexFont hex = glyphfont::parse_hex_font(text);
  const auto& ah = hex.wide_glyphs.at(0x554A).bytes;
  EXPECT_EQ(record(0xB0, 0xA1), std::string(ah.begin(), ah.end()));
#endif
}

}  // namespace
