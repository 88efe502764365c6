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

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_INFO_H_
