// The pass that sets the text on pages: every input byte goes to the layout or,
// after a "<", to the statement reader, until the input ends or the page limit
// has been passed.
#ifndef GLYPHSET_MAIN_LOOP_H_
#define GLYPHSET_MAIN_LOOP_H_

#include <string>

#include "glyphset/run.h"

namespace glyphset {

enum class LoopEnd { kInputEnded, kPageLimit, kFormatError, kOutputError };

// Begins page 1 and handles the input byte by byte. The page limit is tested
// between whole steps (a character or a whole statement), after the end test.
LoopEnd run_main_loop(GlyphsetRun& run);

// Ends the document after a loop that was not stopped by an error: the last
// page is closed only when the input ended (a page begun past the limit is
// never printed), then any open run, then the trailer.
void finish_document(GlyphsetRun& run, LoopEnd end);

// The line that follows the progress text when the run stopped on the page
// limit, so that nobody takes the document for the whole text.
std::string page_limit_note(int last_page);

}  // namespace glyphset

#endif  // GLYPHSET_MAIN_LOOP_H_
