/*
 * Checks parse_command_line and usage_text against tables of argument lists. Each test feeds its
 * words through the parse helper and compares the flags, option values, file names and first
 * recorded problem with each row. The tests cover short and long options, the GLYPHSET_OPTIONS
 * text, and the point where file names begin, plus how out-of-range numbers are clamped and which
 * value wins when an option repeats. Problems are compared as subject, ": " and description
 * joined, the form in which they are reported.
 */
#include "glyphset/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphset {
namespace {

// Builds an argv from words, with words[0] as the program name and a null entry after the last, as
// main receives it. Both vectors are static because the returned CommandLine keeps input_name and
// output_name as pointers into these strings. Those pointers stay valid only until the next call
// reassigns kept, so every test reads a result before parsing again.
CommandLine parse(std::vector<std::string> words, const char* variable = nullptr) {
  static std::vector<std::string> kept;
  kept = std::move(words);
  static std::vector<char*> argv;
  argv.clear();
  // w.data() gives a writable char* since C++17, matching the char** parse_command_line takes;
  // kept is not resized afterwards, so the pointers hold.
  for (std::string& w : kept) argv.push_back(w.data());
  argv.push_back(nullptr);
  // argc counts the words only, not the trailing null entry.
  return parse_command_line(static_cast<int>(kept.size()), argv.data(), variable);
}

TEST(CommandLineTest, Table) {
  // Rows: "-e" then "-ex" leaves 0. "-e70000" and "-c65536" clamp to 32767 and "-e-99999" to
  // -32768, the int16_t range of the fields. Leading zeros in "-c000000000000002" give 2 without
  // overflow, and "-e 5" reads 5. "-fx" and "-pp" still act as -f and -p. Once "in" is read,
  // "--help" and "-p" become the output name, and words after the output name are dropped.
  const struct {
    std::vector<std::string> words;
    bool format_on, numbers_on;
    int last_page, threshold;
    const char* input;
    const char* output;
  } kCases[] = {
      {{"gs", "in"}, true, false, 99, 3, "in", nullptr},
      {{"gs", "-e5", "-c2", "-f", "-p", "in", "out"}, false, true, 5, 2, "in", "out"},
      {{"gs", "-e", "-ex", "in"}, true, false, 0, 3, "in", nullptr},
      {{"gs", "-e70000", "-c-3", "in"}, true, false, 32767, -3, "in", nullptr},
      {{"gs", "-e40000", "-c65536", "in"}, true, false, 32767, 32767, "in", nullptr},
      {{"gs", "-e-99999", "-c000000000000002", "in"}, true, false, -32768, 2, "in", nullptr},
      {{"gs", "--", "in"}, true, false, 99, 3, "in", nullptr},
      {{"gs", "in", "--help"}, true, false, 99, 3, "in", "--help"},
      {{"gs", "-fx", "-pp", "in"}, false, true, 99, 3, "in", nullptr},
      {{"gs", "-x", "-P", "-", "-5", "-E3", "in"}, true, false, 99, 3, "in", nullptr},
      {{"gs", "-e3", "-e7", "in"}, true, false, 7, 3, "in", nullptr},
      {{"gs", "in", "-p"}, true, false, 99, 3, "in", "-p"},
      {{"gs", "in", "out", "third", "-f"}, true, false, 99, 3, "in", "out"},
      {{"gs", "-e 5", "in"}, true, false, 5, 3, "in", nullptr},
      {{"gs", "-p"}, true, true, 99, 3, nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    // Rows are parsed without the variable, so only the command line's words count.
    CommandLine line = parse(c.words);
    EXPECT_FALSE(line.show_usage);
    EXPECT_FALSE(line.show_version);
    EXPECT_EQ(line.options.format_statements_on, c.format_on);
    EXPECT_EQ(line.options.page_numbers_on, c.numbers_on);
    EXPECT_EQ(line.options.last_page, c.last_page);
    EXPECT_EQ(line.options.reuse_threshold, c.threshold);
    // A null name compares as the empty string, so a row's nullptr means no name was found; no row
    // names an empty file, which would look the same.
    EXPECT_EQ(line.input_name == nullptr ? "" : std::string(line.input_name),
              c.input == nullptr ? "" : c.input);
    EXPECT_EQ(line.output_name == nullptr ? "" : std::string(line.output_name),
              c.output == nullptr ? "" : c.output);
  }
  // A lone program name is the only case here that sets show_usage; every row above has more words
  // and expects it false.
  EXPECT_TRUE(parse({"gs"}).show_usage);
}

// --help and --version count where options do, and the first of them wins.
TEST(CommandLineTest, HelpAndVersion) {
  // Rows: whichever of --help and --version comes first is set and ends the scan, leaving the
  // other false. An earlier -e5 does not stop them. After "in", --version is a file name and sets
  // nothing. The usage field is compared with show_help.
  const struct {
    std::vector<std::string> words;
    bool usage, version;
  } kCases[] = {
      {{"gs", "--help"}, true, false},
      {{"gs", "--version"}, false, true},
      {{"gs", "-e5", "--help", "in"}, true, false},
      {{"gs", "--version", "--help"}, false, true},
      {{"gs", "--help", "--version"}, true, false},
      {{"gs", "in", "--version"}, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    CommandLine line = parse(c.words);
    // --help sets show_help, not show_usage, which only the bare command line sets.
    EXPECT_FALSE(line.show_usage);
    EXPECT_EQ(line.show_help, c.usage);
    EXPECT_EQ(line.show_version, c.version);
  }
}

// --pdf stands anywhere among the options, changes none of them, and is no
// option once the file names have begun; it takes no value.
TEST(CommandLineTest, PdfOption) {
  // Rows: --pdf may come before or after short options, and -e3 still gives last_page 3. "--pdfx",
  // "--PDF" and "--pdf=yes" are each a problem, since names match exactly and --pdf takes no
  // value. After "in" it is the output name.
  const struct {
    std::vector<std::string> words;
    bool pdf;
    bool problem;
    int last_page;
    const char* input;
    const char* output;
  } kCases[] = {
      {{"gs", "--pdf", "in", "out"}, true, false, 99, "in", "out"},
      {{"gs", "-e3", "--pdf", "-p", "in"}, true, false, 3, "in", nullptr},
      {{"gs", "-e3", "-p", "--pdf", "in"}, true, false, 3, "in", nullptr},
      {{"gs", "in", "--pdf"}, false, false, 99, "in", "--pdf"},
      {{"gs", "--pdfx", "in"}, false, true, 99, "in", nullptr},
      {{"gs", "--PDF", "in"}, false, true, 99, "in", nullptr},
      {{"gs", "--pdf=yes", "in"}, false, true, 99, "in", nullptr},
      {{"gs", "--pdf"}, true, false, 99, nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    CommandLine line = parse(c.words);
    EXPECT_EQ(line.pdf, c.pdf);
    // A problem does not end the scan: rows with one still find "in" as the input name.
    EXPECT_EQ(line.problem.has_value(), c.problem);
    EXPECT_EQ(line.options.last_page, c.last_page);
    // 3 is the default threshold and no row gives -c, so any other value means --pdf touched the
    // options.
    EXPECT_EQ(line.options.reuse_threshold, 3);
    EXPECT_EQ(line.input_name == nullptr ? "" : std::string(line.input_name),
              c.input == nullptr ? "" : c.input);
    EXPECT_EQ(line.output_name == nullptr ? "" : std::string(line.output_name),
              c.output == nullptr ? "" : c.output);
  }
}

// --tab-size takes a whole number of columns, 1 to 1000, and nothing else.
TEST(CommandLineTest, TabSize) {
  // Every refused form shares this one description, and the subject is the whole argument, as the
  // loop checks.
  const std::string kRange = "give a whole number of columns from 1 to 1000, as in --tab-size=8";
  // Rows: 1 and 1000 are the ends of the accepted range, and "0008" reads as 8. Zero, 1001, a
  // number too long for any integer, a sign, a leading space, trailing letters, an empty value and
  // a missing "=" are all refused. A refused value leaves tab_size at its default 0.
  const struct {
    std::string word;
    int tab_size;
    std::string problem;  // empty: none
  } kCases[] = {
      {"--tab-size=8", 8, ""},
      {"--tab-size=1", 1, ""},
      {"--tab-size=1000", 1000, ""},
      {"--tab-size=0008", 8, ""},
      {"--tab-size=0", 0, kRange},
      {"--tab-size=1001", 0, kRange},
      {"--tab-size=99999999999999999999999", 0, kRange},
      {"--tab-size=-4", 0, kRange},
      {"--tab-size=+4", 0, kRange},
      {"--tab-size= 4", 0, kRange},
      {"--tab-size=4x", 0, kRange},
      {"--tab-size=", 0, kRange},
      {"--tab-size", 0, kRange},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    CommandLine line = parse({"gs", c.word, "in"});
    EXPECT_EQ(line.options.tab_size, c.tab_size);
    // ASSERT ends the row before problem is dereferenced when its presence is not as expected.
    ASSERT_EQ(line.problem.has_value(), !c.problem.empty());
    if (line.problem) {
      EXPECT_EQ(line.problem->subject, c.word);
      EXPECT_EQ(line.problem->description, c.problem);
    }
  }
  // Of two valid --tab-size options the later is kept: 4 then 2 gives 2.
  EXPECT_EQ(parse({"gs", "--tab-size=4", "--tab-size=2", "in"}).options.tab_size, 2);
  // Without the option tab_size stays 0, the same value a refused option leaves.
  EXPECT_EQ(parse({"gs", "in"}).options.tab_size, 0);
}

TEST(CommandLineTest, Wrap) {
  // Only the exact lowercase "words" is taken; "Words", another way, an empty value and the bare
  // option all give this description and leave wrap_words false.
  const std::string kOnlyWords = "unknown way of wrapping; use --wrap=words";
  const struct {
    std::string word;
    bool words;
    std::string problem;  // empty: none
  } kCases[] = {
      {"--wrap=words", true, ""},          {"--wrap=Words", false, kOnlyWords},
      {"--wrap=chars", false, kOnlyWords}, {"--wrap=", false, kOnlyWords},
      {"--wrap", false, kOnlyWords},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    CommandLine line = parse({"gs", c.word, "in"});
    EXPECT_EQ(line.options.wrap_words, c.words);
    ASSERT_EQ(line.problem.has_value(), !c.problem.empty());
    if (line.problem) {
      EXPECT_EQ(line.problem->subject, c.word);
      EXPECT_EQ(line.problem->description, c.problem);
    }
  }
  // The first problem is the one reported.
  EXPECT_EQ(parse({"gs", "--wrap=x", "--tab-size=0", "in"}).problem->subject, "--wrap=x");
  // wrap_words is false when --wrap is absent.
  EXPECT_FALSE(parse({"gs", "in"}).options.wrap_words);
}

TEST(CommandLineTest, Dots) {
  // Only 16, 24 and 32 are taken, written exactly: "024" is refused although --tab-size reads
  // "0008" as 8. A refused value leaves dots at 16.
  const std::string kSizes = "glyphs come in 16, 24 or 32 dots; use --dots=24";
  const struct {
    std::string word;
    int dots;
    std::string problem;  // empty: none
  } kCases[] = {
      {"--dots=16", 16, ""},     {"--dots=24", 24, ""},      {"--dots=32", 32, ""},
      {"--dots=48", 16, kSizes}, {"--dots=024", 16, kSizes}, {"--dots=", 16, kSizes},
      {"--dots", 16, kSizes},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    CommandLine line = parse({"gs", c.word, "in"});
    EXPECT_EQ(line.options.dots, c.dots);
    ASSERT_EQ(line.problem.has_value(), !c.problem.empty());
    // Only the description is checked here; the subject is not compared in this test.
    if (line.problem) EXPECT_EQ(line.problem->description, c.problem);
  }
  // 16 is the size used when --dots is absent.
  EXPECT_EQ(parse({"gs", "in"}).options.dots, 16);
}

// --header alone takes the input's name as given, --header=TEXT the text,
// even an empty one; the last --header wins.
TEST(CommandLineTest, HeaderOption) {
  // Rows: bare --header takes the input name as given ("dir/in.txt", not "out"), though that name
  // comes later. "--header=" keeps an empty text that still counts as a header. The value is split
  // at the first "=", so "a=b" stays whole. The last --header wins in either order. After "in.txt"
  // the word is the output name and sets no header. With no input name, a bare --header gives "".
  const struct {
    std::vector<std::string> words;
    const char* header;  // null: no header
  } kCases[] = {
      {{"gs", "in.txt"}, nullptr},
      {{"gs", "--header", "dir/in.txt", "out"}, "dir/in.txt"},
      {{"gs", "--header=", "in.txt"}, ""},
      {{"gs", "--header=Notes 1", "-p", "in.txt"}, "Notes 1"},
      {{"gs", "--header=a=b", "in.txt"}, "a=b"},
      {{"gs", "--header=x", "--header", "in.txt"}, "in.txt"},
      {{"gs", "--header", "--header=x", "in.txt"}, "x"},
      {{"gs", "in.txt", "--header"}, nullptr},
      {{"gs", "--header"}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    CommandLine line = parse(c.words);
    EXPECT_FALSE(line.problem.has_value());
    // has_value is checked apart from the text so that an empty header is told from no header at
    // all.
    ASSERT_EQ(line.options.header.has_value(), c.header != nullptr);
    if (c.header != nullptr) {
      EXPECT_EQ(*line.options.header, c.header);
    }
  }
}

// An argument that begins with "--" and names no long option is an error,
// with the nearest name; a letter the program lacks is still ignored.
TEST(CommandLineTest, UnknownLongOptions) {
  // Rows: an unknown long option has "glyphset" as subject and, where a known name is close, that
  // name as a hint ("--papr" to --paper, "--Header" to --header). "--verbose" and "--=x" get the
  // pointer to --help. A bad value such as "--help=1" has the argument as subject. The first
  // problem is kept when a later one follows. After "in", even "--papr" is a file name. "-Q", "-"
  // and "--" are ignored.
  const struct {
    std::vector<std::string> words;
    const char* report;
  } kCases[] = {
      {{"gs", "--papr=a4", "in"}, "glyphset: unknown option --papr=a4 (did you mean --paper?)"},
      {{"gs", "--encodng=utf-8", "in"},
       "glyphset: unknown option --encodng=utf-8 (did you mean --encoding?)"},
      {{"gs", "--qiet", "in"}, "glyphset: unknown option --qiet (did you mean --quiet?)"},
      {{"gs", "--tite=x", "in"}, "glyphset: unknown option --tite=x (did you mean --title?)"},
      {{"gs", "--helpx", "in"}, "glyphset: unknown option --helpx (did you mean --help?)"},
      {{"gs", "--verbose", "in"}, "glyphset: unknown option --verbose (--help lists the options)"},
      {{"gs", "--=x", "in"}, "glyphset: unknown option --=x (--help lists the options)"},
      {{"gs", "--headers", "in"}, "glyphset: unknown option --headers (did you mean --header?)"},
      {{"gs", "--Header", "in"}, "glyphset: unknown option --Header (did you mean --header?)"},
      {{"gs", "--help=1", "in"}, "--help=1: takes no value"},
      // The first problem is the one told.
      {{"gs", "--x", "--paper=a3", "in"},
       "glyphset: unknown option --x (--help lists the options)"},
      {{"gs", "--quiet=1", "--x", "in"}, "--quiet=1: takes no value"},
      // Once the file names have begun, words are file names.
      {{"gs", "in", "--papr"}, nullptr},
      {{"gs", "-Q", "-", "--", "in"}, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    CommandLine line = parse(c.words);
    ASSERT_EQ(line.problem.has_value(), c.report != nullptr);
    if (line.problem) {
      EXPECT_EQ(line.problem->subject + ": " + line.problem->description, c.report);
    }
    // Every row, problems included, finds "in" as the input, so a recorded problem does not cut
    // the scan short.
    EXPECT_EQ(std::string(line.input_name), "in");
  }
}

// GLYPHSET_OPTIONS: its options come first, and the command line's win.
TEST(CommandLineTest, OptionsVariable) {
  // Rows: an unset and an empty variable both leave the defaults. The variable's -e32767, utf-8
  // and a4 apply alone, but the command line's later -e5, gbk and letter override them while the
  // variable's -f survives. Words in the variable may be split by tabs, newlines and runs of
  // spaces, and "-x", "-Q" and "-" are ignored there too.
  const struct {
    const char* variable;
    std::vector<std::string> words;
    bool format_on, numbers_on, pdf, quiet;
    int last_page;
    platform::Encoding encoding;
    // Paper is compared in points: a4 gives 595x842 and letter 612x792.
    const char* paper;  // the width x height, or null for none
  } kCases[] = {
      {nullptr, {"gs", "in"}, true, false, false, false, 99, platform::Encoding::kGb2312, nullptr},
      {"", {"gs", "in"}, true, false, false, false, 99, platform::Encoding::kGb2312, nullptr},
      {"-f -e32767 --encoding=utf-8 --paper=a4",
       {"gs", "in"},
       false,
       false,
       false,
       false,
       32767,
       platform::Encoding::kUtf8,
       "595x842"},
      {"-f -e32767 --encoding=utf-8 --paper=a4",
       {"gs", "-e5", "--encoding=gbk", "--paper=letter", "in"},
       false,
       false,
       false,
       false,
       5,
       platform::Encoding::kGbk,
       "612x792"},
      {"\t--pdf\n --quiet  -p ",
       {"gs", "in", "out"},
       true,
       true,
       true,
       true,
       99,
       platform::Encoding::kGb2312,
       nullptr},
      // Letters the program lacks are ignored there as on the command line.
      {"-x -Q -",
       {"gs", "-e3", "in"},
       true,
       false,
       false,
       false,
       3,
       platform::Encoding::kGb2312,
       nullptr},
  };
  for (const auto& c : kCases) {
    // An unset variable is labelled "(unset)" so failure output tells it from the empty one.
    SCOPED_TRACE(c.variable == nullptr ? "(unset)" : c.variable);
    CommandLine line = parse(c.words, c.variable);
    EXPECT_FALSE(line.problem.has_value());
    EXPECT_FALSE(line.show_usage);
    EXPECT_EQ(line.options.format_statements_on, c.format_on);
    EXPECT_EQ(line.options.page_numbers_on, c.numbers_on);
    EXPECT_EQ(line.pdf, c.pdf);
    EXPECT_EQ(line.quiet, c.quiet);
    EXPECT_EQ(line.options.last_page, c.last_page);
    EXPECT_EQ(line.options.encoding, c.encoding);
    ASSERT_EQ(line.options.paper.has_value(), c.paper != nullptr);
    if (c.paper != nullptr) {
      EXPECT_EQ(std::to_string(line.options.paper->width) + "x" +
                    std::to_string(line.options.paper->height),
                c.paper);
    }
    EXPECT_EQ(std::string(line.input_name), "in");
  }
  // Without arguments the usage text, whatever the variable holds.
  EXPECT_TRUE(parse({"gs"}, "--papr=a4 in.txt").show_usage);
  // With only the program name, no problem is recorded from the variable, so its "--papr=a4" and
  // file name go unreported.
  EXPECT_FALSE(parse({"gs"}, "--papr=a4 in.txt").problem.has_value());
  // --header in the variable names the input of the command line.
  EXPECT_EQ(*parse({"gs", "notes.txt"}, "--header").options.header, "notes.txt");
  // The command line's --header=x wins over the variable's bare --header, which alone would take
  // the command line's notes.txt.
  EXPECT_EQ(*parse({"gs", "--header=x", "notes.txt"}, "--header").options.header, "x");
}

// What the variable gets wrong is told as on the command line, naming it.
TEST(CommandLineTest, OptionsVariableProblems) {
  // Rows: a problem from the variable has GLYPHSET_OPTIONS before the usual subject. A bad paper
  // there is reported even when the command line gives a good one. A word that is no option,
  // --help and --version are all refused in the variable. The variable is read first, so its
  // problem is kept over the command line's. After a valid variable, the command line's "--y" is
  // the one reported.
  const struct {
    const char* variable;
    std::vector<std::string> words;
    const char* report;
  } kCases[] = {
      {"--papr=a4",
       {"gs", "in"},
       "GLYPHSET_OPTIONS: unknown option --papr=a4 (did you mean --paper?)"},
      {"-f --paper=a3",
       {"gs", "--paper=a4", "in"},
       "GLYPHSET_OPTIONS: --paper=a3: unknown paper; use letter, a4, a5, b5, legal, or "
       "WIDTHxHEIGHT in points or with a unit (210x297mm, 8.5x11in), each side 1 to 14400 "
       "points"},
      {"--tab-size=0",
       {"gs", "in"},
       "GLYPHSET_OPTIONS: --tab-size=0: give a whole number of columns from 1 to 1000, as in "
       "--tab-size=8"},
      {"-f notes.txt",
       {"gs", "in"},
       "GLYPHSET_OPTIONS: notes.txt: is no option; the variable holds options only, and files "
       "are named on the command line"},
      {"--help", {"gs", "in"}, "GLYPHSET_OPTIONS: --help: belongs on the command line"},
      {"--version", {"gs", "in"}, "GLYPHSET_OPTIONS: --version: belongs on the command line"},
      // The variable is read first, so its problem is the first.
      {"--x",
       {"gs", "--y", "in"},
       "GLYPHSET_OPTIONS: unknown option --x (--help lists the options)"},
      {"-f", {"gs", "--y", "in"}, "glyphset: unknown option --y (--help lists the options)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.variable);
    CommandLine line = parse(c.words, c.variable);
    // Every row expects a problem, so ASSERT guards the dereference that follows.
    ASSERT_TRUE(line.problem.has_value());
    EXPECT_EQ(line.problem->subject + ": " + line.problem->description, c.report);
  }
  // --help on the command line still shows the help, a bad variable or not.
  EXPECT_TRUE(parse({"gs", "--help"}, "--x").show_help);
}

// The comparison is exact, so any change to the wording, tabs or blank lines of the usage text
// must change this string too. The program name appears in the synopsis line just as passed, "./"
// included.
TEST(UsageTextTest, Exact) {
  EXPECT_EQ(usage_text("./glyphset"),
            "Print GB file to PS format (16x16 fonts) by Quorvane\n"
            "\n"
            "./glyphset [-options] gbfile [psfile]\n"
            "\n"
            "-f\t: ignore format statements (default=no)\n"
            "-p\t: output page numbers (no)\n"
            "-e#\t: end page to output (99)\n"
            "-c#\t: compress (3)\n"
            "\n"
            "Format statements inside of < >:\n"
            "\n"
            "FS FK FF FH FA: change font to song, kai, fangsong, hei, fan\n"
            "OZ x y: scale font size to x width, y height\n"
            "ML x MR x MT y MB y: margin left, right, top, bottom\n"
            "OM x y: move to points x y, top left position as 0 0\n"
            "OX x: move to x points, 1 inch = 72 points\n"
            "OR x y: move to x y relative to current position\n"
            "OG g: gray level from 0.0=dark to 1.0=light\n"
            "OE: eject page\n"
            "MI x: paragraph indent (default=0)\n"
            "OC x OL y OP y: char spacing (0), line spacing (2), paragraph spacing (0)\n");
}

}  // namespace
}  // namespace glyphset
