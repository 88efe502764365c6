// Glyph reuse: before the first page, one pass over the whole text counts the
// uses of each (font slot, glyph) pair and defines a reuse procedure for every
// pair whose count reaches the -c threshold, at the moment it reaches it. The
// rendering pass then calls those procedures by name.
#ifndef GLYPHSET_PRESCAN_H_
#define GLYPHSET_PRESCAN_H_

#include "glyphset/run.h"

namespace glyphset {

enum class PrescanResult { kDone, kFormatError, kInputError };

// Reads the input to its end, writing glyph definitions to the document, then
// puts the input back at its first byte and the song font back in use. Only
// font statements act while it reads. A glyph index outside 0..8177 has no
// counter and is not counted.
PrescanResult prescan_reuse(GlyphsetRun& run);

}  // namespace glyphset

#endif  // GLYPHSET_PRESCAN_H_
