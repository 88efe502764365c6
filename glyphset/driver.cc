#include "glyphset/driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>

#include "fontfile/font_search.h"
#include "glyphset/format_statement.h"
#include "glyphset/job.h"
#include "glyphset/options.h"
#include "glyphset/page_header.h"
#include "glyphset/pdf_document.h"
#include "glyphset/pdf_title.h"
#include "glyphset/postscript_writer.h"
#include "platform/error_report.h"
#include "platform/gb_unicode.h"
#include "platform/output_file.h"
#include "platform/program_file.h"
#include "platform/same_file.h"

namespace glyphset {
namespace {

using platform::TextInput;

constexpr char kInputChanged[] =
    "changed while it was read: its pages differ from those counted for the header";

constexpr char kCopyFailed[] = " (the temporary copy that lets a pipe be read twice)";

constexpr char kNoInputFile[] =
    "name the GB 2312 text file to typeset after the options (glyphset [-options] gbfile "
    "[psfile])";

constexpr char kNoPdfToTerminal[] =
    "a PDF is not written to a terminal; name an output file or redirect standard output";

// Standard error, which remembers whether its last line is still open (the
// progress text "Page: 1 2" has no line end until the run is through).
class StandardError : public Messages {
 public:
  explicit StandardError(bool quiet) : quiet_(quiet) {}
  void write(const std::string& text) override {
    // Without the progress text, a line end that would end it makes an
    // empty line.
    std::size_t from = quiet_ && !line_open_ && !text.empty() && text[0] == '\n' ? 1 : 0;
    if (text.size() <= from) return;
    platform::write_all(2, text.data() + from, text.size() - from);
    line_open_ = text.back() != '\n';
  }
  void write_progress(const std::string& text) override {
    if (!quiet_) write(text);
  }
  // Ends an open line, so that a report that follows has a line of its own.
  void end_line() {
    if (line_open_) write("\n");
  }

 private:
  bool quiet_;
  bool line_open_ = false;
};

// A named output is left as it was before the run; standard output keeps
// everything written so far. Then the report, on a line of its own.
[[noreturn]] void stop(platform::OutBuffer& doc, platform::OutputFile& output,
                       StandardError& messages, const std::string& subject,
                       const std::string& description) {
  doc.flush();
  output.discard();
  messages.end_line();
  platform::fail_saying(subject, description);
}

// The document is complete up to the statement, so it takes the output's name;
// the progress text ("Page: 1 2") is ended first, so the report has a line of
// its own.
[[noreturn]] void stop_on_format_error(platform::OutBuffer& doc, platform::OutputFile& output,
                                       const std::string& doc_name, Messages& messages,
                                       const FormatError& error) {
  doc.flush();
  int error_code = doc.error() != 0 ? doc.error() : output.commit();
  messages.write("\n");
  if (error_code != 0) platform::fail_with(doc_name, error_code);
  platform::fail_saying("format", format_error_description(error));
}

// Standard output carries the usage text and the version line; a write that
// fails there is reported like any other.
int write_to_stdout(const std::string& text) {
  int error = platform::write_all(1, text.data(), text.size());
  if (error != 0) platform::fail_with("stdout", error);
  return 0;
}

// Creating the output empties it, and writing to it overwrites it: refuse an
// output that is the input itself or one of the font files, wherever the font
// search would find it, so a slip on the command line loses no file. Device
// and inode: links count too. Only a regular file can be lost this way.
bool output_would_destroy_input(const struct stat& out, const char* input_name,
                                const fontfile::FontSearch& fonts) {
  if (!S_ISREG(out.st_mode)) return false;
  if (platform::same_file(out, input_name)) return true;
  for (fontfile::FontSlot slot = 0; slot < fontfile::kFontSlots; ++slot) {
    for (int dots : {16, 24, 32}) {
      for (const std::string& path : fonts.candidates(fontfile::font_name(slot, dots))) {
        if (platform::same_file(out, path.c_str())) return true;
      }
    }
  }
  return false;
}

// The creation date of a PDF: SOURCE_DATE_EPOCH when it is set, so that two
// runs over the same input give the same bytes, else the time now. A value
// that is no whole number of seconds from 0 on is refused. A whole number
// however long is taken: every number past the year 9999 is held there, so
// that its count of digits decides nothing.
int64_t creation_time() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return static_cast<int64_t>(std::time(nullptr));
  constexpr int64_t kPastYear9999 = int64_t{1} << 50;
  int64_t seconds = 0;
  const char* p = epoch;
  for (; *p >= '0' && *p <= '9'; ++p) {
    seconds = std::min(seconds * 10 + (*p - '0'), kPastYear9999);
  }
  if (p == epoch || *p != '\0') platform::fail_with("SOURCE_DATE_EPOCH", EINVAL);
  return seconds;
}

}  // namespace

int run_glyphset(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  platform::remove_temporary_file_on_signals();
  CommandLine line = parse_command_line(argc, argv, std::getenv(kOptionsVariable));
  if (line.show_usage) return write_to_stdout(usage_text(argc > 0 ? argv[0] : ""));
  if (line.show_help) return write_to_stdout(help_text());
  if (line.show_version) return write_to_stdout("glyphset " GLYPHSET_VERSION "\n");
  if (line.problem) platform::fail_saying(line.problem->subject, line.problem->description);
  if (line.input_name == nullptr) platform::fail_saying("No input file", kNoInputFile);
  // Binary bytes would garble the terminal and tell the reader nothing.
  if (line.pdf && line.output_name == nullptr && ::isatty(1)) {
    platform::fail_saying("glyphset", kNoPdfToTerminal);
  }
  // Read before any file is touched, so a bad value leaves them all alone.
  const bool dated = line.pdf || line.options.page.any_marks();
  const int64_t created = dated ? creation_time() : 0;

  TextInput input;
  if (!input.open(line.input_name)) platform::fail_with(line.input_name, errno);
  if (!input.set_encoding(line.options.encoding, line.options.ambiguous)) {
    platform::fail_with(platform::encoding_label(line.options.encoding), errno);
  }

  // A font missing here is looked for along GLYPHSET_FONT_PATH and in the
  // installed fonts; messages still name the bare file.
  fontfile::FontSearch fonts(std::getenv("GLYPHSET_FONT_PATH"),
                             fontfile::installed_font_dir(platform::program_file()));
  int doc_fd = 1;
  std::string doc_name = "stdout";
  // A named output appears at its name only when the run succeeds.
  platform::OutputFile output;
  struct stat out;
  if (line.output_name == nullptr) {
    // `glyphset in.gb 1<>song16.fon` as much as a named output.
    if (::fstat(doc_fd, &out) == 0 && output_would_destroy_input(out, line.input_name, fonts)) {
      platform::fail_with(doc_name, EEXIST);
    }
  } else {
    if (::stat(line.output_name, &out) == 0 &&
        output_would_destroy_input(out, line.input_name, fonts)) {
      platform::fail_with(line.output_name, EEXIST);
    }
    if (int error = output.open(line.output_name)) platform::fail_with(line.output_name, error);
    doc_fd = output.fd();
    doc_name = line.output_name;
  }
  platform::OutBuffer doc(doc_fd);
  Options options = line.options;
  options.run_date = created;
  // A pipe has no time of its own: it is as old as the run.
  struct stat in_stat;
  options.input_mtime = ::stat(line.input_name, &in_stat) == 0 && S_ISREG(in_stat.st_mode)
                            ? static_cast<int64_t>(in_stat.st_mtime)
                            : created;
  std::unique_ptr<DocumentWriter> writer;
  if (line.pdf) {
    // A PDF stores every glyph once, so the reuse prescan has nothing to
    // decide: -c is accepted and changes nothing.
    options.reuse_threshold = 0;
    options.most_pages = PdfDocument::kMostPages;
    // Without GB 2312 in the C library's iconv the fonts go without their
    // ToUnicode maps: the pages are the same, only their text is not found.
    std::vector<uint32_t> code_points =
        platform::gb2312_code_points().value_or(std::vector<uint32_t>());
    // The title reads as the header would show the same name.
    const std::string title = pdf_text_string(title_code_points(
        read_header_text(line.title.value_or(line.input_name), options.encoding), code_points));
    auto pdf = std::make_unique<PdfDocument>(doc, "glyphset " GLYPHSET_VERSION, created,
                                             std::move(code_points));
    pdf->set_paper(options.paper.value_or(PaperSize()));
    pdf->set_title(title);
    pdf->set_columns_down(options.vertical);
    writer = std::move(pdf);
  } else {
    PostScriptForm form;
    form.paper = options.paper;
    form.dsc = line.dsc;
    form.dots = options.dots;
    form.vertical = options.vertical;
    writer = std::make_unique<PostScriptWriter>(doc, form);
  }
  StandardError messages(line.quiet);

  JobResult result;
  try {
    result = typeset_job(options, input, fonts, *writer, messages);
  } catch (const std::bad_alloc&) {
    stop(doc, output, messages, "glyphset", "out of memory");
  }
  switch (result.end) {
  case JobResult::End::kEndOfInput:
  case JobResult::End::kPageLimit:
  case JobResult::End::kDocumentFull:
    break;
  case JobResult::End::kNoStartFont:
    stop(doc, output, messages, fontfile::font_names[0], fontfile::open_error_text(result.error));
  case JobResult::End::kFormatError:
    stop_on_format_error(doc, output, doc_name, messages, result.format_error);
  case JobResult::End::kInputError:
    if (input.copy_failed()) {
      stop(doc, output, messages, input.copy_folder(),
           std::string(std::strerror(result.error)) + kCopyFailed);
    }
    stop(doc, output, messages, line.input_name, std::strerror(result.error));
  case JobResult::End::kInputChanged:
    stop(doc, output, messages, line.input_name, kInputChanged);
  case JobResult::End::kNoPageListed:
    stop(doc, output, messages, line.options.page.pages_arg,
         "lists none of the " + std::to_string(result.pages) + " pages of the document");
  case JobResult::End::kOutputError:
    stop(doc, output, messages, doc_name, std::strerror(doc.error()));
  }
  if (int error = output.commit()) platform::fail_with(doc_name, error);
  // The document holds what it could, and the job said what is missing.
  return result.end == JobResult::End::kDocumentFull ? 1 : 0;
}

}  // namespace glyphset
