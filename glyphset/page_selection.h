// --pages: a writer between the layout and the document that lets only the
// listed pages through. The layout sets every page as it would for the whole
// document, so a page keeps its number, its "n / N" and its place in the
// text; the pages left out leave no trace but their glyphs' definitions in
// the prolog.
#ifndef GLYPHSET_PAGE_SELECTION_H_
#define GLYPHSET_PAGE_SELECTION_H_

#include <cstdint>

#include "glyphset/document_writer.h"
#include "glyphset/page_options.h"

namespace glyphset {

class PageSelection : public DocumentWriter {
 public:
  PageSelection(DocumentWriter& out, const PageList& pages) : out_(out), pages_(pages) {}

  // How many pages were let through (begun).
  int64_t pages_passed() const { return passed_; }

  void begin_document() override { out_.begin_document(); }
  void define_glyph(const GlyphRef& glyph, const fontfile::GlyphBitmap& bitmap) override {
    out_.define_glyph(glyph, bitmap);
  }
  void end_prolog() override { out_.end_prolog(); }
  void begin_page(int64_t page_number, double width, double height) override;
  void set_char_size(double width, double height) override {
    if (on_) out_.set_char_size(width, height);
  }
  void set_gray(double gray) override {
    if (on_) out_.set_gray(gray);
  }
  void open_text(double x, double y, double width, double height) override {
    if (on_) out_.open_text(x, y, width, height);
  }
  void open_turned_text(double x, double y, double along, double across) override {
    if (on_) out_.open_turned_text(x, y, along, across);
  }
  void text_byte(int byte) override {
    if (on_) out_.text_byte(byte);
  }
  void close_text() override {
    if (on_) out_.close_text();
  }
  void draw_glyph(double x, double y, double width, double height, const GlyphRef& glyph,
                  const fontfile::GlyphBitmap& bitmap) override {
    if (on_) out_.draw_glyph(x, y, width, height, glyph, bitmap);
  }
  void call_glyph(double x, double y, double width, double height, const GlyphRef& glyph) override {
    if (on_) out_.call_glyph(x, y, width, height, glyph);
  }
  // A glyph of a page left out was never drawn, so the writer does not hold it.
  bool keeps_glyph(const GlyphRef& glyph) const override { return out_.keeps_glyph(glyph); }
  void page_number_mark(int page_number) override {
    if (on_) out_.page_number_mark(page_number);
  }
  void end_page() override;
  void end_document(DocumentEnd how) override { out_.end_document(how); }
  bool output_failed() const override { return out_.output_failed(); }

 private:
  DocumentWriter& out_;
  const PageList& pages_;
  bool on_ = false;  // the page being set is one of the list
  int64_t passed_ = 0;
};

}  // namespace glyphset

#endif  // GLYPHSET_PAGE_SELECTION_H_
