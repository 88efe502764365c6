// One source of the chain, opened from the bytes of its file. The kind of a
// source is told by its name: ".hex" or ".hex.gz" is a GNU Unifont .hex,
// ".fon" a font file of our own format, ".uni" a Unicode glyph file, and
// anything else goes to FreeType.
#ifndef GLYPHFONT_SOURCE_OPENER_H_
#define GLYPHFONT_SOURCE_OPENER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "glyphfont/command_line.h"
#include "glyphfont/glyph_source.h"
#include "glyphfont/traditional_forms.h"

namespace glyphfont {

struct OpenedSource {
  std::unique_ptr<GlyphSource> glyphs;  // null when the source is refused
  std::string description;              // how it is read, e.g. "Unifont .hex"
  std::string warning;                  // e.g. "skipped 3 malformed lines"; empty when none
  std::string error;                    // why it is refused, without the file's name
  // For an outline font: the baseline it found, in pixels from the cell's
  // top, so that a second rendering of it can stand on the same one.
  std::optional<int> outline_baseline;
};

// The source that `request` names, from `bytes`, the whole (inflated) file.
// `code_points` is the table of gb2312_code_points(); `forms` is needed only
// when the request asks for traditional forms. A source is refused when its
// bytes are no font of its kind, or when it draws no GB 2312 hanzi at all.
OpenedSource open_source(const SourceRequest& request, std::string bytes,
                         const std::vector<uint32_t>& code_points,
                         const std::shared_ptr<const TraditionalForms>& forms);

}  // namespace glyphfont

#endif  // GLYPHFONT_SOURCE_OPENER_H_
