// What a built font covers, as text: a few summary lines for the terminal
// and a full report (in UTF-8) that lists every blank character and every
// character a fallback source had to give.
//
// GB 2312 has 7445 characters: 6763 hanzi in the rows 0xB0..0xF7 and 682
// symbols (punctuation, letters, kana, box drawing) in the rows before.
#ifndef GLYPHFONT_COVERAGE_REPORT_H_
#define GLYPHFONT_COVERAGE_REPORT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "glyphfont/font_builder.h"
#include "glyphfont/unicode_builder.h"

namespace glyphfont {

struct SourceLabel {
  std::string name;         // as given on the command line, with "traditional forms of"
  std::string description;  // how it was read, e.g. "PCF, GB 2312, 16-pixel strike"
};

// "glyphfont: OUT: filled F of C GB 2312 characters (H of 6763 hanzi, S of
// 682 symbols)", followed by ", T of them in a traditional form" when some
// are, then one line per source with the records it filled.
std::string coverage_summary(const std::string& output, const std::vector<uint32_t>& code_points,
                             const ChainedFont& font, const std::vector<SourceLabel>& sources);

// The full report: the summary's figures, then the blank characters, then
// for each source after the first the characters it filled, each as its
// GB 2312 code in hexadecimal and the character itself.
std::string coverage_report(const std::string& output, const std::vector<uint32_t>& code_points,
                            const ChainedFont& font, const std::vector<SourceLabel>& sources);

// For a Unicode glyph file: "glyphfont: OUT: G glyphs of the Basic
// Multilingual Plane (W wide, N narrow), H of 27584 hanzi", with ", T of them
// in a traditional form" when some are, then one line per source with the
// glyphs it gave.
std::string unicode_coverage_summary(const std::string& output, const UnicodeChainedFont& font,
                                     const std::vector<SourceLabel>& sources);

// The full report of a Unicode glyph file: the summary's figures, each
// source with its count and its wide and narrow glyphs, the hanzi of
// U+3400..U+4DBF and U+4E00..U+9FFF left blank, then for each source after
// the first the characters it gave, each as its code point in hexadecimal
// and the character itself.
std::string unicode_coverage_report(const std::string& output, const UnicodeChainedFont& font,
                                    const std::vector<SourceLabel>& sources);

}  // namespace glyphfont

#endif  // GLYPHFONT_COVERAGE_REPORT_H_
