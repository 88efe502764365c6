// A whole glyphset --pdf run in memory, every option, the fonts and the input
// text drawn from the fuzz data as fuzz/run_input.h lays them out (--dsc and
// -c change nothing in a PDF).
//
// Whatever the input, the PDF must hold together: every cross-reference
// entry points at its object, startxref at the table, the page tree counts
// the pages, every page has the size of the paper, and every compressed
// stream inflates whole.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fontfile/font_search.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/run_input.h"
#include "glyphset/job.h"
#include "glyphset/pdf_document.h"
#include "platform/gb_unicode.h"

namespace {

using fuzz::has_at;

class NoMessages : public glyphset::Messages {
 public:
  void write(const std::string&) override {}
};

std::size_t number_at(const std::string& text, std::size_t at) {
  FUZZ_CHECK(at < text.size() && text[at] >= '0' && text[at] <= '9');
  return std::strtoul(text.c_str() + at, nullptr, 10);
}

// Inflated a piece at a time into a buffer of the run's own, so a stream of
// any size costs no more than the piece.
void check_streams_inflate(const std::string& pdf) {
  const std::string kFlate = "/Filter/FlateDecode>>stream\n";
  std::vector<unsigned char> piece(1 << 14);
  for (std::size_t at = pdf.find(kFlate); at != std::string::npos; at = pdf.find(kFlate, at + 1)) {
    const std::size_t length_at = pdf.rfind("/Length ", at);
    FUZZ_CHECK(length_at != std::string::npos);
    const std::size_t length = number_at(pdf, length_at + 8);
    const std::size_t data = at + kFlate.size();
    FUZZ_CHECK(data + length <= pdf.size());
    FUZZ_CHECK(has_at(pdf, data + length, "\nendstream\n"));
    z_stream z{};
    FUZZ_CHECK(inflateInit(&z) == Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + data));
    z.avail_in = static_cast<uInt>(length);
    int status;
    do {
      z.next_out = piece.data();
      z.avail_out = static_cast<uInt>(piece.size());
      status = inflate(&z, Z_NO_FLUSH);
    } while (status == Z_OK);
    inflateEnd(&z);
    FUZZ_CHECK(status == Z_STREAM_END && z.avail_in == 0);
  }
}

void check_pdf(const std::string& pdf) {
  FUZZ_CHECK(has_at(pdf, 0, "%PDF-1.4\n"));
  FUZZ_CHECK(pdf.size() > 6 && pdf.compare(pdf.size() - 6, 6, "%%EOF\n") == 0);
  const std::size_t startxref = pdf.rfind("startxref\n");
  FUZZ_CHECK(startxref != std::string::npos);
  const std::size_t xref = number_at(pdf, startxref + 10);
  FUZZ_CHECK(has_at(pdf, xref, "xref\n0 "));
  const std::size_t objects = number_at(pdf, xref + 7);
  std::size_t entry = pdf.find('\n', xref + 7) + 1;
  FUZZ_CHECK(has_at(pdf, entry, "0000000000 65535 f \n"));
  for (std::size_t object = 1; object < objects; ++object) {
    entry += 20;
    FUZZ_CHECK(has_at(pdf, entry + 10, " 00000 n \n"));
    const std::size_t offset = number_at(pdf, entry);
    FUZZ_CHECK(has_at(pdf, offset, std::to_string(object) + " 0 obj\n"));
  }
  FUZZ_CHECK(has_at(pdf, entry + 20, "trailer\n<</Size " + std::to_string(objects) + "/"));
  // The page tree counts the page objects.
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("<</Type/Page/"); at != std::string::npos;
       at = pdf.find("<</Type/Page/", at + 1)) {
    ++pages;
  }
  const std::size_t count = pdf.find("<</Type/Pages/Count ");
  FUZZ_CHECK(count != std::string::npos && pages >= 1);
  FUZZ_CHECK(number_at(pdf, count + 20) == pages);
  check_streams_inflate(pdf);
}

// The pages have the paper's size (US Letter unless --paper says otherwise),
// which they take from the page tree.
void check_page_size(const std::string& pdf, const glyphset::PaperSize& paper) {
  const std::size_t tree = pdf.find("<</Type/Pages/");
  FUZZ_CHECK(tree != std::string::npos);
  const std::size_t end = pdf.find("endobj", tree);
  FUZZ_CHECK(end != std::string::npos);
  const std::string box =
      "/MediaBox[0 0 " + std::to_string(paper.width) + " " + std::to_string(paper.height) + "]";
  FUZZ_CHECK(pdf.substr(tree, end - tree).find(box) != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<uint32_t> code_points =
      platform::gb2312_code_points().value_or(std::vector<uint32_t>());
  fuzz::FuzzData fuzz_data(data, size);
  fuzz::RunInput run = fuzz::read_run_input(fuzz_data);
  glyphset::Options& options = run.options;
  options.reuse_threshold = 0;  // as the program sets it: a PDF runs no prescan
  options.most_pages = glyphset::PdfDocument::kMostPages;

  std::string pdf;
  platform::TextInput in(run.text);
  FUZZ_CHECK(in.set_encoding(options.encoding, options.ambiguous));
  platform::OutBuffer out(&pdf);
  glyphset::PdfDocument writer(out, "glyphset fuzz", 0, code_points);
  const glyphset::PaperSize paper = options.paper.value_or(glyphset::PaperSize());
  writer.set_paper(paper);
  NoMessages messages;
  glyphset::JobResult result = glyphset::typeset_job(options, in, run.fonts, writer, messages);
  FUZZ_CHECK(result.end != glyphset::JobResult::End::kOutputError);
  FUZZ_CHECK(result.end != glyphset::JobResult::End::kInputError);
  FUZZ_CHECK(result.end != glyphset::JobResult::End::kNoStartFont);
  FUZZ_CHECK(result.end != glyphset::JobResult::End::kInputChanged);
  out.flush();
  FUZZ_CHECK(!out.failed());
  check_pdf(pdf);
  check_page_size(pdf, paper);
  return 0;
}
