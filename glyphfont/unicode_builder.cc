/*
 * Builds a Unicode glyph file in memory by filling it from a chain of sources, one call to
 * `add_unicode_source` for each source in order. The byte layout is a header, then one width byte
 * for each code point directly after it, then fixed-size glyph records indexed by code point.
 * Alongside the bytes, the font tracks for each code point which source filled it, whether a later
 * source may still replace it, and whether it was drawn from another form; `filled_by` counts how
 * many code points each source currently holds.
 */
#include "glyphfont/unicode_builder.h"

#include <algorithm>

#include "glyphfont/cell.h"
#include "platform/char_width.h"

namespace glyphfont {
namespace {

size_t width_at(uint32_t code_point) {
  return static_cast<size_t>(fontfile::kUnicodeHeaderBytes + code_point);
}

// Multiplied in 64 bits, so code point times record size cannot overflow an int.
size_t record_at(uint32_t code_point, int dots) {
  return static_cast<size_t>(fontfile::kUnicodeRecordsAt +
                             int64_t{code_point} * fontfile::unicode_record_bytes(dots));
}

}  // namespace

UnicodeChainedFont empty_unicode_font(int dots) {
  UnicodeChainedFont font;
  // A size that is not a valid glyph size falls back to 16 dots.
  font.dots = fontfile::is_glyph_dots(dots) ? dots : 16;
  font.bytes.assign(static_cast<size_t>(fontfile::unicode_file_size(font.dots)), '\0');
  const std::string header = fontfile::unicode_header(font.dots);
  std::copy(header.begin(), header.end(), font.bytes.begin());
  // -1 means no source has filled the code point yet.
  font.source_of.assign(fontfile::kUnicodeCodePoints, -1);
  font.replaceable.assign(fontfile::kUnicodeCodePoints, false);
  font.substituted.assign(fontfile::kUnicodeCodePoints, false);
  return font;
}

bool holds_glyph(uint32_t code_point) {
  if (code_point >= fontfile::kUnicodeCodePoints) return false;
  // C0 controls, DEL and C1 controls get no glyph.
  if (code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0)) return false;
  if (code_point >= 0xD800 && code_point <= 0xF8FF) return false;  // surrogates, private use
  if (code_point >= 0xFDD0 && code_point <= 0xFDEF) return false;
  // U+FFFE and U+FFFF are noncharacters, as are U+FDD0 to U+FDEF above.
  return code_point < 0xFFFE;
}

bool is_space_character(uint32_t code_point) {
  return code_point == 0x20 || code_point == 0xA0 ||
         (code_point >= 0x2000 && code_point <= 0x200A) || code_point == 0x202F ||
         code_point == 0x205F || code_point == 0x3000;
}

void add_unicode_source(UnicodeChainedFont& font, GlyphSource& source) {
  // A source's number is its position in the chain, which is also its index in `filled_by`.
  const int number = static_cast<int>(font.filled_by.size());
  font.filled_by.push_back(0);
  const bool own_widths = source.has_own_widths();
  for (uint32_t cp = 0; cp < fontfile::kUnicodeCodePoints; ++cp) {
    if (!holds_glyph(cp)) continue;
    const int before = font.source_of[cp];
    // A filled code point is taken again only by a source with its own widths, and only where the
    // earlier fill was marked replaceable.
    if (before >= 0 && (!own_widths || !font.replaceable[cp])) continue;
    const platform::EastAsianClass class_of = platform::east_asian_class(cp);
    // A source without its own widths gives only East Asian wide, narrow or ambiguous characters,
    // not those of class kOther.
    if (!own_widths && class_of == platform::EastAsianClass::kOther) continue;
    std::optional<SizedGlyph> glyph = source.sized_glyph(cp);
    if (!glyph || glyph->bitmap.dots != font.dots ||
        (!is_space_character(cp) && is_blank(glyph->bitmap))) {
      continue;
    }
    // Only a narrow glyph betters a whole-cell one.
    if (before >= 0 && glyph->width != fontfile::GlyphWidth::kNarrow) continue;
    // The previous source gives up its count, so `filled_by` always adds up to the number of
    // filled code points.
    if (before >= 0) --font.filled_by[before];
    ++font.filled_by[number];
    font.source_of[cp] = number;
    // Only an ambiguous-width glyph from a source without its own widths stays open to a later
    // narrow one.
    font.replaceable[cp] = !own_widths && class_of == platform::EastAsianClass::kAmbiguous;
    font.substituted[cp] = source.form_of(cp) != cp;
    font.bytes[width_at(cp)] = static_cast<char>(glyph->width);
    std::copy(glyph->bitmap.bytes.begin(), glyph->bitmap.bytes.begin() + glyph->bitmap.byte_count(),
              font.bytes.begin() + static_cast<std::ptrdiff_t>(record_at(cp, font.dots)));
  }
}

fontfile::GlyphWidth width_in(const UnicodeChainedFont& font, uint32_t code_point) {
  // A code point past the table, or a width byte past the end of `bytes`, reads as kNone.
  if (code_point >= fontfile::kUnicodeCodePoints || width_at(code_point) >= font.bytes.size()) {
    return fontfile::GlyphWidth::kNone;
  }
  return static_cast<fontfile::GlyphWidth>(font.bytes[width_at(code_point)]);
}

}  // namespace glyphfont
