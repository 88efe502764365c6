/*
 * Tests read_command_line, usage_text, settings_refused and auto_width, each test running a table
 * of cases under SCOPED_TRACE. The read helper puts a program name in front, so each case lists
 * only the arguments after it, plus the variable's text where GLYPHART_OPTIONS would be set.
 * Checks compare the settings, the input name, the help and version flags, and the problem against
 * the expected values. A problem is compared as its subject, ": " and its description joined, the
 * way a report would print it.
 */
#include "glyphart/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphart {
namespace {

// args is taken by value, so inserting argv[0] leaves the caller's list alone. read_command_line
// is bounded by argc, so the array needs no null entry at its end.
CommandLine read(std::vector<const char*> args, const char* variable = nullptr) {
  args.insert(args.begin(), "glyphart");
  return read_command_line(static_cast<int>(args.size()), args.data(), variable);
}

// usage_text names the program exactly as given, here "./art", and shows only the default
// settings.
TEST(ArtOptionsTest, UsageTextShowsTheDefaults) {
  EXPECT_EQ(usage_text("./art"),
            "Print GB coded file to SCREEN/FILE by Quorvane\n"
            "\n"
            "./art [-options] file\n"
            "\n"
            "-ffile\t: font file (default = song16.fon).\n"
            "-n#\t: lines per page (9999).\n"
            "-c#\t: columns per line (70). Each Chinese character takes 16 columns.\n"
            "-bX\t: box character ($).\n");
}

// Only argv[0] alone shows the usage text. A bare "-" is ignored as an option but still counts as
// an argument.
TEST(ArtOptionsTest, UsageOnlyWithoutArguments) {
  const char* alone[] = {"glyphart"};
  EXPECT_TRUE(read_command_line(1, alone).show_usage);
  EXPECT_FALSE(read({"-"}).show_usage);
  EXPECT_FALSE(read({"in.txt"}).show_usage);
}

// --help and --version count where options do, and the first of them wins.
TEST(ArtOptionsTest, HelpAndVersion) {
  // The usage field holds the expected show_help. In {"-c5", "--help", "in"} the -c5 is read first
  // and --help then ends the scan. In {"in", "--version"} neither flag is set, because the file
  // name ends the scan before --version is reached.
  const struct {
    std::vector<const char*> args;
    bool usage, version;
  } kCases[] = {
      {{"--help"}, true, false},
      {{"--version"}, false, true},
      {{"-c5", "--help", "in"}, true, false},
      {{"--version", "--help"}, false, true},
      {{"--help", "--version"}, true, false},
      {{"in", "--version"}, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CommandLine command = read(c.args);
    // Every case has at least one argument, so show_usage is never expected.
    EXPECT_FALSE(command.show_usage);
    EXPECT_EQ(command.show_help, c.usage);
    EXPECT_EQ(command.show_version, c.version);
  }
}

// The 16-bit cases expect -c70000 and -n-40000 to be held at 32767 and -32768. -c65536 gives 32767
// rather than wrapping to 0, which settings_refused would refuse. "-c -3x" reads -3 as atoi would,
// skipping the space and stopping at x. A zero-padded -n still reads 7.
TEST(ArtOptionsTest, Rules) {
  // clang-format off
  const struct {
    const char* name;
    std::vector<const char*> args;
    char box_char;
    const char* font_path;
    // int16_t like the settings fields, so the expected limits 32767 and -32768 compare without
    // conversion.
    int16_t max_columns;
    int16_t lines_per_page;
    const char* input;  // nullptr: none named
  } kCases[] = {
      {"defaults", {"in"}, '$', "song16.fon", 70, 9999, "in"},
      {"each option", {"-b#", "-c40", "-fkai16.fon", "-n20", "in"}, '#', "kai16.fon", 40, 20, "in"},
      {"later option wins", {"-c40", "-b#", "-c50", "-b*", "in"}, '*', "song16.fon", 50, 9999, "in"},
      {"after the file name ignored", {"in", "-b#", "-c5", "more"}, '$', "song16.fon", 70, 9999, "in"},
      {"bare -b gives byte 0", {"-b", "in"}, '\0', "song16.fon", 70, 9999, "in"},
      {"-b takes one byte", {"-b#%", "in"}, '#', "song16.fon", 70, 9999, "in"},
      {"upper case and bare - ignored", {"-B#", "-C5", "-", "-x", "in"}, '$', "song16.fon", 70, 9999, "in"},
      {"bare -f gives empty path", {"-f", "in"}, '$', "", 70, 9999, "in"},
      {"path after -f", {"-f/x/y z.fon", "in"}, '$', "/x/y z.fon", 70, 9999, "in"},
      {"number without digits is 0", {"-c", "-nx", "in"}, '$', "song16.fon", 0, 0, "in"},
      {"atoi reading", {"-c -3x", "-n+12", "in"}, '$', "song16.fon", -3, 12, "in"},
      {"held in 16 bits", {"-c70000", "-n-40000", "in"}, '$', "song16.fon", 32767, -32768, "in"},
      {"65536 is no 0", {"-c65536", "-n0000000000000000000000000007", "in"}, '$', "song16.fon", 32767, 7, "in"},
      {"a lone -- ignored", {"--", "in"}, '$', "song16.fon", 70, 9999, "in"},
      {"no input named", {"-c5", "-b#"}, '#', "song16.fon", 5, 9999, nullptr},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CommandLine command = read(c.args);
    EXPECT_EQ(command.settings.box_char, c.box_char);
    EXPECT_EQ(command.settings.font_path, c.font_path);
    EXPECT_EQ(command.settings.max_columns, c.max_columns);
    EXPECT_EQ(command.settings.lines_per_page, c.lines_per_page);
    // nullptr marks a case that names no input, where input_path must stay empty.
    if (c.input == nullptr) {
      EXPECT_FALSE(command.input_path.has_value());
    } else {
      // value_or supplies a text that cannot match, so a missing input fails the comparison
      // instead of throwing.
      EXPECT_EQ(command.input_path.value_or("(none)"), c.input);
    }
  }
}

// Only an exact 0 is refused. -1, which atoi-style reading of -c or -n can produce, passes.
TEST(ArtOptionsTest, RefusesAZeroColumnOrPageValue) {
  const struct {
    int16_t max_columns, lines_per_page;
    bool refused;
  } kCases[] = {
      {70, 9999, false}, {0, 9999, true}, {70, 0, true}, {-1, -1, false}, {1, 1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.max_columns << " " << c.lines_per_page);
    ArtSettings s;
    s.max_columns = c.max_columns;
    s.lines_per_page = c.lines_per_page;
    EXPECT_EQ(settings_refused(s), c.refused);
  }
}

// In "the first problem is told", --width=1 is also bad, but only the --encoding problem is kept.
// width stays 0 because a refused width changes nothing. In "unknown ones refused", the lone --
// after --colour is ignored. In "after the file name ignored", --width=1 is never read, so no
// problem arises.
TEST(ArtOptionsTest, LongOptions) {
  // clang-format off
  const struct {
    const char* name;
    std::vector<const char*> args;
    platform::Encoding encoding;
    int width;
    bool width_auto, half;
    const char* problem;  // the report, nullptr for none
  } kCases[] = {
      {"none", {"in"}, platform::Encoding::kGb2312, 0, false, false, nullptr},
      {"all three", {"--encoding=utf-8", "--width=40", "--half", "in"},
       platform::Encoding::kUtf8, 40, false, true, nullptr},
      {"auto width", {"--width=auto", "--encoding=GBK", "in"}, platform::Encoding::kGbk, 0, true, false, nullptr},
      {"later width wins", {"--width=auto", "--width=16", "in"}, platform::Encoding::kGb2312, 16, false, false, nullptr},
      {"after the file name ignored", {"in", "--half", "--width=1"}, platform::Encoding::kGb2312, 0, false, false, nullptr},
      {"unknown ones refused", {"--colour", "--", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "glyphart: unknown option --colour (--help lists the options)"},
      {"misspelt", {"--widht=auto", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "glyphart: unknown option --widht=auto (did you mean --width?)"},
      {"--help with a value", {"--help=x", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--help=x: takes no value"},
      {"too narrow", {"--width=15", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--width=15: give the widest line in columns, 16 or more, or auto"},
      {"not a number", {"--width=4x", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--width=4x: give the widest line in columns, 16 or more, or auto"},
      {"signed", {"--width=+40", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--width=+40: give the widest line in columns, 16 or more, or auto"},
      {"no width", {"--width", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--width: give the widest line in columns, 16 or more, or auto"},
      {"ten digits", {"--width=1000000000", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--width=1000000000: give the widest line in columns, 16 or more, or auto"},
      {"half with a value", {"--half=no", "in"}, platform::Encoding::kGb2312, 0, false, true,
       "--half=no: takes no value"},
      {"unknown encoding", {"--encoding=big6", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--encoding=big6: unknown encoding; use gb2312, utf-8, gbk, gb18030 or big5"},
      {"the first problem is told", {"--encoding", "--width=1", "in"}, platform::Encoding::kGb2312, 0, false, false,
       "--encoding: give the encoding of the text, as in --encoding=utf-8 (gb2312, utf-8, gbk, gb18030 or big5)"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CommandLine command = read(c.args);
    EXPECT_EQ(command.settings.encoding, c.encoding);
    EXPECT_EQ(command.settings.width, c.width);
    EXPECT_EQ(command.settings.width_auto, c.width_auto);
    // The "half with a value" case expects half set even though its value is reported.
    EXPECT_EQ(command.settings.half, c.half);
    if (c.problem == nullptr) {
      EXPECT_FALSE(command.problem.has_value());
    } else {
      ASSERT_TRUE(command.problem.has_value());
      EXPECT_EQ(command.problem->subject + ": " + command.problem->description, c.problem);
    }
  }
}

// GLYPHART_OPTIONS: its options come first, and the command line's win; what
// it gets wrong is told as on the command line, naming it.
TEST(ArtOptionsTest, OptionsVariable) {
  // clang-format off
  const struct {
    const char* variable;
    std::vector<const char*> args;
    char box_char;
    int max_columns;
    bool columns_given;
    int width;
    bool half;
    const char* problem;  // the report, nullptr for none
  } kCases[] = {
      {nullptr, {"in"}, '$', 70, false, 0, false, nullptr},
      {"-b# --width=auto --half", {"in"}, '#', 70, false, 0, true, nullptr},
      {"-b# --width=40", {"-b@", "--width=60", "in"}, '@', 70, false, 60, false, nullptr},
      {" -c40\t", {"-c50", "in"}, '$', 50, true, 0, false, nullptr},
      {"--widht=40", {"in"}, '$', 70, false, 0, false,
       "GLYPHART_OPTIONS: unknown option --widht=40 (did you mean --width?)"},
      {"--width=8", {"--width=40", "in"}, '$', 70, false, 40, false,
       "GLYPHART_OPTIONS: --width=8: give the widest line in columns, 16 or more, or auto"},
      {"-c40 notes.txt", {"in"}, '$', 40, true, 0, false,
       "GLYPHART_OPTIONS: notes.txt: is no option; the variable holds options only, and files "
       "are named on the command line"},
      {"--help", {"in"}, '$', 70, false, 0, false, "GLYPHART_OPTIONS: --help: belongs on the command line"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // -b@ and --width=60 on the command line override -b# and --width=40 from the variable. "
    // -c40\t" shows the variable split at spaces and tabs, with -c50 winning. A bad --width=8 in
    // the variable is still reported although --width=40 then applies. -c40 before notes.txt still
    // takes effect.
    SCOPED_TRACE(c.variable == nullptr ? "(unset)" : c.variable);
    CommandLine command = read(c.args, c.variable);
    EXPECT_EQ(command.settings.box_char, c.box_char);
    EXPECT_EQ(command.settings.max_columns, c.max_columns);
    EXPECT_EQ(command.settings.columns_given, c.columns_given);
    EXPECT_EQ(command.settings.width, c.width);
    EXPECT_EQ(command.settings.half, c.half);
    // Every case names "in", so input_path can be dereferenced without a check.
    EXPECT_EQ(*command.input_path, "in");
    if (c.problem == nullptr) {
      EXPECT_FALSE(command.problem.has_value());
    } else {
      ASSERT_TRUE(command.problem.has_value());
      EXPECT_EQ(command.problem->subject + ": " + command.problem->description, c.problem);
    }
  }
  // Without arguments the usage text, whatever the variable holds.
  const char* alone[] = {"glyphart"};
  // The variable is not read when argv holds only the program name, so its unknown --x and stray
  // notes.txt raise no problem.
  CommandLine bare = read_command_line(1, alone, "--x notes.txt");
  EXPECT_TRUE(bare.show_usage);
  EXPECT_FALSE(bare.problem.has_value());
}

TEST(ArtOptionsTest, AutoWidth) {
  const struct {
    int terminal;
    const char* columns;
    int width;
  } kCases[] = {
      // clang-format off
      {100, nullptr, 100}, {100, "50", 100}, {0, "120", 120}, {0, nullptr, 80},
      {0, "", 80},         {0, "0", 80},     {0, "-5", 80},   {0, "4x", 80},
      {10, nullptr, 16},   {0, "5", 16},
      // clang-format on
  };
  // A terminal width of 100 beats COLUMNS=50. With no terminal, COLUMNS=120 is used. An empty,
  // zero, negative or non-digit COLUMNS falls back to 80. A 10-column terminal and COLUMNS=5 are
  // both raised to 16.
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.terminal << " " << (c.columns ? c.columns : "(unset)"));
    EXPECT_EQ(auto_width(c.terminal, c.columns), c.width);
  }
}

TEST(ArtOptionsTest, Dots) {
  const struct {
    const char* arg;
    int dots;
    bool problem;
  } kCases[] = {
      {"--dots=16", 16, false}, {"--dots=24", 24, false}, {"--dots=32", 32, false},
      {"--dots=8", 16, true},   {"--dots", 16, true},
  };
  // Only 16, 24 and 32 are taken. --dots=8 and a bare --dots are reported and leave dots at its
  // default of 16.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    CommandLine line = read({c.arg, "in.gb"});
    EXPECT_EQ(line.settings.dots, c.dots);
    EXPECT_EQ(line.problem.has_value(), c.problem);
  }
}

}  // namespace
}  // namespace glyphart
