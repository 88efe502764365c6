// The events of a typeset document, as the layout produces them, and the
// interface of the writers that record them (PostScript today, PDF beside it).
//
// The layout decides every position and every break; a writer only records.
// Positions are points (1/72 inch), origin at the bottom left corner of the
// page, y growing upwards. A glyph fills the box from (x, y) to
// (x + width, y + height); a Courier text run starts at (x, y), y being the
// text's baseline (the layout has already lifted it above the pen).
//
// Order of events in a document:
//   begin_document, define_glyph*, end_prolog,
//   { begin_page, (set_char_size | set_gray |
//                  (open_text | open_turned_text) text_byte* close_text |
//                  draw_glyph | call_glyph)*, [page_number_mark], end_page }*,
//   end_document
// A run that stops on the page limit leaves its last page begun and not ended;
// a run stopped by a format error may stop anywhere after begin_document. A run
// stopped by an input that cannot be read, or by an output that failed, gets
// no end_document: the writer is dropped as it stands.
#ifndef GLYPHSET_DOCUMENT_WRITER_H_
#define GLYPHSET_DOCUMENT_WRITER_H_

#include <cstdint>

#include "fontfile/fontfile.h"

namespace glyphset {

// One glyph as the layout hands it on. A character of GB 2312: the font it
// is drawn from, its record in that font, and the GB 2312 code it was read as
// (trail is -1 when the input ended right after the lead byte); the record
// may lie outside 0..8177 for odd codes, its bitmap is then what the font
// read gives. A character beyond GB 2312 (or one set half-width): its code
// point, and the slot of the face whose Unicode file draws it; index, lead
// and trail are then 0.
struct GlyphRef {
  fontfile::FontSlot slot = 0;
  fontfile::GlyphIndex index = 0;
  int lead = 0;
  int trail = 0;
  uint32_t code_point = 0;  // 0 for a GB 2312 record
  // A GB 2312 record read from a character that shares its code (U+2014 for
  // the code of U+2015), or a glyph of vertical setting that stands for
  // another (a vertical form, a glyph turned): the character the text has; 0
  // for any other glyph.
  uint32_t text_code_point = 0;

  bool from_unicode_file() const { return code_point != 0; }
};

// How a run ended, for the writer's last event.
enum class DocumentEnd {
  kEndOfInput,   // every page closed, the document complete
  kPageLimit,    // the page begun last was left open and is not wanted
  kFormatError,  // the run stopped inside a page on a bad statement
};

class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;

  virtual void begin_document() = 0;
  // A glyph that later pages call by name; only between begin_document and
  // end_prolog, at most once per (slot, index) pair with index 0..8177.
  virtual void define_glyph(const GlyphRef& glyph, const fontfile::GlyphBitmap& bitmap) = 0;
  virtual void end_prolog() = 0;

  // page_number counts the pages begun, this one included; width and height
  // are the character box in force when the page begins.
  virtual void begin_page(int64_t page_number, double width, double height) = 0;
  // The character box changed in the middle of a page.
  virtual void set_char_size(double width, double height) = 0;
  // A gray level from 0 (black) to 1 (white); every page starts black.
  virtual void set_gray(double gray) = 0;

  // A Courier text run at (x, y) in the character box width x height; the
  // bytes that follow are 32..160, each advancing by the font's own width.
  virtual void open_text(double x, double y, double width, double height) = 0;
  virtual void text_byte(int byte) = 0;
  virtual void close_text() = 0;
  // A Courier run whose line runs down the page from (x, y), its baseline on
  // the left and the tops of its letters to the right: the run of open_text
  // turned 90 degrees clockwise about its start. `along` and `across` are the
  // character box along the line and across it, the width and height of
  // open_text. Closed by close_text. A writer that cannot turn text sets the
  // run upright.
  virtual void open_turned_text(double x, double y, double along, double across) {
    open_text(x, y, along, across);
  }

  // A glyph drawn from its bitmap.
  virtual void draw_glyph(double x, double y, double width, double height, const GlyphRef& glyph,
                          const fontfile::GlyphBitmap& bitmap) = 0;
  // A glyph given earlier to define_glyph, or one for which keeps_glyph is true.
  virtual void call_glyph(double x, double y, double width, double height,
                          const GlyphRef& glyph) = 0;
  // True when the writer holds the glyph's bitmap from an earlier draw_glyph,
  // so that the layout may place it with call_glyph and spare the font read.
  virtual bool keeps_glyph(const GlyphRef& /*glyph*/) const { return false; }

  // The page's number, shown at the foot of the page; just before end_page.
  virtual void page_number_mark(int page_number) = 0;
  virtual void end_page() = 0;

  // The last event: everything written goes out to the output before it
  // returns, so that output_failed() then tells whether all of it got there.
  virtual void end_document(DocumentEnd how) = 0;

  // True once the document's output could not be written: the job then stops
  // reading, since nothing more can reach the document.
  virtual bool output_failed() const = 0;
};

}  // namespace glyphset

#endif  // GLYPHSET_DOCUMENT_WRITER_H_
