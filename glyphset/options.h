// The command line of glyphset: options, then the input name, then optionally
// the output name. An option is "-" and a letter, its value in the same
// argument (-e5, -c2); options count only before the first other argument.
// Long options ("--encoding=utf-8") stand among them; an unknown one is
// ignored like an unknown letter.
#ifndef GLYPHSET_OPTIONS_H_
#define GLYPHSET_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "glyphset/paper.h"
#include "platform/long_option.h"
#include "platform/text_decoder.h"

namespace glyphset {

struct Options {
  bool format_statements_on = true;  // -f clears it
  bool page_numbers_on = false;      // -p sets it
  int16_t last_page = 99;            // -e#
  int16_t reuse_threshold = 3;       // -c#
  // --encoding=NAME
  platform::Encoding encoding = platform::Encoding::kGb2312;
  // --ambiguous=wide|narrow: the width of East Asian Ambiguous characters in
  // a text laid out by a terminal's rule.
  platform::AmbiguousWidth ambiguous = platform::AmbiguousWidth::kChinese;
  // --tab-size=N: a tab moves to the next stop every N half-width columns;
  // 0 drops tabs.
  int tab_size = 0;
  // --wrap=words: lines break between words and around Chinese marks.
  bool wrap_words = false;
  // --paper=NAME; without it the pages are US Letter and the document asks
  // for no paper.
  std::optional<PaperSize> paper;
  // --header[=TEXT]: the left side of a header line on every page, as
  // written on the command line; --header alone gives the input's name.
  std::optional<std::string> header;
  // --dots=16|24|32: the glyph files the glyphs are drawn from (song24.fon);
  // a face without a file of that size is drawn from its 16-dot file.
  int dots = 16;
  // The most pages the document can hold: the text past them is left out,
  // and the run fails. Set by the document's form, not by an option.
  int64_t most_pages = INT64_MAX;
};

struct CommandLine {
  bool show_usage = false;    // no arguments at all, or --help
  bool show_version = false;  // --version
  bool pdf = false;           // --pdf: a PDF document instead of PostScript
  bool dsc = false;           // --dsc: PostScript that page tools can take apart
  Options options;
  const char* input_name = nullptr;   // null: no file name after the options
  const char* output_name = nullptr;  // null: the document goes to standard output
  // A long option given wrong.
  std::optional<platform::OptionProblem> problem;
  bool header_names_input = false;  // --header without "=": filled in with input_name
};

// Reads argv (argv[0] is the program name). Unknown letters, capitals, digits
// and a lone "-" are ignored; a later option wins; arguments after the output
// name are ignored. A long option given wrong is kept as `problem` (the
// first one), for the program to report before it opens anything. Among the
// options, --help and --version end the scan; any other argument that begins
// with "--" and is no long option of the program is ignored like an unknown
// letter.
CommandLine parse_command_line(int argc, char** argv);

// The usage text, with the program name as the platform passed it.
std::string usage_text(const char* program_name);

}  // namespace glyphset

#endif  // GLYPHSET_OPTIONS_H_
