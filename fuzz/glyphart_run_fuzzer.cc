// A whole glyphart run in memory: the settings, the length of the font file
// and the input text all come from the fuzz data.
//
//   byte 0     the box character
//   bytes 1-2  the column limit (signed 16-bit; 0, which the program refuses, is skipped)
//   bytes 3-4  length of the font file, see font_length_from
//   the rest   the input text
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "glyphart/driver.h"

namespace {

// Columns the cells of the input take: 8 for a single-byte character, 16 for
// a lead byte and whatever follows it; line feeds take none. The input reads
// as a text stream: carriage returns vanish and byte 26 ends it.
long columns_drawn(const std::string& input) {
  long columns = 0;
  bool after_lead = false;
  for (unsigned char c : input) {
    if (c == 26) break;
    if (c == 13) continue;
    if (after_lead) {
      after_lead = false;
    } else if (c >= 0xA1) {
      after_lead = true;
      columns += 16;
    } else if (c != 10) {
      columns += 8;
    }
  }
  return columns;
}

// The art: a line end, blocks (a line end, then 16 rows of the same width when
// the block holds cells), a line end. Returns the columns of all blocks.
long check_art(const std::string& art, char box_char, int max_columns) {
  FUZZ_CHECK(art.size() >= 2 && art[0] == '\n' && art.back() == '\n');
  long columns = 0;
  std::size_t at = 1;
  const std::size_t last = art.size() - 1;  // the closing line end
  while (at < last) {
    FUZZ_CHECK(art[at] == '\n');  // every block begins with a line end
    ++at;
    if (at >= last || art[at] == '\n') continue;  // an empty block
    std::size_t width = art.find('\n', at) - at;
    for (int row = 0; row < glyphart::kBandRows; ++row) {
      FUZZ_CHECK(at + width < art.size() && art[at + width] == '\n');
      for (std::size_t k = at; k < at + width; ++k) FUZZ_CHECK(art[k] == ' ' || art[k] == box_char);
      at += width + 1;
    }
    long block = static_cast<long>(width) + 1;  // column 0 is never printed
    FUZZ_CHECK(block % 8 == 0);
    if (max_columns > 0) FUZZ_CHECK(block <= max_columns + 15);
    if (max_columns <= 8) FUZZ_CHECK(block == 8 || block == 16);  // one cell a block
    columns += block;
  }
  FUZZ_CHECK(at == last);
  return columns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FuzzData fuzz_data(data, size);
  glyphart::ArtSettings settings;
  settings.box_char = static_cast<char>(fuzz_data.take_byte());
  settings.max_columns = static_cast<int16_t>(fuzz_data.take_u16());
  int64_t font_length = fuzz::font_length_from(fuzz_data.take_u16());
  if (glyphart::settings_refused(settings)) return 0;
  const std::string input = fuzz_data.rest();

  std::string art;
  glyphart::ArtRun run(settings);
  run.font = fontfile::FontFile::from_bytes(fuzz::synthetic_font_bytes(font_length));
  run.row_gap = fontfile::row_gap_for(run.font.size());
  platform::TextInput in(input);
  platform::OutBuffer out(&art);
  glyphart::print_art(run, in, out);
  out.flush();
  FUZZ_CHECK(!out.failed() && in.error() == 0);

  // A line end as the box character makes the rows unreadable as lines.
  if (settings.box_char != '\n') {
    FUZZ_CHECK(check_art(art, settings.box_char, settings.max_columns) == columns_drawn(input));
  }
  return 0;
}
