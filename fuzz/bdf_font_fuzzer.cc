// glyphfont's FreeType source on arbitrary bytes, opened from memory as a BDF
// font file would be (every FreeType driver gets its look at them, so PCF and
// TrueType parsers are reached as well).
//
// Properties: the open gives a source with a description, or fails with a
// message; a source answers every code point asked with a glyph or with
// nothing, and with the same answer when asked again; a glyph is a 16 x 16
// record of 32 bytes. The code points asked are edges of the range, the
// characters of the seed fonts, and the code of every ENCODING line, which is
// its code point in a Unicode font.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "glyphfont/freetype_source.h"

namespace {

static_assert(fontfile::kGlyphBytes == 32, "a glyph is 16 rows of 16 bits");

// Edges of the range and beyond it, and 啊 岁 歲 Ａ, which the seed fonts draw.
constexpr uint32_t kFixedCodePoints[] = {
    0,        0x20,       0x41,       0x7F,   0xFF,   0xD800, 0xFFFF, 0x10FFFF,
    0x110000, 0x7FFFFFFF, 0xFFFFFFFF, 0x554A, 0x5C81, 0x6B72, 0xFF21,
};
constexpr int kMostEncodings = 32;

std::vector<uint32_t> code_points_of(const std::string& text) {
  std::vector<uint32_t> code_points(std::begin(kFixedCodePoints), std::end(kFixedCodePoints));
  const std::string kEncoding = "ENCODING ";
  int found = 0;
  for (std::size_t at = text.find(kEncoding); at != std::string::npos && found < kMostEncodings;
       at = text.find(kEncoding, at + 1), ++found) {
    // strtoul needs a terminated string; the text may hold NULs anywhere.
    std::string digits = text.substr(at + kEncoding.size(), 12);
    code_points.push_back(static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 10)));
  }
  return code_points;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::unique_ptr<glyphfont::FreeTypeSource> source =
      glyphfont::FreeTypeSource::open_bytes(bytes, glyphfont::FreeTypeOptions(), &error);
  if (!source) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!source->description().empty());

  for (uint32_t code_point : code_points_of(bytes)) {
    const std::optional<fontfile::GlyphBitmap> glyph = source->glyph(code_point);
    const std::optional<fontfile::GlyphBitmap> again = source->glyph(code_point);
    FUZZ_CHECK(glyph.has_value() == again.has_value());
    if (glyph) FUZZ_CHECK(glyph->bytes == again->bytes);
  }
  return 0;
}
