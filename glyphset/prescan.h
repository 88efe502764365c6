// Glyph reuse: before the first page, one pass over the whole text counts the
// uses of each (font slot, glyph) pair and takes a reuse procedure for every
// pair whose count reaches the -c threshold, at the moment it reaches it. The
// prolog defines them all, and the rendering pass calls them by name.
#ifndef GLYPHSET_PRESCAN_H_
#define GLYPHSET_PRESCAN_H_

#include "glyphset/run.h"

namespace glyphset {

enum class PrescanResult { kDone, kInputError };

// Reads the input to its end, handing each definition to the writer
// (define_glyph), then puts the input back at its first byte and the song
// font back in force. Only font statements act while it reads, and no
// statement stops it. A glyph index
// outside 0..8177 has no counter and is not counted.
PrescanResult prescan_reuse(GlyphsetRun& run);

}  // namespace glyphset

#endif  // GLYPHSET_PRESCAN_H_
