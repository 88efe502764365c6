/*
 * Tests parse_command_line with tables of argument lists and the fields expected from each. Each
 * loop parses one row and labels any failure with the row's arguments in brackets through
 * SCOPED_TRACE. It then compares the action, the problem text and the output. Sources are
 * flattened into one bracketed string, so a single comparison covers each path, its options and
 * their order. The tables cover the forms of each option, options for a single source, clashing
 * actions, --unicode, --dots, --threshold and --except, including the exact wording of each
 * problem.
 */
#include "glyphfont/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace glyphfont {
namespace {

// Covers every action and error message. For example, "-o a.fon -o b.fon" keeps the last name,
// "--" turns "-u.hex" and "-t" into sources, and "-x --version --help" gives kVersion because
// --version returns before --help is read.
TEST(ParseCommandLine, Cases) {
  using A = CommandLine;
  const struct {
    std::vector<std::string> args;
    CommandLine::Action action;
    const char* output;
    // The fields are the path, "t" for traditional, the face index, and "m" for monochrome, with
    // "-" for a flag that is off. An empty string means no sources were kept.
    const char* sources;  // each as [path|t|face|m]
    const char* problem;
  } kCases[] = {
      {{"u.hex"}, A::kRun, "song16.fon", "[u.hex|-|0|-]", ""},
      {{"-o", "k.fon", "u.hex"}, A::kRun, "k.fon", "[u.hex|-|0|-]", ""},
      {{"u.hex", "-o", "k.fon"}, A::kRun, "k.fon", "[u.hex|-|0|-]", ""},
      {{"-ok.fon", "u.hex"}, A::kRun, "k.fon", "[u.hex|-|0|-]", ""},
      {{"--output=k.fon", "u.hex"}, A::kRun, "k.fon", "[u.hex|-|0|-]", ""},
      {{"--output", "k.fon", "u.hex"}, A::kRun, "k.fon", "[u.hex|-|0|-]", ""},
      {{"-o", "a.fon", "-o", "b.fon", "u.hex"}, A::kRun, "b.fon", "[u.hex|-|0|-]", ""},
      {{"--", "-u.hex"}, A::kRun, "song16.fon", "[-u.hex|-|0|-]", ""},
      {{"-"}, A::kRun, "song16.fon", "[-|-|0|-]", ""},
      // Source options hold for the one source after them.
      {{"a.ttc", "-t", "--face", "2", "--mono", "a.ttc", "s.fon"},
       A::kRun,
       "song16.fon",
       "[a.ttc|-|0|-][a.ttc|t|2|m][s.fon|-|0|-]",
       ""},
      {{"--traditional", "--face=1", "a.ttc"}, A::kRun, "song16.fon", "[a.ttc|t|1|-]", ""},
      {{"--", "-t", "a.ttc"}, A::kRun, "song16.fon", "[-t|-|0|-][a.ttc|-|0|-]", ""},
      {{"--info", "a.fon", "b.fon"}, A::kInfo, "song16.fon", "[a.fon|-|0|-][b.fon|-|0|-]", ""},
      {{"--specimen", "s.gb"}, A::kSpecimen, "song16.fon", "", ""},
      {{"--help"}, A::kHelp, "song16.fon", "", ""},
      {{"-h", "u.hex"}, A::kHelp, "song16.fon", "", ""},
      {{"-x", "--help"}, A::kHelp, "song16.fon", "", ""},
      {{"--version"}, A::kVersion, "song16.fon", "", ""},
      {{"-x", "--version", "--help"}, A::kVersion, "song16.fon", "", ""},
      {{}, A::kUsageError, "song16.fon", "", "no source font given"},
      {{"-o", "k.fon"}, A::kUsageError, "k.fon", "", "no source font given"},
      {{"u.hex", "-o"},
       A::kUsageError,
       "song16.fon",
       "[u.hex|-|0|-]",
       "option -o needs a file name"},
      {{"-o", "", "u.hex"}, A::kUsageError, "", "[u.hex|-|0|-]", "empty output file name"},
      {{"-x", "u.hex"}, A::kUsageError, "song16.fon", "[u.hex|-|0|-]", "unknown option -x"},
      {{"--hepl", "u.hex"}, A::kUsageError, "song16.fon", "[u.hex|-|0|-]", "unknown option --hepl"},
      {{"u.hex", "-t"},
       A::kUsageError,
       "song16.fon",
       "[u.hex|-|0|-]",
       "option -t is not followed by a source"},
      {{"--face", "x", "a.ttc"},
       A::kUsageError,
       "song16.fon",
       "[a.ttc|-|0|-]",
       "option --face needs a face number from 0 to 65535"},
      {{"--face=-1", "a.ttc"},
       A::kUsageError,
       "song16.fon",
       "[a.ttc|-|0|-]",
       "option --face needs a face number from 0 to 65535"},
      {{"a.ttc", "--face"},
       A::kUsageError,
       "song16.fon",
       "[a.ttc|-|0|-]",
       "option --face needs a face number from 0 to 65535"},
      {{"--report", "u.hex"}, A::kUsageError, "song16.fon", "", "no source font given"},
      {{"--info"}, A::kUsageError, "song16.fon", "", "--info needs a font file"},
      {{"--specimen", "s.gb", "u.hex"},
       A::kUsageError,
       "song16.fon",
       "[u.hex|-|0|-]",
       "--specimen takes no source"},
      {{"--info", "--specimen", "s.gb", "a.fon"},
       A::kUsageError,
       "song16.fon",
       "[a.fon|-|0|-]",
       "--info and --specimen do not go together"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    // Names a failing case by its arguments, e.g. "[-o][k.fon][u.hex]".
    SCOPED_TRACE(joined);
    CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.problem, c.problem);
    // Help and version return a fresh CommandLine, so their output would only be the struct's
    // default.
    if (c.action != A::kHelp && c.action != A::kVersion) {
      EXPECT_EQ(line.output, c.output);
    }
    std::string sources;
    // Built in the same format as the sources column, so every source's path, options and place in
    // the order are checked at once.
    for (const SourceRequest& s : line.sources) {
      sources += "[" + s.path + "|" + (s.traditional ? "t" : "-") + "|" +
                 std::to_string(s.face_index) + "|" + (s.monochrome ? "m" : "-") + "]";
    }
    EXPECT_EQ(sources, c.sources);
  }
}

// --unicode makes a Unicode glyph file, named song16.uni unless -o names it,
// wherever it stands; it has no meaning for --info or --specimen.
TEST(ParseCommandLine, UnicodeGlyphFile) {
  const struct {
    std::vector<std::string> args;
    // Error rows still expect true, because --unicode is set during the loop and stays set when a
    // conflict is found afterwards.
    bool unicode;
    const char* output;
    const char* problem;
  } kCases[] = {
      {{"u.hex"}, false, "song16.fon", ""},
      {{"--unicode", "u.hex"}, true, "song16.uni", ""},
      {{"u.hex", "--unicode"}, true, "song16.uni", ""},
      {{"--unicode", "-o", "k.uni", "a.ttf", "s.uni"}, true, "k.uni", ""},
      {{"-ok.bin", "--unicode", "a.ttf"}, true, "k.bin", ""},
      {{"--unicode", "--info", "a.uni"},
       true,
       "song16.uni",
       "--unicode and --info do not go together"},
      {{"--unicode", "--specimen", "s.gb"},
       true,
       "song16.uni",
       "--unicode and --specimen do not go together"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(line.unicode, c.unicode);
    // Error rows check output too: the .uni default is derived before the conflict checks run.
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.problem, c.problem);
    // A row with an empty problem expects kRun; any other problem expects kUsageError.
    EXPECT_EQ(line.action, *c.problem ? CommandLine::kUsageError : CommandLine::kRun);
  }
}

// --dots names the default output after its size and reaches every source;
// --light asks the next source for light hinting.
TEST(ParseCommandLine, Dots) {
  const struct {
    std::vector<std::string> args;
    int dots;
    const char* output;
    bool light;
    const char* problem;
  } kCases[] = {
      {{"a.ttf"}, 16, "song16.fon", false, ""},
      {{"--dots=24", "a.ttf"}, 24, "song24.fon", false, ""},
      {{"--dots", "32", "--unicode", "a.ttf"}, 32, "song32.uni", false, ""},
      {{"--dots=24", "-o", "k.fon", "--light", "a.ttf"}, 24, "k.fon", true, ""},
      {{"--dots=20", "a.ttf"}, 16, "song16.fon", false, "option --dots needs 16, 24 or 32"},
      {{"a.ttf", "--dots"}, 16, "song16.fon", false, "option --dots needs 16, 24 or 32"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(line.problem, c.problem);
    // The parser returns before copying dots or deriving the default name, so error rows check
    // only the message.
    if (*c.problem) continue;
    EXPECT_EQ(line.dots, c.dots);
    EXPECT_EQ(line.output, c.output);
    // ASSERT rather than EXPECT, because sources[0] is read next.
    ASSERT_EQ(line.sources.size(), 1u);
    // Checks the copy of --dots into each source that is made after the parse loop.
    EXPECT_EQ(line.sources[0].dots, c.dots);
    EXPECT_EQ(line.sources[0].light, c.light);
  }
}

TEST(ParseCommandLine, ReportAndSpecimenFiles) {
  // The "=" forms of --report and --specimen. A report goes with a normal run, and --specimen
  // alone needs no source.
  CommandLine line = parse_command_line({"--report=k.txt", "-o", "k.fon", "a.ttc"});
  EXPECT_EQ(line.action, CommandLine::kRun);
  EXPECT_EQ(line.report, "k.txt");
  line = parse_command_line({"--specimen=all.gb"});
  EXPECT_EQ(line.action, CommandLine::kSpecimen);
  EXPECT_EQ(line.specimen, "all.gb");
}

// --threshold and --except, like the other source options, hold for the
// one source after them; --except takes rows, codes and ranges of GB 2312.
TEST(ParseCommandLine, ThresholdAndExcept) {
  const struct {
    std::vector<std::string> args;
    // The threshold is printed with %g, so an unset one shows as 0 and 0.45 as 0.45. Each except
    // range follows as " first-last", in records.
    const char* sources;  // each as [path|threshold|records first-last...]
    const char* problem;
  } kCases[] = {
      {{"--threshold", "0.45", "a.ttf", "b.ttf"}, "[a.ttf|0.45|][b.ttf|0|]", ""},
      {{"--threshold=1", "a.ttf"}, "[a.ttf|1|]", ""},
      {{"--except", "A9", "a.ttf", "s.fon"}, "[a.ttf|0| 752-845][s.fon|0|]", ""},
      {{"--except=a1ae,A2B1-A2C4", "a.ttf"}, "[a.ttf|0| 13-13 110-129]", ""},
      {{"--except", "A1AE", "--except", "F7FE", "a.ttf"}, "[a.ttf|0| 13-13 8177-8177]", ""},
      {{"--threshold", "0", "a.ttf"},
       "[a.ttf|0|]",
       "option --threshold needs a coverage above 0 and at most 1"},
      {{"--threshold", "1.5", "a.ttf"},
       "[a.ttf|0|]",
       "option --threshold needs a coverage above 0 and at most 1"},
      {{"--threshold", "nan", "a.ttf"},
       "[a.ttf|0|]",
       "option --threshold needs a coverage above 0 and at most 1"},
      {{"--threshold", "0.3x", "a.ttf"},
       "[a.ttf|0|]",
       "option --threshold needs a coverage above 0 and at most 1"},
      {{"a.ttf", "--threshold"},
       "[a.ttf|0|]",
       "option --threshold needs a coverage above 0 and at most 1"},
  };
  // Each of these fails in parse_codes. They cover empty text, rows A0 and F8 outside A1..F7,
  // second bytes A0 and FF outside A1..FE, and a reversed range. They also cover an empty item
  // after a comma, wrong digit counts ("A", "A9A1A"), an empty range end, and a non-hex digit.
  const char* const kBadCodes[] = {"",    "A0", "F8",    "A9A0", "A9FF", "A2C4-A2B1",
                                   "A9,", "A",  "A9A1-", "G1A1", "A9A1A"};
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(line.problem, c.problem);
    std::string sources;
    for (const SourceRequest& s : line.sources) {
      char threshold[32];
      std::snprintf(threshold, sizeof threshold, "%g", s.threshold);
      sources += "[" + s.path + "|" + threshold + "|";
      // A source with no --except adds nothing, which gives the "[a.ttf|0|]" form.
      for (const auto& [first, last] : s.except) {
        sources += " " + std::to_string(first) + "-" + std::to_string(last);
      }
      sources += "]";
    }
    EXPECT_EQ(sources, c.sources);
  }
  for (const char* codes : kBadCodes) {
    SCOPED_TRACE(codes);
    // Each bad code is passed as its own value argument, so take_value succeeds and only
    // parse_codes rejects it.
    CommandLine line = parse_command_line({"--except", codes, "a.ttf"});
    EXPECT_EQ(line.problem, "option --except needs GB 2312 codes such as A9,A1AE,A2B1-A2C4");
  }
}

}  // namespace
}  // namespace glyphfont
