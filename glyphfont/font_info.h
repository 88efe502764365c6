// What a font file holds, as glyphset and glyphart would read it: its size,
// its whole rows, the row gap that size gives, and which records are blank.
#ifndef GLYPHFONT_FONT_INFO_H_
#define GLYPHFONT_FONT_INFO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"

namespace glyphfont {

struct FontInfo {
  int64_t size = 0;
  int64_t rows = 0;  // whole rows of 94 records
  fontfile::RowGap row_gap = 0;
  int64_t records = 0;        // whole records of 32 bytes
  int64_t blank_records = 0;  // of those, the ones without ink
  int characters = 0;         // GB 2312 characters
  int drawn_characters = 0;   // of those, the ones whose record (after the row gap) has ink
};

// Describes the regular file open on `fd`, of `size` bytes, reading it a
// block at a time (holes of a sparse file are skipped: they are blank), so
// any size takes the same little memory. `code_points` is the table of
// gb2312_code_points(). A record that the row gap sends past the end of the
// file counts as blank, as glyphset reads it; so do bytes a file lost while
// it was read. Returns 0, or the error code of a failed read.
int describe_font_file(int fd, int64_t size, const std::vector<uint32_t>& code_points,
                       FontInfo* info);

// One "name: value" line each, headed by "file: NAME".
std::string font_info_text(const std::string& name, const FontInfo& info);

// What a Unicode glyph file holds, as its width table says.
struct UnicodeFontInfo {
  int64_t size = 0;
  int wide = 0;    // code points whose width byte is 2
  int narrow = 0;  // code points whose width byte is 1
  int hanzi = 0;   // of U+3400..U+4DBF and U+4E00..U+9FFF, those with a width
};

// The figures of a file of `size` bytes whose width table (the 65536 bytes
// after the header) is `widths`; a table cut short counts its missing bytes
// as 0. Width bytes other than 1 and 2 count as no glyph.
UnicodeFontInfo describe_unicode_widths(int64_t size, const std::string& widths);

// "file: NAME", then "kind: Unicode glyph file", its size, its glyphs wide
// and narrow, and the hanzi it has of 27584, one "name: value" line each.
std::string unicode_font_info_text(const std::string& name, const UnicodeFontInfo& info);

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_INFO_H_
