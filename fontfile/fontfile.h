// Bitmap font files of 16, 24 or 32 dots, shared by glyphset and glyphart.
//
// A font file is a plain run of glyph records in GB 2312 order: rows of 94
// glyphs (trail bytes 0xA1..0xFE) for the lead bytes 0xA1..0xF7, no header.
// A record is dots x dots pixels: 32 bytes for the 16-dot files (song16.fon),
// 72 for 24 dots (song24.fon), 128 for 32 dots (song32.fon). A full 16-dot
// file has 87 rows (261,696 bytes). A short file lacks `row_gap` rows
// directly in front of row 0xB0, the first row of hanzi.
//
// One 16-dot record (GlyphBitmap), 16 rows of two bytes, top row first:
//
//   byte 2r     byte 2r+1
//   7 6 5 4 3 2 1 0   7 6 5 4 3 2 1 0     bit
//   0 1 2 3 4 5 6 7   8 9 ...      15     column; a set bit is ink
//
// A record of 24 or 32 dots is laid out alike, with rows of 3 or 4 bytes.
#ifndef FONTFILE_FONTFILE_H_
#define FONTFILE_FONTFILE_H_

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fontfile {

constexpr int kGlyphBytes = 32;  // of a 16-dot record
constexpr int kMaxDots = 32;
constexpr int kMaxGlyphBytes = kMaxDots * kMaxDots / 8;  // 128
constexpr int kGlyphsPerRow = 94;
constexpr int kFullRows = 87;
constexpr int kFullGlyphs = kFullRows * kGlyphsPerRow;                 // 8178
constexpr int64_t kFullFileSize = int64_t{kFullGlyphs} * kGlyphBytes;  // 261,696

// The sides of the glyph files there are: 16, 24 and 32 dots.
constexpr bool is_glyph_dots(int dots) { return dots == 16 || dots == 24 || dots == 32; }

// Bytes of one record of that many dots.
constexpr int glyph_bytes(int dots) { return dots * dots / 8; }

// One glyph, `dots` rows of dots / 8 bytes; the bytes past glyph_bytes(dots)
// stay 0. Room for the largest record, so that a glyph of any size is one
// value without allocation.
struct GlyphBitmap {
  // Blank. Cleared in eight 16-byte stores: a plain `bytes{}` becomes a
  // `rep stos`, which costs a 16-dot glyph, read for every character of a
  // page, more than reading it.
  GlyphBitmap() {
    const uint8_t zero[16] = {};
#pragma GCC unroll 8
    for (int i = 0; i < kMaxGlyphBytes / 16; ++i) std::memcpy(bytes.data() + 16 * i, zero, 16);
  }

  std::array<uint8_t, kMaxGlyphBytes> bytes;
  int dots = 16;

  int byte_count() const { return glyph_bytes(dots); }
  int row_bytes() const { return dots / 8; }
};

// Number of a glyph record, counted from 0. The arithmetic is wider than the
// 16 bits of the old format, so very long font files do not wrap around.
using GlyphIndex = int32_t;

// Rows a font file lacks in front of row 0xB0: 0 for a full file, positive
// for a short one, negative for a longer one.
using RowGap = int64_t;

using FontSlot = uint16_t;
constexpr int kFontSlots = 5;

// GB 2312 codes and plain records. The plain record of a code is its place
// in a full file, before any row gap:
//
//   record = (lead - 0xA1) * 94 + (trail - 0xA1)    lead 0xA1..0xF7, trail 0xA1..0xFE
//   lead = 0xA1 + record / 94, trail = 0xA1 + record % 94      record 0..8177
//
// This arithmetic is written here alone; every other place asks these.
constexpr int kFirstCodeByte = 0xA1;

// The plain record of any lead and trail; outside 0..8177 for bytes outside
// the table (a trail of -1, the end of the input, included).
constexpr int plain_record(int lead, int trail) {
  return (lead - kFirstCodeByte) * kGlyphsPerRow + (trail - kFirstCodeByte);
}

struct GbCode {
  int lead = 0;
  int trail = 0;
};

// The code of a plain record 0..8177.
constexpr GbCode gb_code_of(int record) {
  return {kFirstCodeByte + record / kGlyphsPerRow, kFirstCodeByte + record % kGlyphsPerRow};
}

// 1410, lead 0xB0 trail 0xA1: the first hanzi, and the first record after the
// rows a short file may lack.
constexpr int kFirstHanziRecord = plain_record(0xB0, 0xA1);

// File names of the slots' 16-dot files: song, kai, fangsong, hei, fan.
extern const char* const font_names[kFontSlots];

// The file name of a slot's glyph file of that many dots: "song16.fon",
// "kai24.fon", "fan32.fon".
std::string font_name(FontSlot slot, int dots);

// The name of a 16-dot font file's sister of that many dots: "kai16.fon"
// and 24 give "kai24.fon". A name whose file part does not end in "16.fon"
// comes back as it is.
std::string sized_font_name(const std::string& name16, int dots);

// The row gap of a font file of the given length: 87 less its whole rows of
// 94 records of that many dots (3008 bytes at 16; a partial row at the end
// does not count).
RowGap row_gap_for(int64_t file_size, int dots = 16);

// The record of the character (lead, trail). Every pair gives an index: the
// lead is 0xA1..0xFF, the trail a byte or -1 when the input ended after the
// lead. Codes after the first code of row 0xB0 - row_gap move back by row_gap
// rows; the comparison is strict, so that first code keeps its own record.
// Inline: it runs twice for every character, once counting and once drawing.
inline GlyphIndex glyph_index_for(int lead, int trail, RowGap row_gap) {
  int64_t g = plain_record(lead, trail);
  if (kFirstHanziRecord - row_gap * kGlyphsPerRow < g) g -= row_gap * kGlyphsPerRow;
  // g only moves when row_gap is small (the test above fails for every large
  // negative gap), so it always fits.
  return static_cast<GlyphIndex>(g);
}

// True when the index has a place among the records of a full file.
inline bool is_full_file_index(GlyphIndex g) { return g >= 0 && g < kFullGlyphs; }

// open() refuses a name that is neither a regular file nor a link to one with
// this error code: a FIFO would block the run until some writer came, and a
// device or socket has no fixed length to take the row gap from. The system has
// no code of its own for that; this one comes from no open of a regular file,
// and open_error_text() describes it.
constexpr int kNotRegularFile = EMEDIUMTYPE;

// The description of a failure of open(): the system's text for its code, or
// "Not a regular file".
std::string open_error_text(int error_code);

// An open font file, read only. A font of ordinary size is read whole when it
// is opened; a larger one is read glyph by glyph with positioned reads. Either
// way a file that changes under the run can never fault it: a byte that is no
// longer there reads as 0x00, as any byte past the end does.
class FontFile {
 public:
  // Fonts up to this size (four full fonts) are held in memory; a larger one
  // keeps its descriptor open.
  static constexpr int64_t kHeldLimit = int64_t{1} << 20;

  FontFile() = default;
  ~FontFile();
  FontFile(FontFile&& other) noexcept;
  FontFile& operator=(FontFile&& other) noexcept;
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // Opens a file by name (a bare name is looked up in the current directory),
  // without waiting for anything. A directory is refused with EISDIR, any
  // other file that is not regular with kNotRegularFile. Returns false with
  // errno set, and then leaves the font open before untouched.
  bool open(const std::string& path);
  // A font held in memory, read exactly as a file of these bytes would be
  // (for tests and fuzzing, which must not depend on files).
  static FontFile from_bytes(std::vector<uint8_t> bytes);
  void close();
  bool is_open() const { return open_; }

  // Length in bytes when the file was opened.
  int64_t size() const { return size_; }

  // The side of the file's glyphs: 16 unless the opener said otherwise. The
  // name tells it (song24.fon); the bytes cannot.
  int dots() const { return dots_; }
  // Ignored unless is_glyph_dots(dots).
  void set_dots(int dots) {
    if (is_glyph_dots(dots)) dots_ = dots;
  }

  // Reads `count` bytes at `offset`; bytes that lie outside the file, or that
  // cannot be read, are 0x00.
  void read_bytes(int64_t offset, uint8_t* out, int count) const;

 private:
  bool open_ = false;
  int fd_ = -1;  // only while a font too large to hold is open
  int64_t size_ = 0;
  int dots_ = 16;
  std::vector<uint8_t> held_;  // the whole font, when it is held
};

// Record g of the font, font.dots() on a side, in file order. Bytes outside
// the file read as 0x00: a negative index, or a record that ends past the end
// of the file.
GlyphBitmap read_glyph_bitmap(const FontFile& font, GlyphIndex g);

}  // namespace fontfile

#endif  // FONTFILE_FONTFILE_H_
