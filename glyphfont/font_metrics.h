// The sane range of a font's metrics. A 16-pixel cell is filled from fonts
// of a few dozen pixels at most; a pixel size, ascent, descent or glyph box
// beyond kMaxMetric pixels is no real font but a damaged or hostile file,
// and the arithmetic that places its glyphs must never see it.
#ifndef GLYPHFONT_FONT_METRICS_H_
#define GLYPHFONT_FONT_METRICS_H_

#include <string>
#include <string_view>

namespace glyphfont {

constexpr long kMaxMetric = 4096;

// True when -kMaxMetric <= value <= kMaxMetric.
inline bool metric_in_range(long value) { return value >= -kMaxMetric && value <= kMaxMetric; }

// The first metric of a BDF text that is out of range, as "FONT_ASCENT
// 2147483647 is beyond 4096 pixels"; empty when there is none or the text is
// no BDF. Looked at before FreeType reads the text: its BDF driver makes a
// bitmap of every glyph box as it reads.
std::string bdf_metric_out_of_range(std::string_view text);

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_METRICS_H_
