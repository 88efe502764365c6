// glyphfont on arbitrary .hex text, in memory: the parse of every line and the
// font file put together from it. (Reading the file, and inflating a .gz, is
// zlib's work and stays outside.)
//
// Properties: every line is counted once, as a wide glyph, a narrow glyph, a
// malformed line or an empty one; each wide glyph kept writes back as a line
// that parses to the same glyph; the font file has the size of a full file and
// every record is blank or the wide glyph of its character.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "glyphfont/font_builder.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/hex_font.h"

namespace {

std::string hex_line(uint32_t code_point, const fontfile::GlyphBitmap& bitmap) {
  char text[8 + 64 + 1];
  int n = std::snprintf(text, sizeof text, "%04X:", static_cast<unsigned>(code_point));
  for (uint8_t byte : bitmap.bytes) n += std::snprintf(text + n, sizeof text - n, "%02X", byte);
  return std::string(text, static_cast<std::size_t>(n));
}

const std::vector<uint32_t>& code_points() {
  static const std::vector<uint32_t> table =
      glyphfont::gb2312_code_points().value_or(std::vector<uint32_t>());
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const glyphfont::HexFont font = glyphfont::parse_hex_font(text);

  int lines = 0;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line != "\r") ++lines;
    from = end + 1;
  }
  FUZZ_CHECK(font.malformed_lines >= 0 && font.narrow_glyphs >= 0);
  FUZZ_CHECK(font.malformed_lines + font.narrow_glyphs +
                 static_cast<long>(font.wide_glyphs.size()) <=
             lines);

  for (const auto& [code_point, bitmap] : font.wide_glyphs) {
    FUZZ_CHECK(code_point <= 0x10FFFF);
    std::optional<glyphfont::HexGlyph> again =
        glyphfont::parse_hex_line(hex_line(code_point, bitmap));
    FUZZ_CHECK(again && again->wide && again->code_point == code_point &&
               again->bitmap.bytes == bitmap.bytes);
  }

  FUZZ_CHECK(!code_points().empty());
  const glyphfont::BuiltFont built = glyphfont::assemble_font(code_points(), font.wide_glyphs);
  FUZZ_CHECK(built.bytes.size() == static_cast<std::size_t>(fontfile::kFullFileSize));
  FUZZ_CHECK(built.filled >= 0 && built.filled <= built.characters);
  const std::string blank(fontfile::kGlyphBytes, '\0');
  for (std::size_t i = 0; i < code_points().size() && i < fontfile::kFullGlyphs; ++i) {
    const std::string record = built.bytes.substr(i * fontfile::kGlyphBytes, fontfile::kGlyphBytes);
    auto found = font.wide_glyphs.find(code_points()[i]);
    if (code_points()[i] == 0 || found == font.wide_glyphs.end()) {
      FUZZ_CHECK(record == blank);
    } else {
      FUZZ_CHECK(record == std::string(found->second.bytes.begin(), found->second.bytes.end()));
    }
  }
  return 0;
}
