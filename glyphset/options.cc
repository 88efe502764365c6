/*
 * Turns the options variable's words and then the command line into a CommandLine: each word
 * starting with '-' goes through read_option, which sets single-letter options itself and hands
 * '--' words to read_long_option. Only the first problem found is kept in line.problem, its
 * subject prefixed with the variable's name when the word came from there. After the options,
 * parse_command_line takes the input and output names, fills in header, title and turned paper,
 * then checks the page room. usage_text and help_text build the two help screens.
 */
#include "glyphset/options.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "glyphset/layout.h"
#include "glyphset/vertical_layout.h"
#include "platform/number_text.h"
#include "platform/option_number.h"
#include "platform/option_words.h"

namespace glyphset {
namespace {

// Far wider than any page, and small enough that no stop overflows.
constexpr int kMaxTabSize = 1000;

// The long options, for the suggestion after an unknown one.
const std::vector<std::string_view> kLongOptionNames = {
    "encoding",     "ambiguous",   "tab-size",      "wrap",         "paper",       "header",
    "pdf",          "dsc",         "title",         "quiet",        "help",        "version",
    "landscape",    "margins",     "size",          "columns",      "gutter",      "pages",
    "line-numbers", "header-left", "header-center", "header-right", "footer-left", "footer-center",
    "footer-right", "dots",        "vertical"};

// Where an option comes from: the variable's report names it.
struct OptionSource {
  // Null for words from the command line; otherwise the variable's name, which accepted puts in
  // front of each problem's subject.
  const char* variable = nullptr;  // null: the command line
};

// Keeps the first problem of the command line; true when there is none here.
bool accepted(CommandLine& line, const OptionSource& source,
              std::optional<platform::OptionProblem> problem) {
  // No problem: nothing is recorded and the caller may apply the value.
  if (!problem) return true;
  if (source.variable != nullptr) problem->subject = source.variable + (": " + problem->subject);
  // A later problem is dropped, but false is still returned, so its value is not applied either.
  if (!line.problem) line.problem = std::move(problem);
  return false;
}

void read_long_option(const char* arg, const OptionSource& source, CommandLine& line) {
  const platform::LongOption option = platform::split_long_option(arg);
  auto take = [&](std::optional<platform::OptionProblem> problem) {
    return accepted(line, source, std::move(problem));
  };
  // A bare "--" splits into an empty name and no value; "--=x" has a value and so falls through to
  // the unknown-option report.
  if (option.name.empty() && !option.value) {
    // "--" alone: ignored, as every "-" and a letter the program lacks.
  } else if (option.name == "encoding") {
    take(platform::read_encoding_option(arg, option, &line.options.encoding));
  } else if (option.name == "ambiguous") {
    take(platform::read_ambiguous_option(arg, option, &line.options.ambiguous));
  } else if (option.name == "tab-size") {
    // The range 1 to kMaxTabSize keeps tab_size positive, which next_tab_stop needs to move the
    // pen at all.
    take(platform::read_whole_number_option(arg, option, 1, kMaxTabSize,
                                            "a whole number of columns", "--tab-size=8",
                                            &line.options.tab_size));
  } else if (option.name == "wrap") {
    // Only the exact value "words" is taken; a bare --wrap or any other value is a problem, and
    // wrap_words keeps its earlier setting.
    if (option.value && *option.value == "words") {
      line.options.wrap_words = true;
    } else {
      take(platform::OptionProblem{arg, "unknown way of wrapping; use --wrap=words"});
    }
  } else if (option.name == "vertical") {
    // This flag and the ones below are set only when refuse_value reports no problem.
    if (take(platform::refuse_value(arg, option))) line.options.vertical = true;
  } else if (option.name == "paper") {
    PaperSize paper;
    // Parsed into a local first, so a bad --paper keeps any paper given earlier.
    if (take(read_paper_option(arg, option, &paper))) line.options.paper = paper;
  } else if (option.name == "dsc") {
    if (take(platform::refuse_value(arg, option))) line.dsc = true;
  } else if (option.name == "pdf") {
    if (take(platform::refuse_value(arg, option))) line.pdf = true;
  } else if (option.name == "quiet") {
    if (take(platform::refuse_value(arg, option))) line.quiet = true;
  } else if (option.name == "dots") {
    const std::string_view value = option.value.value_or("");
    // Exact match of three strings; a bare --dots compares "" and is refused. The first digit then
    // picks 16, 24 or 32.
    if (value == "16" || value == "24" || value == "32") {
      line.options.dots = value[0] == '1' ? 16 : value[0] == '2' ? 24 : 32;
    } else {
      take(platform::OptionProblem{arg, "glyphs come in 16, 24 or 32 dots; use --dots=24"});
    }
  } else if (option.name == "header") {
    // Bare --header gives an empty text now, replaced by the input name once it is known;
    // --header=TEXT clears that flag, so the last --header wins.
    line.options.header = std::string(option.value.value_or(""));
    line.header_names_input = !option.value;
  } else if (option.name == "title") {
    if (option.value) {
      line.title = std::string(*option.value);
    } else {
      take(platform::OptionProblem{arg, "give the title, as in --title=Notes"});
    }
  } else if (option.name == "help" || option.name == "version") {
    // Only a bare --help or --version on the command line ends the scan.
    take(platform::OptionProblem{arg,
                                 option.value ? "takes no value" : "belongs on the command line"});
  } else if (std::optional<platform::OptionProblem> page_problem;
             read_page_option(arg, option, &line.options.page, &page_problem)) {
    take(std::move(page_problem));
  } else {
    // The program is the subject, or the variable that holds the option.
    if (!line.problem) {
      line.problem =
          platform::OptionProblem{source.variable != nullptr ? source.variable : "glyphset",
                                  platform::unknown_option_text(arg, kLongOptionNames)};
    }
  }
}

// One option; false for a word that is no option.
bool read_option(const char* arg, const OptionSource& source, CommandLine& line) {
  // A lone "-" and unknown letters fall to default and still count as options, so they are skipped
  // without a problem.
  if (arg[0] != '-') return false;
  switch (arg[1]) {
  case 'c':
    // -c# and -e#: the number starts right after the letter; a repeat overrides an earlier one, as
    // for every option here.
    line.options.reuse_threshold = platform::option_number(arg + 2);
    break;
  case 'e':
    line.options.last_page = platform::option_number(arg + 2);
    break;
  case 'f':
    line.options.format_statements_on = false;
    break;
  case 'p':
    line.options.page_numbers_on = true;
    break;
  case '-':
    read_long_option(arg, source, line);
    break;
  default:
    break;
  }
  return true;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv, const char* variable) {
  CommandLine line;
  // With no arguments only the usage is shown; the variable is not read at all.
  if (argc <= 1) {
    line.show_usage = true;
    return line;
  }
  const OptionSource from_variable{kOptionsVariable};
  // The variable's words are read first so that command-line options, read later, override them; a
  // word without a leading '-' is a problem here, since files are named only on the command line.
  for (const std::string& word : platform::option_words(variable)) {
    if (!read_option(word.c_str(), from_variable, line)) {
      accepted(line, from_variable,
               platform::OptionProblem{word,
                                       "is no option; the variable holds options only, and "
                                       "files are named on the command line"});
    }
  }
  const OptionSource from_command_line;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const char* arg = argv[i];
    // Exact matches only; the scan stops here with the flag set, leaving any problem found so far
    // in line and the remaining words unread.
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) {
      (arg[2] == 'h' ? line.show_help : line.show_version) = true;
      return line;
    }
    read_option(arg, from_command_line, line);
  }
  // The options end at the first word not starting with '-', which is the input; the word after it
  // is the output, and any further words are not read.
  if (i < argc) line.input_name = argv[i];
  if (i + 1 < argc) line.output_name = argv[i + 1];
  // Only once the input is known can a bare --header name it; with no input the header stays
  // empty.
  if (line.header_names_input && line.input_name != nullptr) line.options.header = line.input_name;
  Options& options = line.options;
  if (line.input_name != nullptr) options.input_name = line.input_name;
  // The title defaults to options.input_name, which keeps its own default when no input is named.
  options.title = line.title.value_or(options.input_name);
  // Turned as the last step, so that --paper may come before or after it.
  if (options.page.landscape)
    options.paper = paper_for(options.paper.value_or(PaperSize()), options.page);
  // Room is checked only when no option failed, so the first option problem is the one reported.
  if (!line.problem) {
    // Vertical columns are laid out as lines of the page turned.
    const PaperSize paper = options.paper.value_or(PaperSize());
    line.problem = options.vertical
                       ? room_problem(turned_paper(paper), turned_page_options(options.page))
                       : room_problem(paper, options.page);
  }
  return line;
}

std::string usage_text(const char* program_name) {
  // The defaults shown are read from a default Options and LayoutSettings, so they follow any
  // change to those initializers.
  const Options options;
  const LayoutSettings settings;
  std::string text = "Print GB file to PS format (16x16 fonts) by Quorvane\n";
  text += "\n";
  // A null program name is left out, and the line then begins with the space.
  text += program_name != nullptr ? program_name : "";
  text += " [-options] gbfile [psfile]\n\n";
  text += "-f\t: ignore format statements (default=no)\n";
  text += "-p\t: output page numbers (no)\n";
  text += "-e#\t: end page to output (" + std::to_string(options.last_page) + ")\n";
  text += "-c#\t: compress (" + std::to_string(options.reuse_threshold) + ")\n";
  text += "\nFormat statements inside of < >:\n\n";
  text += "FS FK FF FH FA: change font to song, kai, fangsong, hei, fan\n";
  text += "OZ x y: scale font size to x width, y height\n";
  text += "ML x MR x MT y MB y: margin left, right, top, bottom\n";
  text += "OM x y: move to points x y, top left position as 0 0\n";
  text += "OX x: move to x points, 1 inch = 72 points\n";
  text += "OR x y: move to x y relative to current position\n";
  text += "OG g: gray level from 0.0=dark to 1.0=light\n";
  text += "OE: eject page\n";
  text +=
      "MI x: paragraph indent (default=" + platform::format_g(settings.paragraph_indent) + ")\n";
  text += "OC x OL y OP y: char spacing (" + platform::format_g(settings.char_spacing) +
          "), line spacing (" + platform::format_g(settings.line_spacing) +
          "), paragraph spacing (" + platform::format_g(settings.paragraph_spacing) + ")\n";
  return text;
}

}  // namespace glyphset

namespace glyphset {

// The defaults in this text are written in, not read from Options as usage_text does, so a changed
// default must be changed here too.
std::string help_text() {
  return "Usage: glyphset [OPTION]... GBFILE [PSFILE]\n"
         "  or:  glyphset --pdf [OPTION]... GBFILE [PDFFILE]\n"
         "Typeset a Chinese text file with 16x16 bitmap fonts, as PostScript (or PDF)\n"
         "written to PSFILE or to standard output.\n"
         "\n"
         "Text:\n"
         "      --encoding=NAME  gb2312 (default), utf-8, gbk, gb18030 or big5\n"
         "      --ambiguous=WIDTH  wide or narrow: East Asian Ambiguous characters of\n"
         "                       UTF-8 text (default: full width where GB 2312 has them)\n"
         "  -f                   ignore format statements: < is an ordinary character\n"
         "      --wrap=words     break lines between words, not before a Chinese comma\n"
         "      --tab-size=N     a tab stop every N half-width columns (default: none)\n"
         "      --vertical       columns from top to bottom, the first on the right\n"
         "\n"
         "Pages:\n"
         "  -e#                  last page to output (default 99; -e32767: no limit)\n"
         "  -p                   a page number at the foot of every page\n"
         "      --paper=NAME     letter (default), a4, a5, b5, legal or WIDTHxHEIGHT\n"
         "      --header[=TEXT]  TEXT (default the input's name) and n / N on every page\n"
         "      --landscape      the paper turned\n"
         "      --dots=N         16 (default), 24 or 32: glyphs of that many dots\n"
         "      --margins=T,R,B,L  the margins (or one length for all four; default 1in)\n"
         "      --size=LEN       the character box every page starts with (default 10pt)\n"
         "      --columns=N      the text area in N columns (1 to 8)\n"
         "      --gutter=LEN     the room between two columns (default 0.5in)\n"
         "      --pages=LIST     only these pages, as in 3-7 or 1,4,9-\n"
         "      --line-numbers[=K]  the number of every K-th line of the text beside it\n"
         "      --header-left=TEXT, --header-center=TEXT, --header-right=TEXT,\n"
         "      --footer-left=TEXT, --footer-center=TEXT, --footer-right=TEXT\n"
         "                       texts above and below every page, with the fields {file},\n"
         "                       {base}, {title}, {page}, {pages}, {date}, {mtime}\n"
         "\n"
         "Document:\n"
         "      --pdf            write a PDF instead of PostScript\n"
         "      --title=TEXT     the PDF's title (default the input's name)\n"
         "  -c#                  define glyphs used # times once (default 3)\n"
         "      --dsc            PostScript that psselect and psnup can take apart\n"
         "\n"
         "Messages:\n"
         "      --quiet          no progress text (Page: 1 2); warnings still shown\n"
         "      --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "\n"
         "Options in GLYPHSET_OPTIONS, split at white space, are read before the command\n"
         "line's, which win. An option's value is in its own argument (-e5, not -e 5).\n"
         "Format statements in the text, between < and >: glyphset with no arguments\n"
         "lists them; glyphset(1) tells more.\n";
}

}  // namespace glyphset
