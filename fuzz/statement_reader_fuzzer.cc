// The format statement reader alone, in render or prescan mode, over input
// made only of statements: every "<" of the fuzz data opens one, as the main
// loop would hand it over. Its numbers come from the text, so this reaches
// huge, tiny, infinite and ten-thousand-digit values of every command.
//
//   byte 0    bit 0: prescan mode
//   the rest  the input text
#include <cmath>
#include <cstdint>
#include <string>

#include "fontfile/font_search.h"
#include "fuzz/fuzz_support.h"
#include "glyphset/format_statement.h"
#include "glyphset/postscript_writer.h"
#include "glyphset/run.h"
#include "glyphset/typesetter.h"
#include "platform/text_input.h"

namespace {

// Every gray line carries a level from 0 to 1.
bool gray_lines_in_range(const std::string& doc) {
  const std::string kGray = " setgray\n";
  for (std::size_t at = doc.find(kGray); at != std::string::npos; at = doc.find(kGray, at + 1)) {
    std::size_t begin = doc.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    double gray = std::strtod(doc.substr(begin, at - begin).c_str(), nullptr);
    if (!(gray >= 0.0 && gray <= 1.0)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FuzzData fuzz_data(data, size);
  const bool prescan = (fuzz_data.take_byte() & 1) != 0;
  const auto mode = prescan ? glyphset::StatementMode::kPrescan : glyphset::StatementMode::kRender;

  std::string doc;
  platform::TextInput in(fuzz_data.rest());
  platform::OutBuffer out(&doc);
  glyphset::PostScriptWriter writer(out);
  std::string err;
  glyphset::MessagesToString messages(&err);
  fontfile::FontsInMemory fonts;
  fonts.add(fontfile::font_names[1], fuzz::synthetic_font_bytes(fontfile::kFullFileSize));
  glyphset::GlyphsetRun run(glyphset::Options(), in, fonts, writer, messages);
  run.font = glyphset::CurrentFont(
      fontfile::FontFile::from_bytes(fuzz::synthetic_font_bytes(fontfile::kFullFileSize)));
  if (!prescan) glyphset::begin_page(run);
  out.flush();
  const std::size_t page_open = doc.size();

  for (int b = in.get(); b != platform::TextInput::kEnd; b = in.get()) {
    if (b != '<') continue;
    if (!glyphset::read_format_statement(run, mode)) {
      FUZZ_CHECK(!prescan);  // only the rendering pass stops a run
      // The report shows the statement from its "<", as printable text only.
      const std::string description = glyphset::format_error_description(run.format_error);
      FUZZ_CHECK(fuzz::has_at(run.format_error.head, 0, "<"));
      FUZZ_CHECK(run.format_error.line >= 1 && run.format_error.line <= in.line_feeds() + 1);
      for (char c : description) FUZZ_CHECK(c >= 32 && c <= 126);
      break;
    }
    FUZZ_CHECK(run.font.slot() < fontfile::kFontSlots);
    FUZZ_CHECK(run.font.file().size() == fontfile::kFullFileSize);
  }
  out.flush();
  FUZZ_CHECK(!out.failed());
  // The prescan acts on font statements only, and they write nothing.
  if (prescan) FUZZ_CHECK(doc.size() == page_open);
  // A gray level outside 0..1 is kept but never written.
  FUZZ_CHECK(gray_lines_in_range(doc));
  return 0;
}
