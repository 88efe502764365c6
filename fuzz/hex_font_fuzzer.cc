// glyphfont on arbitrary .hex text, in memory, through the road the program
// takes: the source opened from the bytes of a file named .hex, then added to
// a font. (Reading the file, and inflating a .gz, is zlib's work and stays
// outside.)
//
// Properties: every line is counted once, as a glyph, a malformed line or an
// empty one; each wide glyph kept writes back as a line that parses to the
// same glyph; the source is refused with a reason exactly when it has no
// glyph or no hanzi; the font has the size of a full file and every record is
// blank or the glyph the .hex gives its character (an 8-wide one centred).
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
#include "glyphfont/source_opener.h"

namespace {

std::string hex_line(uint32_t code_point, const fontfile::GlyphBitmap& bitmap) {
  char text[8 + 64 + 1];
  int n = std::snprintf(text, sizeof text, "%04X:", static_cast<unsigned>(code_point));
  for (int i = 0; i < bitmap.byte_count() && i < 32; ++i) {
    n += std::snprintf(text + n, sizeof text - n, "%02X", bitmap.bytes[i]);
  }
  return std::string(text, static_cast<std::size_t>(n));
}

const std::vector<uint32_t>& code_points() {
  static const std::vector<uint32_t> table =
      glyphfont::gb2312_code_points().value_or(std::vector<uint32_t>());
  return table;
}

bool is_blank(const std::string& record) {
  return record.find_first_not_of('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const glyphfont::HexFont font = glyphfont::parse_hex_font(text);

  int lines = 0;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(from, end - from);
    if (!line.empty() && line != "\r") ++lines;
    from = end + 1;
  }
  FUZZ_CHECK(font.malformed_lines >= 0);
  FUZZ_CHECK(font.malformed_lines + static_cast<long>(font.narrow_bitmaps.size()) +
                 static_cast<long>(font.wide_glyphs.size()) <=
             lines);
  for (const auto& [code_point, bitmap] : font.wide_glyphs) {
    FUZZ_CHECK(code_point <= 0x10FFFF && font.narrow_bitmaps.count(code_point) == 0);
    std::optional<glyphfont::HexGlyph> again =
        glyphfont::parse_hex_line(hex_line(code_point, bitmap));
    FUZZ_CHECK(again && again->wide && again->code_point == code_point &&
               again->bitmap.bytes == bitmap.bytes);
  }

  FUZZ_CHECK(!code_points().empty());
  glyphfont::SourceRequest request;
  request.path = "fuzz.hex";
  glyphfont::OpenedSource opened = glyphfont::open_source(request, text, code_points(), nullptr);
  FUZZ_CHECK(opened.glyphs ? opened.error.empty() : !opened.error.empty());
  FUZZ_CHECK(opened.warning.empty() == (font.malformed_lines == 0) || !opened.glyphs);
  if (!opened.glyphs) {
    FUZZ_CHECK(font.wide_glyphs.empty() || opened.error == "no glyph for any GB 2312 hanzi");
    return 0;
  }

  glyphfont::ChainedFont built = glyphfont::empty_font(code_points());
  glyphfont::add_source(built, code_points(), *opened.glyphs);
  FUZZ_CHECK(built.bytes.size() == static_cast<std::size_t>(fontfile::kFullFileSize));
  FUZZ_CHECK(built.filled >= 1 && built.filled <= built.characters);
  for (std::size_t i = 0; i < code_points().size() && i < fontfile::kFullGlyphs; ++i) {
    const std::string record = built.bytes.substr(i * fontfile::kGlyphBytes, fontfile::kGlyphBytes);
    const uint32_t cp = code_points()[i];
    std::optional<fontfile::GlyphBitmap> expected;
    auto wide = font.wide_glyphs.find(cp);
    auto narrow = font.narrow_bitmaps.find(cp);
    if (cp == 0) {
    } else if (wide != font.wide_glyphs.end()) {
      expected = wide->second;
    } else if (narrow != font.narrow_bitmaps.end()) {
      expected = glyphfont::centre_narrow_glyph(narrow->second);
    }
    const std::string wanted =
        expected
            ? std::string(expected->bytes.begin(), expected->bytes.begin() + expected->byte_count())
            : std::string();
    if (wanted.empty() || (cp != glyphfont::kIdeographicSpace && is_blank(wanted))) {
      FUZZ_CHECK(is_blank(record) && built.source_of[i] == -1);
    } else {
      FUZZ_CHECK(record == wanted && built.source_of[i] == 0);
    }
  }
  return 0;
}
