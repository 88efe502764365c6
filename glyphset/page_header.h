// The header line of --header: a text on the left (the input's name unless
// another is given) and "n / N" on the right, n the page and N the pages of
// the document, set above the text area of every page.
//
//   baseline = top of the text area + 10          (kept on the page)
//   | left margin                        right limit |
//   | notes.txt                                1 / 3 |
//   +------------- text area of the page ------------+
//
// The header is set like the body, in a 10 x 10 character box whatever the
// text's size: a Chinese character is a 10-point glyph of the font in force
// when the page begins, any other character half as wide, in Courier.
// Lengths are points, origin at the bottom left corner of the page.
#ifndef GLYPHSET_PAGE_HEADER_H_
#define GLYPHSET_PAGE_HEADER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "glyphset/layout.h"
#include "glyphset/paper.h"
#include "platform/text_decoder.h"

namespace glyphset {

struct GlyphsetRun;

// The width and height of the header's character box, and how far its
// baseline stands above the top of the text area.
constexpr double kHeaderBox = 10;
constexpr double kHeaderRaise = 10;

// One character of the header text: a single byte 32..160 (trail unused), or
// a Chinese character, lead 0xA1 or more, with its trail (-1 when the text
// ended after the lead, as in the body).
struct HeaderChar {
  int lead = 0;
  int trail = 0;
  bool is_glyph() const { return lead >= 0xA1; }
};

// The header text as it is set, and what of it is drawn as □.
struct HeaderText {
  std::vector<HeaderChar> chars;
  std::vector<platform::Substitution> substitutions;
};

// Reads TEXT (a file name or the --header value) as the input is read: GB
// 2312 bytes as they are, any other encoding decoded into GB 2312, with □ for
// what GB 2312 lacks or the encoding does not allow. Control bytes (below 32)
// are left out, as the body leaves them out of its lines.
HeaderText read_header_text(std::string_view raw, platform::Encoding encoding);

// A piece of the page counter: n, the slash or N, set in Courier from x.
struct CounterPiece {
  double x = 0;
  std::string text;
};

// Where the header of one page goes.
struct HeaderPlacement {
  double baseline = 0;         // bottom of the character box
  double text_x = 0;           // where the text begins
  std::size_t text_chars = 0;  // how many of the text's characters are set
  double counter_x = 0;        // where the counter begins
  std::array<CounterPiece, 3> counter;
};

// The header of page `page` of `pages`, with the settings in force when the
// page begins on the paper of the run. The counter "n / N" ends at the
// right limit and the text begins at the left margin, both kept within the
// page's width; the text is cut short, between characters, where it would
// come nearer the counter than one character box. The baseline stands
// kHeaderRaise above top_limit, or lower or higher so that the box stays on
// the page.
//
// The slash stands a space and a half from either number: text extractors
// (pdftotext) take single characters one space apart for letter-spaced text
// and read "1/3"; the wider gaps keep the three pieces apart.
HeaderPlacement place_header(const std::vector<HeaderChar>& text, int64_t page, int64_t pages,
                             const LayoutSettings& settings, const PaperSize& paper);

// What the job knows of the header before the first page.
struct PageHeader {
  HeaderText text;
  int64_t pages = 0;  // the pages of the document, as the counting pass found them
};

// Sets the first `count` characters of a header text from x on the baseline,
// in the 10 x 10 box, which the document must be set to.
void draw_header_chars(GlyphsetRun& run, const std::vector<HeaderChar>& chars, std::size_t count,
                       double x, double baseline);

// Draws the header of the page just begun (run.header must be set): the text
// runs and glyphs in a 10 x 10 box, then the character box of the settings
// again when it differs. A page begins black, and so does the header. A page
// past the count gets none: it is the page left open at the page limit or at
// a format error, which no document shows.
void draw_page_header(GlyphsetRun& run);

}  // namespace glyphset

#endif  // GLYPHSET_PAGE_HEADER_H_
