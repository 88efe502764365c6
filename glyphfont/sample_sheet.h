// The specimen text: every character of GB 2312 in code order, as GB 2312
// bytes for glyphset, so that a font can be looked at whole.
//
// Each row of the code table that holds characters becomes two lines of 47
// cells, each line headed by the code of its first cell ("B0A1 "); a code
// without a character shows as an ideographic space, so the columns of all
// rows line up. A format statement in front sets narrow margins and a
// character size at which a line fits across a Letter page.
#ifndef GLYPHFONT_SAMPLE_SHEET_H_
#define GLYPHFONT_SAMPLE_SHEET_H_

#include <cstdint>
#include <string>
#include <vector>

namespace glyphfont {

// `code_points` is the table of gb2312_code_points().
std::string specimen_text(const std::vector<uint32_t>& code_points);

}  // namespace glyphfont

#endif  // GLYPHFONT_SAMPLE_SHEET_H_
