// A whole glyphset run in memory, every option, the fonts and the input
// text drawn from the fuzz data as fuzz/run_input.h lays them out.
//
// Whatever the options, the document holds together: every glyph called is
// defined once, every page begun is closed, and the messages are the
// progress text with its warnings and notes. With --header the run is made
// once more without it: the messages and the end must not change. With
// --wrap=words the run is made once more without it: the two documents must
// show the same text, glyphs and statements in the same order.
#include <cstdint>
#include <set>
#include <string>

#include "fontfile/font_search.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/run_input.h"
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

// c, the slot and the record in four digits, or u, the slot and the code
// point of a Unicode file's glyph in four hex digits.
bool is_procedure_name(const std::string& word) {
  if (word.size() != 6 || word[1] < '0' || word[1] > '4') return false;
  if (word[0] == 'c') return word.find_first_not_of("0123456789", 2) == std::string::npos;
  return word[0] == 'u' && word.find_first_not_of("0123456789ABCDEF", 2) == std::string::npos;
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

// The messages without their last line when that is the report of what was
// drawn as a box: a header's text adds to it.
std::string without_report(const std::string& err) {
  if (err.empty() || err.back() != '\n') return err;
  const std::size_t line = err.rfind('\n', err.size() - 2);
  const std::size_t from = line == std::string::npos ? 0 : line + 1;
  if (err.find(" drawn as \u25A1", from) == std::string::npos) return err;
  return err.substr(0, from);
}

// The messages without the warnings about missing or unusable fonts, the
// note on a text that looks like UTF-8 and the report of what was drawn as a
// box, and on the page limit without the note that ends them: "Page:" and
// the numbers of the pages begun, in order, then the line end.
void check_progress(std::string err, int pages_begun, bool page_limit, bool gb2312) {
  if (has_at(err, 0, platform::kUtf8Note)) {
    FUZZ_CHECK(gb2312);
    err.erase(0, std::string(platform::kUtf8Note).size());
  }
  const std::string reported = without_report(err);
  FUZZ_CHECK(!gb2312 || reported == err);  // GB 2312 text has every character
  err = reported;
  if (page_limit) {
    std::size_t note = err.rfind("Stopped after page ");
    FUZZ_CHECK(note != std::string::npos);
    err.erase(note);
  }
  for (const std::string warning : {"\nCan't find fontfile ", "\nCan't use fontfile "}) {
    for (std::size_t at; (at = err.find(warning)) != std::string::npos;) {
      std::size_t end = err.find('\n', at + 1);
      FUZZ_CHECK(end != std::string::npos);
      err.erase(at, end + 1 - at);
    }
  }
  std::string expected = "Page:";
  for (int page = 1; page <= pages_begun; ++page) expected += " " + std::to_string(page);
  FUZZ_CHECK(err == expected + "\n");
}

void check_document(const std::string& doc, const std::string& err, glyphset::JobResult::End end,
                    const fuzz::RunInput& run) {
  FUZZ_CHECK(has_at(doc, 0, run.dsc ? "%!PS-Adobe-3.0\n" : "%!PS-Adobe 2.0\n"));
  const std::string ending = run.dsc ? "\n%%EOF\n" : "end\n\x04";
  FUZZ_CHECK(doc.size() >= ending.size() &&
             doc.compare(doc.size() - ending.size(), ending.size(), ending) == 0);
  std::size_t prolog_end = doc.find("%%EndProlog\n");
  FUZZ_CHECK(prolog_end != std::string::npos);

  std::set<std::string> defined;
  for (const std::string& line : lines_of(doc.substr(0, prolog_end))) {
    if (line.size() > 7 && line[0] == '/' && is_procedure_name(line.substr(1, 6))) {
      FUZZ_CHECK(defined.insert(line.substr(1, 6)).second);  // one definition per glyph
    }
  }
  // GBdict holds every definition besides the prolog's own 16 entries.
  const std::size_t room = defined.size() + 16 > 800 ? defined.size() + 16 : 800;
  FUZZ_CHECK(doc.find("\n/GBdict " + std::to_string(room) + " dict def\n") != std::string::npos);
  int opened = 0, closed = 0, dsc_pages = 0;
  for (const std::string& line : lines_of(doc.substr(prolog_end))) {
    if (has_at(line, 0, "b /W ")) ++opened;
    if (has_at(line, 0, "%%Page: ")) {
      ++dsc_pages;
      FUZZ_CHECK(line == "%%Page: " + std::to_string(dsc_pages) + " " + std::to_string(dsc_pages));
    }
    if (line == "e" || (has_at(line, 0, "p (") && line.size() > 4 &&
                        line.compare(line.size() - 4, 4, " s e") == 0)) {
      ++closed;
    }
    std::size_t blank = line.rfind(' ');
    if (blank != std::string::npos && is_procedure_name(line.substr(blank + 1))) {
      FUZZ_CHECK(defined.count(line.substr(blank + 1)) == 1);  // only defined glyphs are called
    }
  }
  const bool page_limit = end == glyphset::JobResult::End::kPageLimit;
  if (run.dsc) {
    // Each page is held back until it ends: the page begun past the last one
    // wanted leaves no trace, and the trailer counts the pages that print.
    FUZZ_CHECK(closed == opened && dsc_pages == opened);
    FUZZ_CHECK(doc.find("%%Trailer\nend\n%%Pages: " + std::to_string(opened) + "\n") !=
               std::string::npos);
    opened += page_limit ? 1 : 0;
  } else {
    // A page begun past the last page wanted is never closed.
    FUZZ_CHECK(closed == (page_limit ? opened - 1 : opened));
  }
  check_progress(err, opened, page_limit, run.options.encoding == platform::Encoding::kGb2312);
}

struct Typeset {
  std::string doc, err;
  glyphset::JobResult::End end = glyphset::JobResult::End::kEndOfInput;
};

Typeset typeset(const glyphset::Options& options, bool dsc, const std::string& text,
                fontfile::FontOpener& fonts) {
  Typeset t;
  platform::TextInput in(text);
  FUZZ_CHECK(in.set_encoding(options.encoding, options.ambiguous));
  platform::OutBuffer out(&t.doc);
  glyphset::PostScriptForm form;
  form.paper = options.paper;
  form.dsc = dsc;
  glyphset::PostScriptWriter writer(out, form);
  glyphset::MessagesToString messages(&t.err);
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
    // The page marks of --dsc and its trailer count the pages, not what they show.
    if (has_at(line, 0, "b /W ") || line == "e" || has_at(line, 0, "p (") ||
        has_at(line, 0, "%%")) {
      continue;
    }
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
  fuzz::RunInput run = fuzz::read_run_input(fuzz_data);
  const glyphset::Options& options = run.options;

  const Typeset t = typeset(options, run.dsc, run.text, run.fonts);
  FUZZ_CHECK(t.end != glyphset::JobResult::End::kOutputError);
  FUZZ_CHECK(t.end != glyphset::JobResult::End::kInputError);
  FUZZ_CHECK(t.end != glyphset::JobResult::End::kNoStartFont);
  FUZZ_CHECK(t.end != glyphset::JobResult::End::kInputChanged);
  const bool format_error = t.end == glyphset::JobResult::End::kFormatError;
  FUZZ_CHECK(has_at(t.doc, 0, run.dsc ? "%!PS-Adobe-3.0\n" : "%!PS-Adobe 2.0\n"));
  check_glyph_images(t.doc);
  if (!format_error) check_document(t.doc, t.err, t.end, run);
  // Only a format statement can stop a run early, and never with -f.
  FUZZ_CHECK(!format_error || options.format_statements_on);

  // A header line, here the text's first bytes whatever they are, leaves the
  // messages as they were (the pass that counts the pages says nothing; only
  // the report of boxes counts the header's too) and the run ends where it
  // ends without one.
  glyphset::Options plain = options;
  Typeset unheaded;
  if (options.header) {
    plain.header.reset();
    unheaded = typeset(plain, run.dsc, run.text, run.fonts);
    FUZZ_CHECK(unheaded.end == t.end);
    FUZZ_CHECK(without_report(unheaded.err) == without_report(t.err));
  }
  const Typeset& headless = options.header ? unheaded : t;

  // Keeping words whole moves text but never loses, adds or reorders any.
  // Where the page limit falls depends on the breaks, so that end is left out,
  // and so is a bad statement with --dsc, which drops the page it stops on;
  // so are the headers, whose page counts differ.
  if (options.wrap_words && t.end != glyphset::JobResult::End::kPageLimit &&
      !(run.dsc && format_error)) {
    plain.wrap_words = false;
    const Typeset unwrapped = typeset(plain, run.dsc, run.text, run.fonts);
    if (unwrapped.end == headless.end) FUZZ_CHECK(ink_of(headless.doc) == ink_of(unwrapped.doc));
  }
  return 0;
}
