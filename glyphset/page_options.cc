/*
 * Parses the page-layout long options into PageOptions and turns them into the geometry that every
 * page starts with. read_page_option picks a branch by the option's name, stores each accepted
 * value together with the argument as given, and keeps only the first problem it meets.
 * read_margins and PageList::read split their text on commas and refuse the whole text if any item
 * is bad. starting_settings lays --margins, --columns and --size over settings_for the paper, and
 * room_problem calls it to check that one character still fits, blaming the option that used up
 * the room.
 */
#include "glyphset/page_options.h"

#include <algorithm>

#include "glyphset/header_fields.h"

namespace glyphset {
namespace {

// Upper bounds handed to read_whole_number_option for --columns and --line-numbers; the lower
// bound of both is 1.
constexpr int kMostColumns = 8;
constexpr int kMostLineNumberStep = 1000000;
// Far beyond any page; page numbers past it stand for "to the end".
constexpr int64_t kLastPage = INT64_MAX;

// Kept in MarkSlot order, so a name's position here is the slot that read_page_option stores its
// text in.
const char* const kMarkNames[kMarkSlots] = {"header-left", "header-center", "header-right",
                                            "footer-left", "footer-center", "footer-right"};

// Digits alone, 1 or more; held at 10^15 so that nothing overflows.
std::optional<int64_t> read_page_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Clamping at every step keeps n * 10 + 9 far below INT64_MAX, so a 20-digit page reads as
    // 10^15 instead of overflowing, as the table case "99999999999999999999-" expects.
    n = std::min<int64_t>(n * 10 + (c - '0'), 1000000000000000);
  }
  // Pages count from 1, so "0" and "000" are both refused.
  if (n == 0) return std::nullopt;
  return n;
}

std::optional<double> read_bounded_length(std::string_view text) {
  std::optional<double> length = length_in_points(text);
  // length_in_points already refuses signs and unknown units; this adds the upper bound, so
  // "14401" is refused while "200in" (14400 points) passes in the test table.
  if (!length || *length > kLargestPaperSide) return std::nullopt;
  return length;
}

platform::OptionProblem problem(std::string_view arg, std::string description) {
  return platform::OptionProblem{std::string(arg), std::move(description)};
}

// Shared tail of the problem descriptions for every option that takes a length.
constexpr char kLengths[] = "a length in points or with a unit (pt, mm, cm, in)";

}  // namespace

std::optional<Margins> read_margins(std::string_view text) {
  std::vector<double> lengths;
  // Each comma-separated piece must read as a length; an empty piece, as in "1,,3,4", fails and
  // refuses the whole text.
  for (;;) {
    const std::size_t comma = text.find(',');
    std::optional<double> length = read_bounded_length(text.substr(0, comma));
    if (!length) return std::nullopt;
    lengths.push_back(*length);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // One length fills all four sides; any count but 1 or 4 is refused, so "1,2" and "1,2,3,4,5"
  // fail.
  if (lengths.size() == 1) return Margins{lengths[0], lengths[0], lengths[0], lengths[0]};
  if (lengths.size() != 4) return std::nullopt;
  // Taken in the order top, right, bottom, left: "10,20,30,40" gives a left margin of 40.
  return Margins{lengths[0], lengths[1], lengths[2], lengths[3]};
}

std::optional<PageList> PageList::read(std::string_view text) {
  PageList list;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // Only the first dash splits; a second one stays in `to`, where read_page_number refuses it,
    // so "1-2-3" fails.
    const std::size_t dash = item.find('-');
    Range range{};
    if (dash == std::string_view::npos) {
      std::optional<int64_t> page = read_page_number(item);
      if (!page) return std::nullopt;
      range = Range{*page, *page};
    } else {
      const std::string_view from = item.substr(0, dash);
      const std::string_view to = item.substr(dash + 1);
      if (from.empty() && to.empty()) return std::nullopt;
      // An open start means page 1 and an open end kLastPage, so "-5" is 1..5 and "9-" runs to the
      // end; a bare "-" was refused just above.
      std::optional<int64_t> first = from.empty() ? 1 : read_page_number(from);
      std::optional<int64_t> last = to.empty() ? kLastPage : read_page_number(to);
      // A range whose end comes before its start, such as "7-3", refuses the whole list.
      if (!first || !last || *last < *first) return std::nullopt;
      range = Range{*first, *last};
    }
    list.ranges_.push_back(range);
    // A leading or trailing comma leaves an empty item, which read_page_number refuses, so "1,"
    // and ",1" fail.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return list;
}

// A plain scan in the order given, so ranges may overlap or come unsorted, as in "7-9,2".
bool PageList::contains(int64_t page) const {
  for (const Range& r : ranges_) {
    if (page >= r.first && page <= r.last) return true;
  }
  return false;
}

// Only a range's first page matters: since first >= 1 and last >= first, a range starting at or
// before `last` holds page `first` itself. "4-6" passes for 4 but not for 3.
bool PageList::any_up_to(int64_t last) const {
  for (const Range& r : ranges_) {
    if (r.first <= last) return true;
  }
  return false;
}

ColumnGeometry column_geometry(double left, double right, int count, double gutter) {
  ColumnGeometry g;
  g.count = count;
  // Example: left 72, right 540, two columns, gutter 36 give width (468 - 36) / 2 = 216 and step
  // 252, so the second column ends at 72 + 252 + 216 = 540.
  g.width = (right - left - (count - 1) * gutter) / count;
  g.step = g.width + gutter;
  return g;
}

bool PageOptions::any_marks() const {
  return std::any_of(marks.begin(), marks.end(), [](const auto& m) { return m.has_value(); });
}

bool read_page_option(std::string_view arg, const platform::LongOption& option, PageOptions* page,
                      std::optional<platform::OptionProblem>* found) {
  const std::string_view name = option.name;
  // An absent value reads as empty here, but each branch still tests option.value, so a bare
  // "--margins" gets the option's own message.
  const std::string_view value = option.value.value_or("");
  std::optional<platform::OptionProblem> p;
  if (name == "landscape") {
    p = platform::refuse_value(arg, option);
    // refuse_value yields a problem when a value is given, as with "--landscape=yes", and the
    // paper then stays unturned.
    if (!p) page->landscape = true;
  } else if (name == "margins") {
    std::optional<Margins> margins = read_margins(value);
    if (!option.value || !margins) {
      p = problem(arg, std::string("give the margins top,right,bottom,left or one for all four, "
                                   "each ") +
                           kLengths + ", as in --margins=2cm or --margins=72,54,72,54");
    } else {
      page->margins = margins;
      // The argument is kept so that room_problem can name it as the subject.
      page->margins_arg = std::string(arg);
    }
  } else if (name == "size") {
    std::optional<double> size = read_bounded_length(value);
    // Zero reads as a length but is refused here; the upper bound comes from read_bounded_length.
    if (!option.value || !size || !(*size > 0)) {
      p = problem(arg, std::string("give the size of a character, ") + kLengths +
                           " above 0, as in --size=12");
    } else {
      page->size = size;
      page->size_arg = std::string(arg);
    }
  } else if (name == "columns") {
    p = platform::read_whole_number_option(arg, option, 1, kMostColumns, "the number of columns",
                                           "--columns=2", &page->columns);
    // Only a value read without problem is recorded for room_problem to blame.
    if (!p) page->columns_arg = std::string(arg);
  } else if (name == "gutter") {
    std::optional<double> gutter = read_bounded_length(value);
    if (!option.value || !gutter) {
      p = problem(arg, std::string("give the room between two columns, ") + kLengths +
                           ", as in --gutter=1cm");
    } else {
      page->gutter = *gutter;
      page->gutter_arg = std::string(arg);
    }
  } else if (name == "pages") {
    std::optional<PageList> list = PageList::read(value);
    if (!option.value || !list) {
      p = problem(arg,
                  "give the pages to write, numbers from 1 and ranges joined by commas, as in "
                  "--pages=3-7 or --pages=1,4,9- (a range may not end before it starts)");
    } else {
      page->pages = std::move(list);
      page->pages_arg = std::string(arg);
    }
  } else if (name == "line-numbers") {
    // A bare --line-numbers numbers every line; a value must be 1 to kMostLineNumberStep, so 0 and
    // -5 are refused.
    if (!option.value) {
      page->line_numbers_every = 1;
    } else {
      p = platform::read_whole_number_option(arg, option, 1, kMostLineNumberStep,
                                             "the step of the line numbers", "--line-numbers=5",
                                             &page->line_numbers_every);
    }
  } else {
    // Any other name is looked for among the six mark names; a name that is none of them returns
    // false and leaves *found untouched, so the caller can try other options.
    const auto* slot = std::find(std::begin(kMarkNames), std::end(kMarkNames), name);
    if (slot == std::end(kMarkNames)) return false;
    if (!option.value) {
      p = problem(arg, "give the text, as in --" + std::string(name) + "={file} or --" +
                           std::string(name) + "=\"{page} / {pages}\"");
    } else if (std::optional<std::string> wrong = field_problem(*option.value)) {
      p = problem(arg, *wrong +
                           "; the fields are {file} {base} {title} {page} {pages} {date} {mtime}, "
                           "and {{ stands for {");
    } else {
      // The text is stored with its fields unfilled; they are filled for each page later.
      page->marks[static_cast<std::size_t>(slot - std::begin(kMarkNames))] =
          std::string(*option.value);
    }
  }
  // Only the first problem is kept: with "--columns=9 --size=0" the columns' problem is the one
  // reported, while later good options are still stored.
  if (p && !*found) *found = std::move(p);
  return true;
}

PaperSize paper_for(const PaperSize& paper, const PageOptions& page) {
  // Turning swaps the sides, so letter becomes 792 x 612.
  return page.landscape ? PaperSize{paper.height, paper.width} : paper;
}

ColumnGeometry page_columns(const PaperSize& paper, const PageOptions& page) {
  // Without --margins, the default Margins of 72 points on each side give the columns' span.
  const Margins m = page.margins.value_or(Margins());
  return column_geometry(m.left, paper.width - m.right, page.columns, page.gutter);
}

LayoutSettings starting_settings(const PaperSize& paper, const PageOptions& page) {
  LayoutSettings s = settings_for(paper);
  // The y limits count up from the paper's bottom edge, so the top limit is the height less the
  // top margin: 792 - 10 = 782 for "10,20,30,40".
  if (page.margins) {
    s.left_margin = page.margins->left;
    s.right_limit = paper.width - page.margins->right;
    s.top_limit = paper.height - page.margins->top;
    s.bottom_limit = page.margins->bottom;
  }
  // With columns the layout sees only the first one: letter with two columns has its right limit
  // at 72 + 216 = 288.
  if (page.columns > 1) s.right_limit = s.left_margin + page_columns(paper, page).width;
  if (page.size) {
    // --size sets both the width and the height of the character box.
    s.char_width = *page.size;
    s.char_height = *page.size;
  }
  return s;
}

std::optional<platform::OptionProblem> room_problem(const PaperSize& paper,
                                                    const PageOptions& page) {
  const LayoutSettings s = starting_settings(paper, page);
  // Across, one character box must fit; down, two must fit, for the reasons the header gives.
  const bool wide = s.right_limit - s.left_margin >= s.char_width;
  const bool high = s.top_limit - s.bottom_limit >= 2 * s.char_height;
  if (wide && high) return std::nullopt;
  // The option that took the room: columns before margins, margins before the size.
  std::string subject = page.size_arg;
  if (!page.margins_arg.empty()) subject = page.margins_arg;
  // Columns are blamed only for too little width, since they never change the height; the gutter
  // is named when it was given, as in "--columns=2 --gutter=8in".
  if (!wide && page.columns > 1) {
    subject = !page.gutter_arg.empty() ? page.gutter_arg : page.columns_arg;
  }
  // Paper too small for the margins of one inch is no matter of these options.
  if (subject.empty()) return std::nullopt;
  // When the width holds, the height is what failed, and the description says which one it was.
  return platform::OptionProblem{
      subject, std::string("leaves no room for one character on the page (") +
                   (wide ? "the text area is too low" : "a column is too narrow") + ")"};
}

}  // namespace glyphset
