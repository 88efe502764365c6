#include "glyphset/job.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include "glyphset/format_statement.h"
#include "glyphset/page_selection.h"
#include "glyphset/prescan.h"
#include "glyphset/run.h"
#include "glyphset/typesetter.h"
#include "platform/text_decoder.h"

namespace glyphset {
namespace {

using End = JobResult::End;

JobResult ended(End end, int error) {
  JobResult result;
  result.end = end;
  result.error = error;
  return result;
}

// The commonest slip, a UTF-8 text read as GB 2312, gets a note before any
// other message; the document stays as it is.
void note_utf8_read_as_gb2312(platform::Encoding encoding, platform::TextInput& input,
                              Messages& messages) {
  if (encoding != platform::Encoding::kGb2312) return;
  std::string_view head = input.first_bytes(platform::kNoteWindow + 1);
  if (platform::utf8_note_applies(head, head.size() > platform::kNoteWindow)) {
    messages.write(platform::kUtf8Note);
  }
}

// The pass that sets the text on pages: every input byte goes to the layout
// or, after a "<", to the statement reader, until the input ends or the page
// limit has been passed. The limit is tested between whole steps (a character
// or a whole statement), after the end test.
End set_pages(GlyphsetRun& run) {
  platform::TextInput& in = run.input;
  begin_page(run);
  for (;;) {
    int b = in.get();
    if (b == platform::TextInput::kEnd) return End::kEndOfInput;
    if (page_counter(run.pen.page_number) > run.options.last_page) return End::kPageLimit;
    if (run.pen.page_number > run.options.most_pages) return End::kDocumentFull;
    if (b >= 0xA1) {
      int trail = in.get();  // whatever it is, even a line feed or "<"
      place_glyph(run, b, trail);
    } else if (run.marks_characters && platform::is_char_mark(b)) {
      const int b1 = in.get();
      const int b2 = in.get();
      const platform::MarkedChar c = platform::read_char_mark(b, b1, b2, in.get());
      place_marked(run, c.code_point, c.room);
    } else if (b == '<' && run.options.format_statements_on) {
      if (!read_format_statement(run, StatementMode::kRender)) return End::kFormatError;
    } else {
      place_text_byte(run, b);
    }
    // A closed pipe or a full disk would otherwise go on eating the input.
    if (run.doc.output_failed()) return End::kOutputError;
  }
}

// The pages of the document when the text pass ended with the page `page`
// begun. A page begun and left open (past the page limit, or at a format
// error, which the real pass reports) is no page of the document.
int64_t pages_in_document(End end, int64_t page) {
  return end == End::kEndOfInput ? page : page - 1;
}

// A writer that records nothing, for the pass that only counts the pages.
class NoDocument : public DocumentWriter {
 public:
  void begin_document() override {}
  void define_glyph(const GlyphRef&, const fontfile::GlyphBitmap&) override {}
  void end_prolog() override {}
  void begin_page(int64_t, double, double) override {}
  void set_char_size(double, double) override {}
  void set_gray(double) override {}
  void open_text(double, double, double, double) override {}
  void text_byte(int) override {}
  void close_text() override {}
  void draw_glyph(double, double, double, double, const GlyphRef&,
                  const fontfile::GlyphBitmap&) override {}
  void call_glyph(double, double, double, double, const GlyphRef&) override {}
  void page_number_mark(int) override {}
  void end_page() override {}
  void end_document(DocumentEnd) override {}
  bool output_failed() const override { return false; }
};

class NoMessages : public Messages {
 public:
  void write(const std::string&) override {}
};

// The pages the document will hold: the text laid out once with nothing
// written and nothing said, then the input put back at its first byte. False
// when the input could not be read or put back.
bool count_pages(const Options& options, platform::TextInput& input, fontfile::FontFile start_font,
                 fontfile::FontOpener& fonts, fontfile::RowGap row_gap, int64_t* pages) {
  NoDocument nowhere;
  NoMessages quiet;
  GlyphsetRun run(options, input, fonts, nowhere, quiet);
  run.row_gap = row_gap;
  run.font = CurrentFont(std::move(start_font));
  const End end = set_pages(run);
  // The words held back at the end may still begin a page, as in the real pass.
  if (end == End::kEndOfInput) flush_pending(run);
  *pages = pages_in_document(end, run.pen.page_number);
  return input.error() == 0 && input.rewind();
}

}  // namespace

JobResult typeset_job(const Options& options, platform::TextInput& input,
                      fontfile::FontOpener& fonts, DocumentWriter& writer, Messages& messages) {
  // With --pages the layout sets every page and the selection writes the listed ones.
  std::optional<PageSelection> selection;
  if (options.page.pages) selection.emplace(writer, *options.page.pages);
  DocumentWriter& pages_out = selection ? static_cast<DocumentWriter&>(*selection) : writer;
  GlyphsetRun run(options, input, fonts, pages_out, messages);
  // The header's and footer's "n / N" need the pages of the whole document.
  const bool counted = options.header || options.page.any_marks();
  fontfile::FontFile start_font;
  std::string missing;
  if (int error = open_face_file(fonts, 0, options.dots, start_font, &missing)) {
    return ended(End::kNoStartFont, error);
  }
  if (!missing.empty()) {
    messages.write("\nCan't find fontfile " + missing + "\n");
    run.font_warned[0] = true;
  }
  // One row gap, that of song16.fon (or the song's file of the run's size),
  // serves every font of the run.
  run.row_gap = fontfile::row_gap_for(start_font.size(), start_font.dots());
  run.font = CurrentFont(std::move(start_font));
  fontfile::FontFile counting_font;
  if (counted) {
    if (int error = open_face_file(fonts, 0, options.dots, counting_font, &missing)) {
      return ended(End::kNoStartFont, error);
    }
  }
  const bool prescan = options.reuse_threshold >= 2;
  if ((prescan || counted) && !input.prepare_rewind()) {
    return ended(End::kInputError, errno);
  }
  note_utf8_read_as_gb2312(options.encoding, input, messages);

  writer.begin_document();
  if (prescan) {
    // The prescan never stops a run; only the rendering pass does.
    if (prescan_reuse(run) != PrescanResult::kDone) return ended(End::kInputError, input.error());
  }
  int64_t counted_pages = 0;
  if (counted) {
    // After the prescan, which reads a pipe to its end before the counting
    // pass may stop early on the page limit.
    if (!count_pages(options, input, std::move(counting_font), fonts, run.row_gap,
                     &counted_pages)) {
      return ended(End::kInputError, input.error());
    }
    if (options.page.any_marks()) {
      run.marks = page_marks_for(options, counted_pages);
    } else {
      PageHeader header;
      header.pages = counted_pages;
      header.text = read_header_text(*options.header, options.encoding);
      run.header = std::move(header);
    }
  }
  writer.end_prolog();
  messages.write_progress("Page:");

  End end = set_pages(run);
  if (input.error() != 0) return ended(End::kInputError, input.error());
  if (end == End::kFormatError) {
    writer.end_document(DocumentEnd::kFormatError);
    JobResult result = ended(end, 0);
    result.format_error = run.format_error;
    return result;
  }
  if (end == End::kOutputError) return ended(end, 0);
  if (end == End::kEndOfInput) flush_pending(run);
  // Both passes read the same bytes unless the file changed in between; then
  // every header would carry a wrong page count.
  const int64_t pages = pages_in_document(end, run.pen.page_number);
  if (counted && pages != counted_pages) return ended(End::kInputChanged, 0);
  if (options.page.pages && !options.page.pages->any_up_to(pages)) {
    JobResult result = ended(End::kNoPageListed, 0);
    result.pages = pages;
    return result;
  }
  // A page begun past the limit is never closed, so it is never printed.
  if (end == End::kEndOfInput) end_page(run);
  close_run(run);
  writer.end_document(end == End::kEndOfInput ? DocumentEnd::kEndOfInput : DocumentEnd::kPageLimit);
  if (writer.output_failed()) return ended(End::kOutputError, 0);
  messages.write_progress("\n");
  if (end == End::kPageLimit) messages.write(page_limit_note(options.last_page));
  if (end == End::kDocumentFull) messages.write(document_full_note(options.most_pages));
  platform::SubstitutionTally drawn_as_box = input.substitutions();
  drawn_as_box.add_all(run.without_glyph);
  // The header's, once for the run however many pages show them.
  if (run.marks) {
    FieldValues values = run.marks->values;
    values.page = 1;
    for (const std::string& text : run.marks->texts) {
      for (const platform::Substitution& s :
           read_header_text(expand_fields(text, values), options.encoding).substitutions) {
        drawn_as_box.add(s);
      }
    }
  }
  if (run.header) {
    for (const platform::Substitution& s : run.header->text.substitutions) drawn_as_box.add(s);
  }
  messages.write(platform::substitution_report(drawn_as_box, options.encoding));
  return ended(end, 0);
}

std::string page_limit_note(int last_page) {
  return "Stopped after page " + std::to_string(last_page) +
         ", the last page (-e); the rest of the text is left out.\n";
}

std::string document_full_note(int64_t most_pages) {
  return "Stopped after page " + std::to_string(most_pages) +
         ", the most the document can hold; the rest of the text is left out.\n";
}

}  // namespace glyphset
