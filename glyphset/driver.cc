#include "glyphset/driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <memory>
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
#include "platform/program_file.h"
#include "platform/same_file.h"

namespace glyphset {
namespace {

using platform::TextInput;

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

// Everything written so far stays in the document; then the report, on a line
// of its own.
[[noreturn]] void stop(platform::OutBuffer& doc, StandardError& messages,
                       const std::string& subject, int error_code) {
  doc.flush();
  messages.end_line();
  platform::fail_with(subject, error_code);
}

// The progress text ("Page: 1 2") is ended first, so the report has a line of
// its own.
[[noreturn]] void stop_on_format_error(platform::OutBuffer& doc, Messages& messages,
                                       const FormatError& error) {
  doc.flush();
  messages.write("\n");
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
  for (const char* font : fontfile::font_names) {
    for (const std::string& path : fonts.candidates(font)) {
      if (platform::same_file(out, path.c_str())) return true;
    }
  }
  return false;
}

// The creation date of a PDF: SOURCE_DATE_EPOCH when it is set, so that two
// runs over the same input give the same bytes, else the time now. A value
// that is no whole number of seconds from 0 on is refused.
int64_t creation_time() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return static_cast<int64_t>(std::time(nullptr));
  int64_t seconds = 0;
  const char* p = epoch;
  for (; *p >= '0' && *p <= '9' && seconds < (int64_t{1} << 50); ++p) {
    seconds = seconds * 10 + (*p - '0');
  }
  if (p == epoch || *p != '\0') platform::fail_with("SOURCE_DATE_EPOCH", EINVAL);
  return seconds;
}

}  // namespace

int run_glyphset(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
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
  const int64_t created = line.pdf ? creation_time() : 0;

  TextInput input;
  if (!input.open(line.input_name)) platform::fail_with(line.input_name, errno);
  if (!input.set_encoding(line.options.encoding)) {
    platform::fail_with(platform::encoding_label(line.options.encoding), errno);
  }

  // A font missing here is looked for along GLYPHSET_FONT_PATH and in the
  // installed fonts; messages still name the bare file.
  fontfile::FontSearch fonts(std::getenv("GLYPHSET_FONT_PATH"),
                             fontfile::installed_font_dir(platform::program_file()));
  int doc_fd = 1;
  std::string doc_name = "stdout";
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
    doc_fd = ::open(line.output_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (doc_fd < 0) platform::fail_with(line.output_name, errno);
    doc_name = line.output_name;
  }
  platform::OutBuffer doc(doc_fd);
  Options options = line.options;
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
    writer = std::move(pdf);
  } else {
    PostScriptForm form;
    form.paper = options.paper;
    form.dsc = line.dsc;
    writer = std::make_unique<PostScriptWriter>(doc, form);
  }
  StandardError messages(line.quiet);

  JobResult result = typeset_job(options, input, fonts, *writer, messages);
  switch (result.end) {
  case JobResult::End::kEndOfInput:
  case JobResult::End::kPageLimit:
  case JobResult::End::kDocumentFull:
    break;
  case JobResult::End::kNoStartFont:
    platform::fail_saying(fontfile::font_names[0], fontfile::open_error_text(result.error));
  case JobResult::End::kFormatError:
    stop_on_format_error(doc, messages, result.format_error);
  case JobResult::End::kInputError:
    stop(doc, messages, line.input_name, result.error);
  case JobResult::End::kOutputError:
    stop(doc, messages, doc_name, doc.error());
  }
  if (doc_fd != 1 && ::close(doc_fd) != 0) platform::fail_with(doc_name, errno);
  // The document holds what it could, and the job said what is missing.
  return result.end == JobResult::End::kDocumentFull ? 1 : 0;
}

}  // namespace glyphset
