// A typesetting job: the whole way from an input text to a finished document.
//
//   options, input, font opener, document writer, message sink -> JobResult
//
// The job opens song16.fon through the opener, reads the input (twice when
// the reuse prescan runs), decides where every character goes and hands the
// document's events to the writer. The message sink receives the progress
// text ("Page:", the number of every page begun, and the line end that ends
// it), the missing-font warnings, a note when the text looks like UTF-8 read
// as GB 2312, and at the end the count of characters the input's encoding
// could not give in GB 2312. The job reports nothing itself: the
// result tells how it ended, and the caller speaks.
#ifndef GLYPHSET_JOB_H_
#define GLYPHSET_JOB_H_

#include <cstdint>
#include <string>

#include "fontfile/font_search.h"
#include "glyphset/document_writer.h"
#include "glyphset/options.h"
#include "platform/text_input.h"

namespace glyphset {

// Where progress text and warnings go; standard error in the program.
class Messages {
 public:
  virtual ~Messages() = default;
  virtual void write(const std::string& text) = 0;
  // The progress text, which a quiet run leaves out.
  virtual void write_progress(const std::string& text) { write(text); }
};

// Messages kept in a string (for tests and fuzzing).
class MessagesToString : public Messages {
 public:
  explicit MessagesToString(std::string* text) : text_(text) {}
  void write(const std::string& text) override { *text_ += text; }

 private:
  std::string* text_;
};

// A statement the rendering pass could not carry out, as far as it was read:
// its first bytes, from the "<" on, then, when some were left out in between,
// its last bytes.
struct FormatError {
  long long line = 0;  // the line of the "<"; the first line is 1
  std::string head;
  bool left_out = false;
  std::string tail;
};

struct JobResult {
  enum class End {
    kEndOfInput,    // the document is complete
    kPageLimit,     // complete up to the page limit (-e)
    kDocumentFull,  // complete up to the most pages the document can hold
    kFormatError,   // a statement could not be carried out: format_error tells which
    kNoStartFont,   // song16.fon could not be opened; error: why. Nothing written.
    kInputError,    // the input could not be read (or kept for the second pass)
    kOutputError,   // the writer's output failed; the writer knows why
    kInputChanged,  // the pages set differ from those the header's count found
    kNoPageListed,  // --pages lists none of the document's pages (`pages` of them)
  };
  End end = End::kEndOfInput;
  // The error code that goes with the end: the failed font open or the
  // input's read error.
  int error = 0;
  FormatError format_error;
  int64_t pages = 0;
};

// Runs the job. The progress text ends with its line end only when the
// document got out whole (end of input, page limit or full document),
// followed on the page limit and on a full document by a note that the rest
// of the text is left out.
JobResult typeset_job(const Options& options, platform::TextInput& input,
                      fontfile::FontOpener& fonts, DocumentWriter& writer, Messages& messages);

// The line that follows the progress text when the run stopped on the page
// limit, so that nobody takes the document for the whole text.
std::string page_limit_note(int last_page);
std::string document_full_note(int64_t most_pages);

}  // namespace glyphset

#endif  // GLYPHSET_JOB_H_
