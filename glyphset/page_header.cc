#include "glyphset/page_header.h"

#include <algorithm>
#include <string>

#include "glyphset/run.h"

namespace glyphset {
namespace {

// v, or the nearer end of lo..hi when it lies outside; lo for a NaN, which a
// statement's number can make of a margin.
double keep_within(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return v;
}

double width_of(const HeaderChar& c) { return c.is_glyph() ? kHeaderBox : kHeaderBox / 2; }

}  // namespace

HeaderText read_header_text(std::string_view raw, platform::Encoding encoding) {
  std::string kept;
  for (char c : raw) {
    if (static_cast<unsigned char>(c) >= 32) kept += c;
  }
  HeaderText text;
  std::string gb = kept;
  if (encoding != platform::Encoding::kGb2312) {
    // Without a decoder the input could not be read either: the run stops
    // before it gets here.
    platform::TextDecoder decoder(encoding);
    if (decoder.ready()) {
      gb.clear();
      std::vector<platform::PlacedSubstitution> placed;
      decoder.decode(kept.data(), kept.size(), true, gb, placed);
      for (const platform::PlacedSubstitution& p : placed) text.substitutions.push_back(p.what);
    }
  }
  const bool marked = encoding != platform::Encoding::kGb2312;
  for (std::size_t i = 0; i < gb.size(); ++i) {
    HeaderChar c;
    c.lead = static_cast<unsigned char>(gb[i]);
    if (marked && platform::is_char_mark(c.lead)) {
      // The header draws from the GB 2312 fonts alone: a character beyond
      // them shows as □ and is counted.
      auto at = [&gb](std::size_t k) {
        return k < gb.size() ? static_cast<unsigned char>(gb[k]) : 0;
      };
      const platform::MarkedChar m =
          platform::read_char_mark(c.lead, at(i + 1), at(i + 2), at(i + 3));
      i += 3;
      if (m.room == platform::CharRoom::kOver) continue;
      if (std::optional<fontfile::GbCode> gb = gb_code_in_full_column(m.code_point, m.room)) {
        c.lead = gb->lead;
        c.trail = gb->trail;
        text.chars.push_back(c);
        continue;
      }
      text.substitutions.push_back(platform::Substitution{m.code_point, 0, {}});
      c.lead = platform::kMissingLead;
      c.trail = platform::kMissingTrail;
      text.chars.push_back(c);
      continue;
    }
    if (c.is_glyph()) c.trail = i + 1 < gb.size() ? static_cast<unsigned char>(gb[++i]) : -1;
    text.chars.push_back(c);
  }
  return text;
}

HeaderPlacement place_header(const std::vector<HeaderChar>& text, int64_t page, int64_t pages,
                             const LayoutSettings& settings, const PaperSize& paper) {
  HeaderPlacement p;
  p.counter[0].text = std::to_string(page);
  p.counter[1].text = "/";
  p.counter[2].text = std::to_string(pages);
  const double half = kHeaderBox / 2;
  const double gap = 1.5 * half;
  const double counter_width =
      static_cast<double>(p.counter[0].text.size() + 1 + p.counter[2].text.size()) * half + 2 * gap;
  const double right = keep_within(settings.right_limit, 0, paper.width);
  p.counter_x = std::max(0.0, right - counter_width);
  p.counter[0].x = p.counter_x;
  p.counter[1].x = p.counter[0].x + static_cast<double>(p.counter[0].text.size()) * half + gap;
  p.counter[2].x = p.counter[1].x + half + gap;
  p.text_x = keep_within(settings.left_margin, 0, paper.width);
  // One box of room between the text and the counter, so they never read as one.
  const double text_end = p.counter_x - kHeaderBox;
  double x = p.text_x;
  while (p.text_chars < text.size() && x + width_of(text[p.text_chars]) <= text_end) {
    x += width_of(text[p.text_chars]);
    ++p.text_chars;
  }
  p.baseline = keep_within(settings.top_limit + kHeaderRaise, 0, paper.height - kHeaderBox);
  return p;
}

void draw_header_chars(GlyphsetRun& run, const std::vector<HeaderChar>& chars, std::size_t count,
                       double x, double baseline) {
  DocumentWriter& doc = run.doc;
  // Courier stands a fifth of the box above the baseline, as in the body.
  const double text_y = baseline + 0.2 * kHeaderBox;
  bool text_open = false;
  for (std::size_t i = 0; i < count; ++i) {
    const HeaderChar& c = chars[i];
    if (c.is_glyph()) {
      if (text_open) doc.close_text();
      text_open = false;
      GlyphRef glyph;
      glyph.slot = run.font.slot();
      glyph.index = fontfile::glyph_index_for(c.lead, c.trail, run.row_gap);
      glyph.lead = c.lead;
      glyph.trail = c.trail;
      // Drawn, never called: the reuse counters belong to the body alone.
      doc.draw_glyph(x, baseline, kHeaderBox, kHeaderBox, glyph,
                     fontfile::read_glyph_bitmap(run.font.file(), glyph.index));
    } else {
      if (!text_open) doc.open_text(x, text_y, kHeaderBox, kHeaderBox);
      text_open = true;
      doc.text_byte(c.lead);
    }
    x += width_of(c);
  }
  if (text_open) doc.close_text();
}

void draw_page_header(GlyphsetRun& run) {
  const PageHeader& header = *run.header;
  // A page past the count is begun only to be left open: it never shows.
  if (run.pen.page_number > header.pages) return;
  const LayoutSettings& s = run.settings;
  DocumentWriter& doc = run.doc;
  // The header spans the page's text area, whatever its columns.
  LayoutSettings area = s;
  area.right_limit = page_right_limit(s.right_limit, run.columns);
  const HeaderPlacement p =
      place_header(header.text.chars, run.pen.page_number, header.pages, area, run.paper);
  const bool other_box = s.char_width != kHeaderBox || s.char_height != kHeaderBox;
  if (other_box) doc.set_char_size(kHeaderBox, kHeaderBox);
  draw_header_chars(run, header.text.chars, p.text_chars, p.text_x, p.baseline);
  const double text_y = p.baseline + 0.2 * kHeaderBox;
  for (const CounterPiece& piece : p.counter) {
    doc.open_text(piece.x, text_y, kHeaderBox, kHeaderBox);
    for (char c : piece.text) doc.text_byte(static_cast<unsigned char>(c));
    doc.close_text();
  }
  if (other_box) doc.set_char_size(s.char_width, s.char_height);
}

}  // namespace glyphset
