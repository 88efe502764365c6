// The command line of glyphset: options, then the input name, then optionally
// the output name. An option is "-" and a letter, its value in the same
// argument (-e5, -c2); options count only before the first other argument.
// Long options ("--encoding=utf-8") stand among them; an unknown one is an
// error, an unknown letter is ignored. The options of GLYPHSET_OPTIONS come
// first, as if written before the command line's own.
#ifndef GLYPHSET_OPTIONS_H_
#define GLYPHSET_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "glyphset/page_options.h"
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
  // --vertical: columns from top to bottom, read from right to left.
  bool vertical = false;
  // --paper=NAME; without it the pages are US Letter and the document asks
  // for no paper.
  std::optional<PaperSize> paper;
  // --header[=TEXT]: the left side of a header line on every page, as
  // written on the command line; --header alone gives the input's name.
  std::optional<std::string> header;
  // --landscape, --margins, --size, --columns, --gutter, --pages,
  // --line-numbers and the header and footer texts.
  PageOptions page;
  // The input as the fields of the header and footer texts show it: its
  // name, the day of the run and the day the input was changed (seconds
  // since 1970, UTC).
  std::string input_name;  // as given on the command line
  std::string title;       // --title, else the input's name
  int64_t run_date = 0;
  int64_t input_mtime = 0;
  // --dots=16|24|32: the glyph files the glyphs are drawn from (song24.fon);
  // a face without a file of that size is drawn from its 16-dot file.
  int dots = 16;
  // The most pages the document can hold: the text past them is left out,
  // and the run fails. Set by the document's form, not by an option.
  int64_t most_pages = INT64_MAX;
};

// The variable whose options come before the command line's.
constexpr char kOptionsVariable[] = "GLYPHSET_OPTIONS";

struct CommandLine {
  bool show_usage = false;    // no arguments at all
  bool show_help = false;     // --help
  bool show_version = false;  // --version
  bool pdf = false;           // --pdf: a PDF document instead of PostScript
  bool dsc = false;           // --dsc: PostScript that page tools can take apart
  bool quiet = false;         // --quiet: no progress text
  // --title=TEXT: the PDF's title; without it the input's name as given.
  std::optional<std::string> title;
  Options options;
  const char* input_name = nullptr;   // null: no file name after the options
  const char* output_name = nullptr;  // null: the document goes to standard output
  // A long option given wrong, or anything but an option in the variable.
  std::optional<platform::OptionProblem> problem;
  bool header_names_input = false;  // --header without "=": filled in with input_name
};

// Reads argv (argv[0] is the program name) after the words of `variable`
// (the text of GLYPHSET_OPTIONS; null when unset), which are options only.
// Unknown letters, capitals, digits and a lone "-" or "--" are ignored; a
// later option wins, so the command line's win over the variable's; arguments
// after the output name are ignored. A long option given wrong, one the
// program does not have, or a word of the variable that is no option is kept
// as `problem` (the first one), for the program to report before it opens
// anything: "glyphset" is the subject of an unknown option, the argument
// that of a bad value; from the variable, its name stands before them. Among
// the options of the command line, --help and --version end the scan. With
// no arguments the usage text is all, whatever the variable holds.
CommandLine parse_command_line(int argc, char** argv, const char* variable = nullptr);

// The usage text, with the program name as the platform passed it: what a
// command line without arguments prints.
std::string usage_text(const char* program_name);

// What --help prints: every option, one line each, grouped.
std::string help_text();

}  // namespace glyphset

#endif  // GLYPHSET_OPTIONS_H_
