// The run that the two glyphset run harnesses make of their fuzz data: every
// option of the command line, the fonts held in memory and the input text.
//
//   byte 0      bit 0: -f (format statements off), bit 1: -p (page numbers),
//               bit 2: --wrap=words, bits 3-7: --tab-size (0: tabs dropped)
//   bytes 1-2   -e value, bytes 3-4 -c value (signed 16-bit)
//   bytes 5-6   length of song16.fon, see small_font_length_from
//   byte 7      bits 0-2: --encoding (gb2312, utf-8, gbk, gb18030, big5;
//               5-7 gb2312 as well), bits 3-4: --ambiguous (chinese, wide,
//               narrow, chinese), bit 5: --dsc, bit 6: --header (its text
//               the input's first 40 bytes), bit 7: the faces 1-4 are there
//   byte 8      --paper: bits 0-2 none, letter, A4, A5, B5, legal, or
//               WIDTHxHEIGHT with the unit of bits 3-4 (pt, mm, cm, in) and
//               the sides of bytes 9-10 and 11-12 (a side out of range asks
//               for no paper, as the program refuses it)
//   byte 13     song16.uni: 0 none, else a file of at most 16 + 6 * 2^(v/16)
//               bytes (a header, part or all of the width table, records up
//               to U+06FF) when v & 15 is below 12, a damaged header otherwise;
//               with the faces, kai16.uni too, half as long
//   the rest    the input text
//
// The fonts are synthetic (see synthetic_font_bytes): small, made once per
// process, copied as a run opens them, so a run costs no file and no process.
#ifndef FUZZ_RUN_INPUT_H_
#define FUZZ_RUN_INPUT_H_

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontfile/font_search.h"
#include "fontfile/unicode_font.h"
#include "fuzz/fuzz_support.h"
#include "glyphset/options.h"
#include "glyphset/paper.h"

namespace fuzz {

// The records a synthetic Unicode file holds at most: those of U+0000..U+06FF
// (Latin, Greek, Cyrillic, ...), so that the file stays under 128 KB, the
// largest block that the sanitizers' allocator keeps for reuse.
constexpr std::size_t kUnicodeRecordBytes = 0x700 * 32;

struct RunInput {
  glyphset::Options options;
  bool dsc = false;
  fontfile::FontsInMemory fonts;
  std::string text;
};

// A Unicode glyph file of `length` bytes at most: the 16-dot header, widths
// that run through none, narrow, wide and a bad value with the code point,
// and records that differ from each other. Whatever the file lacks reads as
// blank. The pattern is made once; each run copies what it needs.
inline std::vector<uint8_t> synthetic_unicode_font(std::size_t length, bool damaged) {
  static const std::string pattern = [] {
    std::string bytes = fontfile::unicode_header(16);
    for (uint32_t cp = 0; cp < fontfile::kUnicodeCodePoints; ++cp) {
      bytes += static_cast<char>(cp % 7 == 3 ? 0 : cp % 5 == 1 ? 1 : cp % 11 == 10 ? 3 : 2);
    }
    for (std::size_t k = 0; k < kUnicodeRecordBytes; ++k) {
      bytes += static_cast<char>((k / 32 * 37 + k % 32 * 11) ^ 0xA5);
    }
    return bytes;
  }();
  std::vector<uint8_t> bytes(pattern.begin(), pattern.begin() + std::min(length, pattern.size()));
  if (damaged && bytes.size() > 3) bytes[3] ^= 0x20;
  return bytes;
}

// The --paper size that byte 8 and the four after it ask for, as the
// program reads it from its text.
inline std::optional<glyphset::PaperSize> paper_from(FuzzData& data) {
  static const char* const kNamed[] = {"letter", "A4", "a5", "B5", "Legal"};
  static const char* const kUnits[] = {"", "mm", "cm", "in"};
  const uint8_t choice = data.take_byte();
  const uint16_t width = data.take_u16();
  const uint16_t height = data.take_u16();
  const int kind = choice & 7;
  if (kind == 0) return std::nullopt;
  if (kind <= 5) return glyphset::paper_size_named(kNamed[kind - 1]);
  // Sides mostly in range for the unit, sometimes just past it; in tenths for
  // the metric units and inches, so rounding is reached.
  const int unit = choice >> 3 & 3;
  const int kTop[] = {14402, 50802, 5082, 2002};
  auto side = [&](uint16_t v) {
    const int n = v % kTop[unit];
    return unit == 0 ? std::to_string(n) : std::to_string(n / 10) + "." + std::to_string(n % 10);
  };
  return glyphset::paper_size_named(side(width) + "x" + side(height) + kUnits[unit]);
}

// Rows of 3008 bytes that a small font holds at most: enough for the rows of
// symbols and a few of hanzi under any row gap.
constexpr int64_t kSmallFontBytes = 16 * 3008 + 8;

// The length of song16.fon from two bytes. A run costs a copy of each font
// it opens, so most runs take a small font; one in eight a full file give or
// take 32 KB in steps of 8 bytes (top bits 111: row gaps -10..10, partial
// records), one in eight any length up to twice a full file in steps of 64
// (top bits 110: every row gap).
inline int64_t small_font_length_from(uint16_t v) {
  switch (v >> 13) {
  case 7:
    return fontfile::kFullFileSize + (int64_t{v & 0x1FFF} - 0x1000) * 8;
  case 6:
    return font_length_from(static_cast<uint16_t>(v << 3));
  default:
    return font_length_from(v) % kSmallFontBytes;
  }
}

inline RunInput read_run_input(FuzzData& data) {
  RunInput run;
  glyphset::Options& options = run.options;
  const uint8_t flags = data.take_byte();
  options.format_statements_on = (flags & 1) == 0;
  options.page_numbers_on = (flags & 2) != 0;
  options.wrap_words = (flags & 4) != 0;
  options.tab_size = flags >> 3;
  options.last_page = static_cast<int16_t>(data.take_u16());
  options.reuse_threshold = static_cast<int16_t>(data.take_u16());
  const int64_t font_length = small_font_length_from(data.take_u16());
  const uint8_t more = data.take_byte();
  static const platform::Encoding kEncodings[] = {
      platform::Encoding::kGb2312,  platform::Encoding::kUtf8,  platform::Encoding::kGbk,
      platform::Encoding::kGb18030, platform::Encoding::kBig5,  platform::Encoding::kGb2312,
      platform::Encoding::kGb2312,  platform::Encoding::kGb2312};
  options.encoding = kEncodings[more & 7];
  static const platform::AmbiguousWidth kAmbiguous[] = {
      platform::AmbiguousWidth::kChinese, platform::AmbiguousWidth::kWide,
      platform::AmbiguousWidth::kNarrow, platform::AmbiguousWidth::kChinese};
  options.ambiguous = kAmbiguous[more >> 3 & 3];
  run.dsc = (more & 0x20) != 0;
  const bool header = (more & 0x40) != 0;
  const bool faces = (more & 0x80) != 0;
  options.paper = paper_from(data);
  const uint8_t unicode = data.take_byte();
  run.text = data.rest();
  if (header) options.header = run.text.substr(0, 40);

  run.fonts.add(fontfile::font_names[0], synthetic_font_bytes(font_length));
  if (faces) {
    // Shorter than song16.fon, whose length sets the row gap of every face:
    // their later records read as blank.
    for (int slot = 1; slot < fontfile::kFontSlots; ++slot) {
      run.fonts.add(fontfile::font_names[slot],
                    synthetic_font_bytes(font_length / (slot + 1) % kSmallFontBytes));
    }
  }
  if (unicode != 0) {
    const std::size_t length =
        fontfile::kUnicodeHeaderBytes + (std::size_t{3} << (unicode >> 4)) * 2;
    auto file = synthetic_unicode_font(length, (unicode & 15) >= 12);
    if (faces) {
      run.fonts.add(fontfile::unicode_font_name(fontfile::font_names[1]),
                    synthetic_unicode_font(length / 2, false));
    }
    run.fonts.add(fontfile::unicode_font_name(fontfile::font_names[0]), std::move(file));
  }
  return run;
}

}  // namespace fuzz

#endif  // FUZZ_RUN_INPUT_H_
