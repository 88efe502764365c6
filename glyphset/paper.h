// The paper a document is set for: its size in whole points (1/72 inch), and
// the reading of --paper=NAME, a name or WIDTHxHEIGHT with an optional unit.
#ifndef GLYPHSET_PAPER_H_
#define GLYPHSET_PAPER_H_

#include <optional>
#include <string_view>

#include "platform/long_option.h"

namespace glyphset {

struct PaperSize {
  int width = 612;  // US Letter unless --paper says otherwise
  int height = 792;
};

inline bool operator==(const PaperSize& a, const PaperSize& b) {
  return a.width == b.width && a.height == b.height;
}

// The largest side a PDF page may have (200 inches); the PostScript keeps to
// it as well, so that both documents of a command line have the same pages.
constexpr int kLargestPaperSide = 14400;

// The size that a --paper value names: "letter", "a4", "a5", "b5" (ISO) or
// "legal" in any case, or "WIDTHxHEIGHT" with the unit "pt" (the default),
// "mm", "cm" or "in" after the height, each side rounded to the nearest
// point and 1..kLargestPaperSide. Nothing for any other text.
std::optional<PaperSize> paper_size_named(std::string_view text);

// A length of a long option: a decimal number of digits with at most one
// point, then the unit "pt" (the default), "mm", "cm" or "in", in any case,
// in points. Nothing for any other text; a value past 10^9 units is held there.
std::optional<double> length_in_points(std::string_view text);

// Reads --paper=VALUE into *paper; a problem when the value is missing or
// names no size.
std::optional<platform::OptionProblem> read_paper_option(std::string_view arg,
                                                         const platform::LongOption& option,
                                                         PaperSize* paper);

// Where the page number starts, so that it stands in the middle of the
// page's width (300 on Letter, as without --paper).
inline double page_number_x(const PaperSize& paper) { return paper.width / 2.0 - 6; }

}  // namespace glyphset

#endif  // GLYPHSET_PAPER_H_
