// A whole glyphset --pdf run in memory, with the input layout of
// glyphset_run_fuzzer (and its seeds):
//
//   byte 0     bit 0: -f (format statements off), bit 1: -p (page numbers),
//              bit 2: --wrap=words, bits 3-7: --tab-size (0: tabs dropped)
//   bytes 1-2  -e value, bytes 3-4 -c value (signed 16-bit; nothing in a PDF,
//              so an odd value asks for --header, its text the input's first bytes)
//   bytes 5-6  length of song16.fon, see font_length_from
//   the rest   the input text
//
// Whatever the input, the PDF must hold together: every cross-reference
// entry points at its object, startxref at the table, the page tree counts
// the pages, and every compressed stream inflates.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fontfile/font_search.h"
#include "fuzz/fuzz_support.h"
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

void check_streams_inflate(const std::string& pdf) {
  const std::string kFlate = "/Filter/FlateDecode>>stream\n";
  for (std::size_t at = pdf.find(kFlate); at != std::string::npos; at = pdf.find(kFlate, at + 1)) {
    const std::size_t length_at = pdf.rfind("/Length ", at);
    FUZZ_CHECK(length_at != std::string::npos);
    const std::size_t length = number_at(pdf, length_at + 8);
    const std::size_t data = at + kFlate.size();
    FUZZ_CHECK(data + length <= pdf.size());
    FUZZ_CHECK(has_at(pdf, data + length, "\nendstream\n"));
    std::vector<unsigned char> out(1 << 20);
    uLongf out_size = out.size();
    int status = uncompress(out.data(), &out_size,
                            reinterpret_cast<const Bytef*>(pdf.data() + data), length);
    FUZZ_CHECK(status == Z_OK || status == Z_BUF_ERROR);  // a huge page may not fit the check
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<uint32_t> code_points =
      platform::gb2312_code_points().value_or(std::vector<uint32_t>());
  fuzz::FuzzData fuzz_data(data, size);
  glyphset::Options options;
  uint8_t flags = fuzz_data.take_byte();
  options.format_statements_on = (flags & 1) == 0;
  options.page_numbers_on = (flags & 2) != 0;
  options.wrap_words = (flags & 4) != 0;
  options.tab_size = flags >> 3;
  options.last_page = static_cast<int16_t>(fuzz_data.take_u16());
  const bool header = (fuzz_data.take_u16() & 1) != 0;  // -c: the PDF runs no prescan
  options.reuse_threshold = 0;
  int64_t font_length = fuzz::font_length_from(fuzz_data.take_u16());
  const std::string text(fuzz_data.rest());
  if (header) options.header = text.substr(0, 40);

  std::string pdf;
  platform::TextInput in(text);
  platform::OutBuffer out(&pdf);
  glyphset::PdfDocument writer(out, "glyphset fuzz", 0, code_points);
  NoMessages messages;
  fontfile::FontsInMemory fonts;
  fonts.add(fontfile::font_names[0], fuzz::synthetic_font_bytes(font_length));
  glyphset::JobResult result = glyphset::typeset_job(options, in, fonts, writer, messages);
  FUZZ_CHECK(result.end != glyphset::JobResult::End::kOutputError);
  FUZZ_CHECK(result.end != glyphset::JobResult::End::kInputError);
  out.flush();
  FUZZ_CHECK(!out.failed());
  check_pdf(pdf);
  return 0;
}
