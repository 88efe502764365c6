// The PostScript document: every line glyphset writes is spelled here, and
// nowhere else. Numbers go out in the "%g" form of platform/number_text.h.
//
// A document is the prolog (procedures b e m s p f d i and the Courier font F1,
// then any reuse procedures c<slot><index>), pages framed by "b ... e", and the
// trailer "end" with the end-of-job byte 4:
//
//   end_prolog       the prolog up to "/F1 /Courier findfont def", then every
//                    definition, then %%EndProlog. GBdict has room for 800
//                    entries, or for the definitions and the 16 procedures
//                    and names of the prolog when they need more (a level-1
//                    printer never grows it).
//   define_glyph     /c01410 {d{<64 hex digits>}i} def
//   begin_page       b /W 10 def /H 10 def f
//   set_char_size    /W 20 def /H 20 def f
//   set_gray         0.5 setgray
//   open_text        72 712 m (      then the bytes, escaped, then ") s"
//   open_turned_text gsave 530 720 translate -90 rotate F1 [0.837 10 mul 0 0
//                    1.42 10 mul 0 0] makefont setfont 0 0 m (   the bytes,
//                    then ") s grestore"; with --vertical 530 720 t ( ... ) r
//   draw_glyph       82 710 d{<64 hex digits>}i
//   call_glyph       92 710 c01410
//   page_number_mark p (1) s         on the line of the "e" that follows
//   end_page         e
//   end_document     end and byte 4, unless a format error stopped the run
//
// With --dsc the header says %!PS-Adobe-3.0 and %%Pages: (atend), the prolog
// closes GBdict again and a setup opens it, every page is preceded by
// "%%Page: n n", and the trailer ("%%Trailer", "end", "%%Pages: n", "%%EOF")
// ends every document, a stopped one too.
#ifndef GLYPHSET_POSTSCRIPT_WRITER_H_
#define GLYPHSET_POSTSCRIPT_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fontfile/fontfile.h"
#include "glyphset/document_writer.h"
#include "glyphset/paper.h"
#include "platform/out_buffer.h"

namespace glyphset {

// How the document is framed beyond its pages.
struct PostScriptForm {
  // The paper asked for (--paper): its size goes into the bounding box and a
  // page-size request. Without it, the bounding box is US Letter and there
  // is no request.
  std::optional<PaperSize> paper;
  // --dots: glyphs of 24 or 32 dots get a procedure of their own in the
  // prolog, d24 or d32 beside d; glyphs of 16 dots are drawn by d as ever.
  int dots = 16;
  // --dsc: the Document Structuring Conventions, so that page tools
  // (psselect, psnup) find the prolog, the setup, every page and the
  // trailer. Each page is then held back until it ends: a page that never
  // ends (the page limit, a bad statement) leaves no trace, and the trailer
  // counts only pages that print.
  bool dsc = false;
  // --vertical: the prolog also defines t, which opens a Courier run turned
  // for the box W across and H along it (x y t), and r, which shows it and
  // restores the state.
  bool vertical = false;
};

class PostScriptWriter : public DocumentWriter {
 public:
  // The document goes to out, which the writer flushes at end_document.
  explicit PostScriptWriter(platform::OutBuffer& out, PostScriptForm form = PostScriptForm());

  void begin_document() override;
  // The name carries the slot digit and the index in four digits.
  void define_glyph(const GlyphRef& glyph, const fontfile::GlyphBitmap& bitmap) override;
  void end_prolog() override;
  void begin_page(int64_t page_number, double width, double height) override;
  void set_char_size(double width, double height) override;
  void set_gray(double gray) override;
  // The procedures give Courier its size from W and H, so the run needs only
  // its point.
  void open_text(double x, double y, double width, double height) override;
  // The byte itself, or a backslash and three octal digits for the characters
  // PostScript strings treat specially and above 126.
  void text_byte(int byte) override;
  // gsave x y translate -90 rotate, Courier stretched for the box along and
  // across the line (as f stretches it for W and H), then the run from 0 0;
  // close_text restores the state with grestore. With form.vertical and a box
  // of H along and W across, the same by the procedures t and r.
  void open_turned_text(double x, double y, double along, double across) override;
  void close_text() override;
  void draw_glyph(double x, double y, double width, double height, const GlyphRef& glyph,
                  const fontfile::GlyphBitmap& bitmap) override;
  void call_glyph(double x, double y, double width, double height, const GlyphRef& glyph) override;
  // No line end: the page-close line follows on the same line.
  void page_number_mark(int page_number) override;
  void end_page() override;
  void end_document(DocumentEnd how) override;
  bool output_failed() const override { return out_.failed(); }

 private:
  void write_size(double width, double height);
  void write_paper_size(const PaperSize& paper);

  void write_prolog_start(const PaperSize& paper);
  void write_page_size_request(const PaperSize& paper);
  // "x y" of a glyph: the glyphs of a line share y, whose text is kept.
  char* put_glyph_point(char* p, double x, double y);

  platform::OutBuffer& out_;
  PostScriptForm form_;
  // Where the events of a page go: out_, or with --dsc the page held back.
  std::string held_page_;
  std::unique_ptr<platform::OutBuffer> held_page_out_;
  platform::OutBuffer* page_out_;
  int64_t pages_ended_ = 0;
  std::string definitions_;  // the definition lines, until end_prolog
  std::size_t definition_count_ = 0;
  // The open run was turned: its close restores the state, by r when it was
  // opened by t.
  bool turned_run_ = false;
  bool turned_by_procedure_ = false;
  double size_width_ = 0, size_height_ = 0;  // W and H as last written
  // The last x written by put_glyph_point, the same way.
  bool x_known_ = false;
  uint64_t x_bits_ = 0;
  char x_text_[platform::kMaxNumberText] = {};
  std::size_t x_size_ = 0;
  // The last y written by put_glyph_point, by its bits (0 and -0 differ).
  bool y_known_ = false;
  uint64_t y_bits_ = 0;
  char y_text_[platform::kMaxNumberText] = {};
  std::size_t y_size_ = 0;
};

}  // namespace glyphset

#endif  // GLYPHSET_POSTSCRIPT_WRITER_H_
