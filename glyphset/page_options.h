// The page layout a command line asks for beyond the paper: the paper turned,
// the margins and character size a page starts with, columns, the pages to
// write, line numbers, and the texts above and below every page. Lengths are
// points; a command line without these options leaves every page as it was.
//
//   | L |  column 1  | gutter |  column 2  | R |      width = L + R + N columns
//                                                    + (N - 1) gutters
// Each column is laid out as a page of its own, as wide as L + column + R:
// every x that the layout and the statements use is one of the first column,
// and column k is drawn (k - 1) steps (column + gutter) further right.
#ifndef GLYPHSET_PAGE_OPTIONS_H_
#define GLYPHSET_PAGE_OPTIONS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glyphset/layout.h"
#include "glyphset/paper.h"
#include "platform/long_option.h"

namespace glyphset {

struct Margins {
  double top = 72;
  double right = 72;
  double bottom = 72;
  double left = 72;
};

// "T,R,B,L" or one length for all four, each as length_in_points reads it
// and at most kLargestPaperSide; nothing for any other text.
std::optional<Margins> read_margins(std::string_view text);

// The pages of --pages: numbers and ranges joined by commas, "3", "3-7",
// "9-" (9 to the end), "-5" (1 to 5); pages count from 1.
class PageList {
 public:
  // Nothing for a malformed list, a page 0, or a range whose end comes
  // before its start.
  static std::optional<PageList> read(std::string_view text);
  bool contains(int64_t page) const;
  // True when a page from 1 to `last` is listed.
  bool any_up_to(int64_t last) const;

 private:
  struct Range {
    int64_t first;
    int64_t last;
  };
  std::vector<Range> ranges_;
};

// Where the columns of a text area stand: column k (from 0) spans
// left + k * step .. left + k * step + width.
struct ColumnGeometry {
  int count = 1;
  double width = 0;
  double step = 0;
};

// The text area from `left` to `right` cut into `count` columns with
// `gutter` between two of them.
ColumnGeometry column_geometry(double left, double right, int count, double gutter);

// The width of the page that the statements measure from (MR): that of the
// paper, less the columns right of the first.
inline double statement_page_width(const PaperSize& paper, const ColumnGeometry& columns) {
  if (columns.count <= 1) return paper.width;
  return paper.width - (columns.count - 1) * columns.step;
}

// The right edge of the page's text area: the right limit of the last column.
inline double page_right_limit(double right_limit, const ColumnGeometry& columns) {
  if (columns.count <= 1) return right_limit;
  return right_limit + (columns.count - 1) * columns.step;
}

// The texts above and below a page, in this order.
enum MarkSlot {
  kHeaderLeft,
  kHeaderCenter,
  kHeaderRight,
  kFooterLeft,
  kFooterCenter,
  kFooterRight,
  kMarkSlots
};

struct PageOptions {
  bool landscape = false;          // --landscape
  std::optional<Margins> margins;  // --margins
  std::optional<double> size;      // --size: W and H a page starts with
  int columns = 1;                 // --columns
  double gutter = 36;              // --gutter
  std::optional<PageList> pages;   // --pages
  int line_numbers_every = 0;      // --line-numbers[=K]; 0: none
  // --header-left= ... --footer-right=, as given (fields not yet filled in).
  std::array<std::optional<std::string>, kMarkSlots> marks;
  // The options as given, for the report of a page that has no room.
  std::string margins_arg;
  std::string size_arg;
  std::string columns_arg;
  std::string gutter_arg;
  std::string pages_arg;

  bool any_marks() const;
};

// Reads one of the long options above into *page (the name without "--" and
// its value in `option`). False when the name is none of them; a problem
// in *problem when the value is wrong.
bool read_page_option(std::string_view arg, const platform::LongOption& option, PageOptions* page,
                      std::optional<platform::OptionProblem>* problem);

// The paper as the document asks for it: turned with --landscape.
PaperSize paper_for(const PaperSize& paper, const PageOptions& page);

// The columns of a page of this paper (a single one without --columns).
ColumnGeometry page_columns(const PaperSize& paper, const PageOptions& page);

// The settings every page starts with: the margins and the character box of
// --margins and --size, or one inch and 10 points (the line feed follows H,
// as after OZ); with columns the right limit is that of the first column.
LayoutSettings starting_settings(const PaperSize& paper, const PageOptions& page);

// A problem when the margins and columns leave no room for one character of
// the starting size: a column narrower than W, or a text area lower than two
// H (the first line's baseline stands H below the top, and a line must
// reach no lower than H above the bottom). The subject is the option that
// made the room too small.
std::optional<platform::OptionProblem> room_problem(const PaperSize& paper,
                                                    const PageOptions& page);

}  // namespace glyphset

#endif  // GLYPHSET_PAGE_OPTIONS_H_
