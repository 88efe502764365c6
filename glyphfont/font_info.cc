/*
 * Describes a font file by counting its inked records and the GB 2312 characters whose record has
 * ink, and does the same for a Unicode glyph file from its width table; the two text functions
 * only format the filled structs. describe_font_file walks the file's data extents with SEEK_DATA
 * and SEEK_HOLE and reads each extent in blocks through read_at, counting with has_ink. It then
 * looks up each character's record through record_has_ink, one read per character, so records in
 * holes and records past the end count as blank.
 */
#include "glyphfont/font_info.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace glyphfont {
namespace {

constexpr int64_t kBlockRecords = 1 << 15;  // 1 MB a read

// A record is blank only when every one of its kGlyphBytes bytes is zero.
bool has_ink(const char* record) {
  return std::any_of(record, record + fontfile::kGlyphBytes, [](char b) { return b != 0; });
}

// Up to n bytes at `offset`; fewer only at the end of the file. -1 on error.
ssize_t read_at(int fd, char* buffer, size_t n, int64_t offset) {
  size_t done = 0;
  // pread may return fewer bytes than asked, so it is called again from where it stopped; EINTR
  // retries, and 0 (end of file) ends the loop with a short count.
  while (done < n) {
    ssize_t got = ::pread(fd, buffer + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

// Whether the record at `record` has ink, or -1 on a read error.
int record_has_ink(int fd, int64_t record, int64_t records) {
  // A record outside 0..records-1, as a row gap can give, counts as blank without any read.
  if (record < 0 || record >= records) return 0;
  // Zeroed so that a short read at the end of the file leaves the missing bytes blank.
  char bytes[fontfile::kGlyphBytes] = {};
  if (read_at(fd, bytes, sizeof bytes, record * fontfile::kGlyphBytes) < 0) return -1;
  return has_ink(bytes);
}

}  // namespace

int describe_font_file(int fd, int64_t size, const std::vector<uint32_t>& code_points,
                       FontInfo* info) {
  *info = FontInfo();
  info->size = size;
  // Only whole rows count: a file of 94 * 32 * 10 + 5 = 30085 bytes gives 10 rows.
  info->rows = size / (int64_t{fontfile::kGlyphsPerRow} * fontfile::kGlyphBytes);
  info->row_gap = fontfile::row_gap_for(size);
  info->records = size / fontfile::kGlyphBytes;

  // Inked records are counted over the parts of the file that hold data; a
  // file system that cannot tell holes says the whole file is data.
  std::vector<char> block(static_cast<size_t>(kBlockRecords * fontfile::kGlyphBytes));
  int64_t inked = 0;
  int64_t next_record = 0;  // records before it are counted
  // Each pass covers one data extent, from the first data at or after next_record up to the hole
  // that follows it.
  while (next_record < info->records) {
    off_t data = ::lseek(fd, static_cast<off_t>(next_record * fontfile::kGlyphBytes), SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
    // Any other failure takes the data to start at next_record itself, so the rest of the file is
    // read plainly.
    if (data < 0) data = static_cast<off_t>(next_record * fontfile::kGlyphBytes);
    // Rounded down to a whole record, and never moving back past records already counted.
    next_record = std::max<int64_t>(next_record, data / fontfile::kGlyphBytes);
    off_t hole = ::lseek(fd, data, SEEK_HOLE);
    if (hole < 0) hole = static_cast<off_t>(size);
    // Rounded up so a record that the hole cuts through is read whole: a hole at byte 100 gives
    // (100 + 31) / 32 = 4, records 0 to 3; capped at records so a trailing partial record is never
    // read.
    const int64_t end_record = std::min<int64_t>(
        info->records, (hole + fontfile::kGlyphBytes - 1) / fontfile::kGlyphBytes);
    while (next_record < end_record) {
      const int64_t count = std::min(kBlockRecords, end_record - next_record);
      ssize_t got = read_at(fd, block.data(), static_cast<size_t>(count * fontfile::kGlyphBytes),
                            next_record * fontfile::kGlyphBytes);
      // read_at left errno from the failed pread.
      if (got < 0) return errno;
      // Only the whole records actually read are looked at, so records a shrinking file no longer
      // holds stay uncounted, hence blank.
      for (int64_t r = 0; r < got / fontfile::kGlyphBytes; ++r) {
        inked += has_ink(block.data() + r * fontfile::kGlyphBytes);
      }
      // Advances by the full count even after a short read, so the loop always ends.
      next_record += count;
    }
    next_record = std::max(next_record, end_record);
  }
  // Everything not found inked is blank, including records in holes.
  info->blank_records = info->records - inked;

  for (size_t g = 0; g < code_points.size(); ++g) {
    // A zero code point marks a position that holds no character; it is neither counted nor looked
    // up.
    if (code_points[g] == 0) continue;
    ++info->characters;
    // The position in the table gives the GB code, and the row gap then moves it to the record
    // that glyphset would read.
    const fontfile::GbCode code = fontfile::gb_code_of(static_cast<int>(g));
    fontfile::GlyphIndex index = fontfile::glyph_index_for(code.lead, code.trail, info->row_gap);
    int ink = record_has_ink(fd, index, info->records);
    if (ink < 0) return errno;
    info->drawn_characters += ink;
  }
  return 0;
}

std::string font_info_text(const std::string& name, const FontInfo& info) {
  return "file: " + name + "\n" + "size: " + std::to_string(info.size) + " bytes\n" +
         "rows: " + std::to_string(info.rows) + "\n" + "row gap: " + std::to_string(info.row_gap) +
         "\n" + "records: " + std::to_string(info.records) + "\n" +
         "blank records: " + std::to_string(info.blank_records) + "\n" +
         "GB 2312 characters drawn: " + std::to_string(info.drawn_characters) + " of " +
         std::to_string(info.characters) + "\n";
}

UnicodeFontInfo describe_unicode_widths(int64_t size, const std::string& widths) {
  UnicodeFontInfo info;
  info.size = size;
  // Bytes beyond the end of a short table are never visited, which counts them as no glyph; the
  // table is read no further than 0x10000 bytes.
  for (size_t cp = 0; cp < widths.size() && cp < 0x10000; ++cp) {
    const char width = widths[cp];
    if (width != 1 && width != 2) continue;
    info.wide += width == 2;
    info.narrow += width == 1;
    // The two ranges hold 0x19C0 + 0x5200 = 6592 + 20992 = 27584 code points, the figure the text
    // prints.
    info.hanzi += (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF);
  }
  return info;
}

std::string unicode_font_info_text(const std::string& name, const UnicodeFontInfo& info) {
  return "file: " + name + "\nkind: Unicode glyph file\nsize: " + std::to_string(info.size) +
         " bytes\nglyphs: " + std::to_string(info.wide + info.narrow) + " (" +
         std::to_string(info.wide) + " wide, " + std::to_string(info.narrow) +
         " narrow)\nhanzi drawn: " + std::to_string(info.hanzi) + " of 27584\n";
}

}  // namespace glyphfont
