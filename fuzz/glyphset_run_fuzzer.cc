// A whole glyphset run in memory: the options, the length of song16.fon and the
// input text all come from the fuzz data.
//
//   byte 0     bit 0: -f (format statements off), bit 1: -p (page numbers),
//              bit 2: --wrap=words, bits 3-7: --tab-size (0: tabs dropped)
//   bytes 1-2  -e value, bytes 3-4 -c value (signed 16-bit)
//   bytes 5-6  length of song16.fon, see font_length_from
//   the rest   the input text
//
// With --wrap=words the run is made once more without it: the two documents
// must show the same text, glyphs and statements in the same order.
// Every run is made once more with --header.
//
// The job is given song16.fon alone, held in memory: font statements for the
// others warn, which is a path worth running too.
#include <cstdint>
#include <set>
#include <string>

#include "fontfile/font_search.h"
#include "fuzz/fuzz_support.h"
#include "glyphset/job.h"
#include "glyphset/postscript_writer.h"
#include "platform/text_decoder.h"

namespace {

using fuzz::has_at;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(text.substr(from, at - from));
  }
  return lines;
}

bool is_procedure_name(const std::string& word) {
  if (word.size() != 6 || word[0] != 'c' || word[1] < '0' || word[1] > '4') return false;
  return word.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Every glyph image, inline or in a definition, carries 32 bytes as 64 hex digits.
void check_glyph_images(const std::string& doc) {
  for (std::size_t at = doc.find("d{<"); at != std::string::npos; at = doc.find("d{<", at + 1)) {
    FUZZ_CHECK(at >= 1 && (doc[at - 1] == ' ' || doc[at - 1] == '{'));
    FUZZ_CHECK(doc.size() >= at + 3 + 64 + 3);
    for (std::size_t k = at + 3; k < at + 3 + 64; ++k) FUZZ_CHECK(fuzz::is_hex_digit(doc[k]));
    FUZZ_CHECK(has_at(doc, at + 3 + 64, doc[at - 1] == ' ' ? ">}i\n" : ">}i} def\n"));
  }
}

// The progress text without the missing-font warnings, the note on a text
// that looks like UTF-8 and, on the page limit, the note that ends the
// messages: "Page:" and the numbers of the pages begun, in order, then the
// line end.
void check_progress(std::string err, int pages_begun, bool page_limit) {
  if (has_at(err, 0, platform::kUtf8Note)) err.erase(0, std::string(platform::kUtf8Note).size());
  if (page_limit) {
    std::size_t note = err.rfind("Stopped after page ");
    FUZZ_CHECK(note != std::string::npos);
    err.erase(note);
  }
  const std::string kWarning = "\nCan't find fontfile ";
  for (std::size_t at; (at = err.find(kWarning)) != std::string::npos;) {
    std::size_t end = err.find('\n', at + 1);
    FUZZ_CHECK(end != std::string::npos);
    err.erase(at, end + 1 - at);
  }
  std::string expected = "Page:";
  for (int page = 1; page <= pages_begun; ++page) expected += " " + std::to_string(page);
  FUZZ_CHECK(err == expected + "\n");
}

void check_document(const std::string& doc, const std::string& err, glyphset::JobResult::End end) {
  FUZZ_CHECK(doc.size() >= 5 && doc.compare(doc.size() - 5, 5, "end\n\x04") == 0);
  std::size_t prolog_end = doc.find("%%EndProlog\n");
  FUZZ_CHECK(prolog_end != std::string::npos);

  std::set<std::string> defined;
  for (const std::string& line : lines_of(doc.substr(0, prolog_end))) {
    if (line.size() > 7 && line[0] == '/' && is_procedure_name(line.substr(1, 6))) {
      FUZZ_CHECK(defined.insert(line.substr(1, 6)).second);  // one definition per pair
    }
  }
  // GBdict holds every definition besides the prolog's own 16 entries.
  const std::size_t room = defined.size() + 16 > 800 ? defined.size() + 16 : 800;
  FUZZ_CHECK(doc.find("\n/GBdict " + std::to_string(room) + " dict def\n") != std::string::npos);
  int opened = 0, closed = 0;
  for (const std::string& line : lines_of(doc.substr(prolog_end))) {
    if (has_at(line, 0, "b /W ")) ++opened;
    if (line == "e" || (has_at(line, 0, "p (") && line.size() > 4 &&
                        line.compare(line.size() - 4, 4, " s e") == 0)) {
      ++closed;
    }
    std::size_t blank = line.rfind(' ');
    if (blank != std::string::npos && is_procedure_name(line.substr(blank + 1))) {
      FUZZ_CHECK(defined.count(line.substr(blank + 1)) == 1);  // only defined glyphs are called
    }
  }
  // A page begun past the last page wanted is never closed.
  FUZZ_CHECK(closed == (end == glyphset::JobResult::End::kPageLimit ? opened - 1 : opened));
  check_progress(err, opened, end == glyphset::JobResult::End::kPageLimit);
}

struct Typeset {
  std::string doc, err;
  glyphset::JobResult::End end;
};

Typeset typeset(const glyphset::Options& options, const std::string& text, int64_t font_length) {
  Typeset t;
  platform::TextInput in(text);
  platform::OutBuffer out(&t.doc);
  glyphset::PostScriptWriter writer(out);
  glyphset::MessagesToString messages(&t.err);
  fontfile::FontsInMemory fonts;
  fonts.add(fontfile::font_names[0], fuzz::synthetic_font_bytes(font_length));
  t.end = glyphset::typeset_job(options, in, fonts, writer, messages).end;
  out.flush();
  FUZZ_CHECK(!out.failed());
  return t;
}

// What the pages of a document show, in order, wherever it stands: the bytes
// of its text runs but the blanks, each glyph, and the size and gray lines.
// A run stopped by a bad statement leaves its last text run open: it counts
// as if closed.
std::string ink_of(const std::string& doc) {
  std::string body = doc.substr(doc.find("%%EndProlog\n"));
  if (body.back() != '\n') body += ") s\n";
  std::string ink;
  for (const std::string& line : lines_of(body)) {
    if (has_at(line, 0, "b /W ") || line == "e" || has_at(line, 0, "p (")) continue;
    const std::size_t run = line.find(" m (");
    if (run != std::string::npos && line.size() >= run + 7 &&
        line.compare(line.size() - 3, 3, ") s") == 0) {
      for (std::size_t k = run + 4; k < line.size() - 3; ++k) {
        if (line[k] != ' ') ink += line[k];
      }
      continue;
    }
    const std::size_t blank = line.rfind(' ');
    const std::size_t image = line.find(" d{<");
    if (blank != std::string::npos && is_procedure_name(line.substr(blank + 1))) {
      ink += line.substr(blank + 1);
    } else if (image != std::string::npos) {
      ink += line.substr(image + 1);
    } else {
      ink += line;
    }
    ink += "\n";
  }
  return ink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FuzzData fuzz_data(data, size);
  glyphset::Options options;
  uint8_t flags = fuzz_data.take_byte();
  options.format_statements_on = (flags & 1) == 0;
  options.page_numbers_on = (flags & 2) != 0;
  options.wrap_words = (flags & 4) != 0;
  options.tab_size = flags >> 3;
  options.last_page = static_cast<int16_t>(fuzz_data.take_u16());
  options.reuse_threshold = static_cast<int16_t>(fuzz_data.take_u16());
  int64_t font_length = fuzz::font_length_from(fuzz_data.take_u16());
  const std::string text(fuzz_data.rest());

  const Typeset t = typeset(options, text, font_length);
  FUZZ_CHECK(t.end != glyphset::JobResult::End::kOutputError);
  FUZZ_CHECK(t.end != glyphset::JobResult::End::kInputError);
  FUZZ_CHECK(t.end != glyphset::JobResult::End::kNoStartFont);
  const bool format_error = t.end == glyphset::JobResult::End::kFormatError;
  FUZZ_CHECK(has_at(t.doc, 0, "%!PS-Adobe 2.0\n"));
  check_glyph_images(t.doc);
  if (!format_error) check_document(t.doc, t.err, t.end);
  // Only a format statement can stop a run early, and never with -f.
  FUZZ_CHECK(!format_error || options.format_statements_on);

  // A header line, here the text's first bytes whatever they are, leaves the
  // messages as they were (the pass that counts the pages says nothing) and
  // the run ends where it ended without one.
  glyphset::Options headed_options = options;
  headed_options.header = text.substr(0, 40);
  const Typeset headed = typeset(headed_options, text, font_length);
  FUZZ_CHECK(headed.end == t.end);
  FUZZ_CHECK(headed.err == t.err);
  check_glyph_images(headed.doc);
  if (!format_error) check_document(headed.doc, headed.err, headed.end);

  // Keeping words whole moves text but never loses, adds or reorders any.
  // Where the page limit falls depends on the breaks, so that end is left out.
  if (options.wrap_words && t.end != glyphset::JobResult::End::kPageLimit) {
    glyphset::Options plain = options;
    plain.wrap_words = false;
    const Typeset without = typeset(plain, text, font_length);
    if (without.end == t.end) FUZZ_CHECK(ink_of(t.doc) == ink_of(without.doc));
  }
  return 0;
}
