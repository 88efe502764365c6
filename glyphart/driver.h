// The run of glyphart: from the command line to the character art on standard
// output, and the failure reports on standard error.
//
// Output of a run: a line end, one block per flush of the line buffer, a line
// end. A line feed in the input ends a text line; a text line also breaks into
// a new block as soon as its cells reach the column limit.
#ifndef GLYPHART_DRIVER_H_
#define GLYPHART_DRIVER_H_

#include "fontfile/font_search.h"
#include "fontfile/fontfile.h"
#include "fontfile/unicode_font.h"
#include "glyphart/line_buffer.h"
#include "glyphart/options.h"
#include "platform/out_buffer.h"
#include "platform/text_input.h"

namespace glyphart {

// The state of one run, from the opening of the font file to the end.
struct ArtRun {
  // Half blocks are drawn from a buffer whose set pixels are anything but a
  // space, whatever the box character.
  explicit ArtRun(const ArtSettings& run_settings)
      : settings(run_settings), line(run_settings.half ? '#' : run_settings.box_char) {}

  ArtSettings settings;
  fontfile::FontFile font;
  fontfile::RowGap row_gap = 0;
  LineBuffer line;
  // The Unicode file beside the font (song16.uni beside song16.fon), opened
  // through `fonts` when the first character beyond GB 2312 comes.
  fontfile::FontOpener* fonts = nullptr;
  fontfile::FontFile unicode;
  bool unicode_tried = false;
  // With --dots: the face's 16-dot Unicode file, for what the larger lacks.
  fontfile::FontFile unicode16;
  bool unicode16_tried = false;
  // The characters that had no glyph, drawn as □.
  platform::SubstitutionTally without_glyph;
};

// Draws the whole input into out. With an encoding other than GB 2312 the
// input's character marks are drawn from the Unicode file: a wide glyph as a
// 16-column cell, a narrow one as an 8-column cell, a combining mark not at
// all; a character it lacks as □ in a 16-column cell.
//
// Draws the whole input into out: the opening line end, the blocks, and the
// closing line end. A byte from 0xA1 up takes the next byte as its trail,
// whatever it is (a line feed included; -1 at the end of the input). With a
// width, a cell that would make the rows wider than it begins a new block,
// unless it is the first of its block. Stops
// early, writing nothing more, when out has failed or the input could not be
// read (in.error()); the caller reports either.
void print_art(ArtRun& run, platform::TextInput& in, platform::OutBuffer& out);

// The whole program: usage text, checks, opening the files, the art. Returns
// the exit status of a normal run (0); every failure is reported in the error
// form and ends the process with status 1.
int run_glyphart(int argc, const char* const* argv);

}  // namespace glyphart

#endif  // GLYPHART_DRIVER_H_
