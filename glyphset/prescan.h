// Glyph reuse: before the first page, one pass over the whole text counts the
// uses of each (font slot, glyph) pair and takes a reuse procedure for every
// pair whose count reaches the -c threshold, at the moment it reaches it. The
// prolog then defines them all, and the rendering pass calls them by name.
#ifndef GLYPHSET_PRESCAN_H_
#define GLYPHSET_PRESCAN_H_

#include <vector>

#include "fontfile/fontfile.h"
#include "glyphset/run.h"

namespace glyphset {

enum class PrescanResult { kDone, kInputError };

// One reuse procedure, with the bitmap read when its pair reached the threshold.
struct GlyphDefinition {
  fontfile::FontSlot slot;
  fontfile::GlyphIndex index;
  fontfile::GlyphBitmap bitmap;
};

// Reads the input to its end, appending the definitions in the order their
// pairs reach the threshold (at most one per pair: 5 x 8178, under 2 MB), then
// puts the input back at its first byte and the song font back in use. Only
// font statements act while it reads, and no statement stops it. A glyph index
// outside 0..8177 has no counter and is not counted.
PrescanResult prescan_reuse(GlyphsetRun& run, std::vector<GlyphDefinition>* definitions);

}  // namespace glyphset

#endif  // GLYPHSET_PRESCAN_H_
