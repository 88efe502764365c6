// The files glyphfont touches: the .hex source, read whole, and the font it
// writes, which appears complete or not at all.
#ifndef GLYPHFONT_FONT_IO_H_
#define GLYPHFONT_FONT_IO_H_

#include <string>

namespace glyphfont {

// Reads a whole file into `text`, inflating it when it is gzip-compressed (a
// plain file reads as it is). Returns false and a description of the failure
// in `error` when the file cannot be opened or read, or its compressed data
// is damaged.
bool read_source(const std::string& path, std::string* text, std::string* error);

// Writes `bytes` to a temporary file beside `path` and renames it to `path`,
// so a reader sees either the old file or the whole new one. On failure the
// temporary file is removed, `path` is untouched, and false comes back with
// errno set.
bool write_file_atomically(const std::string& path, const std::string& bytes);

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_IO_H_
