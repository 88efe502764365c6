/*
 * Drives one typesetting pass: run_main_loop hands each byte to glyph placement, the format
 * statement reader or text placement and returns why it stopped; finish_document then closes what
 * the loop left open.
 */
#include "glyphset/main_loop.h"

#include "glyphset/document.h"
#include "glyphset/format_statement.h"
#include "glyphset/typesetter.h"

namespace glyphset {

LoopEnd run_main_loop(GlyphsetRun& run) {
  platform::TextInput& in = run.input;
  begin_page(run);
  for (;;) {
    int b = in.get();
    if (b == platform::TextInput::kEnd) return LoopEnd::kInputEnded;
    if (run.pen.page_number > run.options.last_page) return LoopEnd::kPageLimit;
    if (b >= 0xA1) {
      int trail = in.get();  // whatever it is, even a line feed or "<"
      place_glyph(run, b, trail);
    } else if (b == '<' && run.options.format_statements_on) {
      if (!read_format_statement(run, StatementMode::kRender)) return LoopEnd::kFormatError;
    } else {
      place_text_byte(run, b);
    }
    // Output failure is checked after each whole step, so a failing write ends the loop between
    // characters or statements, never part way through one.
    if (run.doc.failed()) return LoopEnd::kOutputError;
  }
}

void finish_document(GlyphsetRun& run, LoopEnd end) {
  if (end == LoopEnd::kInputEnded) end_page(run);
  close_run(run);
  write_trailer(run.doc);
}

std::string page_limit_note(int last_page) {
  return "Stopped after page " + std::to_string(last_page) +
         ", the last page (-e); the rest of the text is left out.\n";
}

}  // namespace glyphset
