#include "glyphset/page_marks.h"

#include <algorithm>

#include "glyphset/run.h"

namespace glyphset {
namespace {

// A space is a half box and a half wide: text extractors (pdftotext) take
// single characters one half box apart for letter-spaced text and would read
// "3 / 6" as "3/6"; the wider gap keeps the words apart, as in the counter
// of --header.
constexpr double kSpaceWidth = 1.5 * kHeaderBox / 2;

double width_of(const HeaderChar& c) {
  if (c.lead == ' ') return kSpaceWidth;
  return c.is_glyph() ? kHeaderBox : kHeaderBox / 2;
}

double width_of(const std::vector<HeaderChar>& text) {
  double w = 0;
  for (const HeaderChar& c : text) w += width_of(c);
  return w;
}

// How many characters of the text, set from x, end no further right than `end`.
std::size_t chars_before(const std::vector<HeaderChar>& text, double x, double end) {
  std::size_t n = 0;
  while (n < text.size() && x + width_of(text[n]) <= end) x += width_of(text[n++]);
  return n;
}

// v, or the nearer end of lo..hi; lo for a NaN, which a statement can make
// of a margin.
double keep_within(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return v;
}

// The first `count` characters of a text from x, each word a run of its own.
void draw_mark_text(GlyphsetRun& run, const std::vector<HeaderChar>& text, std::size_t count,
                    double x, double baseline) {
  std::size_t i = 0;
  while (i < count) {
    if (text[i].lead == ' ') {
      x += kSpaceWidth;
      ++i;
      continue;
    }
    std::vector<HeaderChar> word;
    for (; i < count && text[i].lead != ' '; ++i) word.push_back(text[i]);
    draw_header_chars(run, word, word.size(), x, baseline);
    x += width_of(word);
  }
}

}  // namespace

PageMarks page_marks_for(const Options& options, int64_t pages) {
  PageMarks marks;
  for (int i = 0; i < kMarkSlots; ++i) marks.texts[i] = options.page.marks[i].value_or("");
  if (options.header) {
    if (!options.page.marks[kHeaderLeft]) {
      marks.texts[kHeaderLeft] = literal_field_text(*options.header);
    }
    if (!options.page.marks[kHeaderRight]) marks.texts[kHeaderRight] = "{page} / {pages}";
  }
  marks.values.file = options.input_name;
  marks.values.title = options.title;
  marks.values.date = options.run_date;
  marks.values.mtime = options.input_mtime;
  marks.values.pages = pages;
  return marks;
}

MarkLine place_mark_line(const std::array<std::vector<HeaderChar>, 3>& texts, double left,
                         double right) {
  MarkLine line;
  const auto& [l, c, r] = texts;
  line.x[2] = std::max(left, right - width_of(r));
  line.chars[2] = chars_before(r, line.x[2], right);
  const double before_right = line.chars[2] > 0 ? line.x[2] - kHeaderBox : right;
  line.x[1] = std::max(left, (left + right) / 2 - width_of(c) / 2);
  line.chars[1] = chars_before(c, line.x[1], before_right);
  const double before_centre = line.chars[1] > 0 ? line.x[1] - kHeaderBox : before_right;
  line.x[0] = left;
  line.chars[0] = chars_before(l, line.x[0], before_centre);
  return line;
}

void draw_page_marks(GlyphsetRun& run) {
  const PageMarks& marks = *run.marks;
  if (run.pen.page_number > marks.values.pages) return;
  const LayoutSettings& s = run.settings;
  FieldValues values = marks.values;
  values.page = run.pen.page_number;
  const double width = run.paper.width;
  const double left = keep_within(s.left_margin, 0, width);
  const double right = keep_within(page_right_limit(s.right_limit, run.columns), 0, width);
  const double top = run.paper.height - kHeaderBox;
  const double baselines[2] = {keep_within(s.top_limit + kHeaderRaise, 0, top),
                               keep_within(s.bottom_limit - kHeaderRaise - kHeaderBox, 0, top)};
  const bool other_box = s.char_width != kHeaderBox || s.char_height != kHeaderBox;
  bool box_set = false;
  for (int side = 0; side < 2; ++side) {
    std::array<std::vector<HeaderChar>, 3> texts;
    bool any = false;
    for (int i = 0; i < 3; ++i) {
      const std::string& text = marks.texts[side * 3 + i];
      if (text.empty()) continue;
      texts[i] = read_header_text(expand_fields(text, values), run.options.encoding).chars;
      any = any || !texts[i].empty();
    }
    if (!any) continue;
    if (other_box && !box_set) run.doc.set_char_size(kHeaderBox, kHeaderBox);
    box_set = true;
    const MarkLine line = place_mark_line(texts, left, right);
    for (int i = 0; i < 3; ++i) {
      draw_mark_text(run, texts[i], line.chars[i], line.x[i], baselines[side]);
    }
  }
  if (other_box && box_set) run.doc.set_char_size(s.char_width, s.char_height);
}

}  // namespace glyphset
