#include "glyphfont/command_line.h"

#include <gtest/gtest.h>

namespace glyphfont {
namespace {

TEST(ParseCommandLine, Cases) {
  using A = CommandLine;
  const struct {
    std::vector<std::string> args;
    CommandLine::Action action;
    const char* output;
    const char* source;
    const char* problem;
  } kCases[] = {
      {{"u.hex"}, A::kRun, "song16.fon", "u.hex", ""},
      {{"-o", "k.fon", "u.hex"}, A::kRun, "k.fon", "u.hex", ""},
      {{"u.hex", "-o", "k.fon"}, A::kRun, "k.fon", "u.hex", ""},
      {{"-ok.fon", "u.hex"}, A::kRun, "k.fon", "u.hex", ""},
      {{"--output=k.fon", "u.hex"}, A::kRun, "k.fon", "u.hex", ""},
      {{"--output", "k.fon", "u.hex"}, A::kRun, "k.fon", "u.hex", ""},
      {{"-o", "a.fon", "-o", "b.fon", "u.hex"}, A::kRun, "b.fon", "u.hex", ""},
      {{"--", "-u.hex"}, A::kRun, "song16.fon", "-u.hex", ""},
      {{"-"}, A::kRun, "song16.fon", "-", ""},
      {{"--help"}, A::kHelp, "song16.fon", "", ""},
      {{"-h", "u.hex"}, A::kHelp, "song16.fon", "", ""},
      {{"-x", "--help"}, A::kHelp, "song16.fon", "", ""},
      {{}, A::kUsageError, "song16.fon", "", "no .hex file given"},
      {{"-o", "k.fon"}, A::kUsageError, "k.fon", "", "no .hex file given"},
      {{"u.hex", "-o"}, A::kUsageError, "song16.fon", "", "option -o needs a file name"},
      {{"-o", "", "u.hex"}, A::kUsageError, "", "", "empty output file name"},
      {{"a.hex", "b.hex"}, A::kUsageError, "song16.fon", "", "more than one .hex file given"},
      {{"-x", "u.hex"}, A::kUsageError, "song16.fon", "", "unknown option -x"},
      {{"--hepl", "u.hex"}, A::kUsageError, "song16.fon", "", "unknown option --hepl"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.problem, c.problem);
    if (c.action != A::kHelp) {
      EXPECT_EQ(line.output, c.output);
    }
    EXPECT_EQ(line.source, c.source);
  }
}

}  // namespace
}  // namespace glyphfont
