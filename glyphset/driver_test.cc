// The glyphset program itself: command line, files, messages and exit status.
#include "glyphset/driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fontfile/fontfile.h"
#include "glyphset/job.h"
#include "glyphset/options.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using testsupport::read_file;
using testsupport::run_program;
using testsupport::write_file;

// Each test gets its own scratch folder holding a synthetic full Song font and an input of two
// ASCII letters, one two-byte GB 2312 code and a line end.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir_.file("song16.fon"), testsupport::synthetic_font(fontfile::kFullGlyphs));
    write_file(dir_.file("in.txt"), "AB\xB0\xA1\n");
  }
  // Prepends "glyphset" as argv[0] and runs the built program in the scratch folder, with
  // stdin_bytes as its standard input.
  testsupport::RunResult run(std::vector<std::string> args, const std::string& stdin_bytes = "") {
    args.insert(args.begin(), "glyphset");
    return run_program(testsupport::program_path("glyphset"), args, dir_.path(), stdin_bytes);
  }
  testsupport::ScratchDir dir_;
};

// The tail of the -c0 document for in.txt. After the prolog end, a page begins with a 10 by 10
// box, and AB is set as a run at 72 712. With the threshold at 0 no glyph is defined in the
// prolog, so record 1410 is drawn inline at 82 710. The page then ends and the trailer follows.
const std::string kShortBody = "%%EndProlog\nb /W 10 def /H 10 def f\n72 712 m (AB) s\n82 710 d{<" +
                               testsupport::hex(testsupport::synthetic_glyph(1410)) +
                               ">}i\ne\nend\n\x04";

// Without arguments only the usage text is written, naming the program by its argv[0].
TEST_F(DriverTest, UsageWithoutArguments) {
  auto r = run({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, usage_text("glyphset"));
  EXPECT_EQ(r.err, "");
}

// A third file name is accepted and ignored. The progress text goes to standard error even when
// the document goes to a file, and the document on standard output is the same byte for byte.
TEST_F(DriverTest, DocumentToFileAndToStandardOutput) {
  auto to_file = run({"-c0", "in.txt", "out.ps", "ignored"});
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(to_file.err, "Page: 1\n");
  std::string doc = read_file(dir_.file("out.ps"));
  EXPECT_EQ(doc.substr(0, 15), "%!PS-Adobe 2.0\n");
  EXPECT_EQ(doc.substr(doc.size() - kShortBody.size()), kShortBody);

  auto to_stdout = run({"-c0", "in.txt"});
  EXPECT_EQ(to_stdout.status, 0);
  EXPECT_EQ(to_stdout.out, doc);
}

// A report is its subject, a colon and a space, then the description.
const char kNoInputFile[] =
    "No input file: name the GB 2312 text file to typeset after the options "
    "(glyphset [-options] gbfile [psfile])\n";

// Every case stops with status 1, the exact report and nothing on standard output. Options alone
// name no input, and "<" is taken as a file name. The /dev/full case fails only once the page is
// written, so its report follows the progress text on a line of its own.
TEST_F(DriverTest, Failures) {
  ::mkdir(dir_.file("folder").c_str(), 0755);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } kCases[] = {
      {{"-p"}, kNoInputFile},
      {{"-e5", "-f"}, kNoInputFile},
      {{"missing.txt"}, "missing.txt: No such file or directory\n"},
      {{"folder"}, "folder: Is a directory\n"},
      {{"in.txt", "nofolder/out.ps"}, "nofolder/out.ps: No such file or directory\n"},
      {{"in.txt", "/dev/full"}, "Page: 1\n/dev/full: No space left on device\n"},
      {{"in.txt", "in.txt"}, "in.txt: File exists\n"},
      {{"in.txt", "song16.fon"}, "song16.fon: File exists\n"},
      {{"<", "in.txt"}, "<: No such file or directory\n"},
      {{"--tab-size=0", "in.txt", "out.ps"},
       "--tab-size=0: give a whole number of columns from 1 to 1000, as in --tab-size=8\n"},
      {{"--wrap=lines", "in.txt"}, "--wrap=lines: unknown way of wrapping; use --wrap=words\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    auto r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // Holds after every case, including the one that names in.txt as the output.
  EXPECT_EQ(read_file(dir_.file("in.txt")), "AB\xB0\xA1\n");  // untouched
}

// A run that cannot begin leaves the output's name as it was: no file where
// there was none, the previous document where there was one.
TEST_F(DriverTest, MissingSongFontLeavesTheOutputAsItWas) {
  ::unlink(dir_.file("song16.fon").c_str());
  // The case without a file runs first. The second writes a previous document, which the failed
  // run must leave with its bytes unchanged.
  for (bool previous : {false, true}) {
    SCOPED_TRACE(previous ? "a previous document" : "no file");
    if (previous) write_file(dir_.file("out.ps"), "%!PS previous\n");
    auto r = run({"in.txt", "out.ps"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "song16.fon: No such file or directory\n");
    struct stat st;
    EXPECT_EQ(::stat(dir_.file("out.ps").c_str(), &st) == 0, previous);
    if (previous) {
      EXPECT_EQ(read_file(dir_.file("out.ps")), "%!PS previous\n");
    }
  }
}

// A folder in place of the font fails the run before any document byte reaches standard output.
TEST_F(DriverTest, SongFontThatIsAFolder) {
  ::unlink(dir_.file("song16.fon").c_str());
  ::mkdir(dir_.file("song16.fon").c_str(), 0755);
  auto r = run({"in.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "song16.fon: Is a directory\n");
  EXPECT_EQ(r.out, "");
}

// Fonts missing here are looked for along GLYPHSET_FONT_PATH; messages still
// name the bare file.
TEST_F(DriverTest, FontsFromTheSearchPath) {
  // The first entry of the search path does not exist and the second holds the font, so a missing
  // folder along the path does not stop the search.
  testsupport::ScratchDir fonts;
  ::rename(dir_.file("song16.fon").c_str(), fonts.file("song16.fon").c_str());
  write_file(dir_.file("in.txt"), "<FK>\xB0\xA1");
  // The <FK> statement asks for the Kai font, which is nowhere. The run only warns and still
  // succeeds, and the glyph comes from the Song font, as its bitmap in the output shows.
  auto r = run_program("/usr/bin/env",
                       {"env", "GLYPHSET_FONT_PATH=/nonexistent:" + fonts.path(),
                        testsupport::program_path("glyphset"), "-c0", "in.txt"},
                       dir_.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Page: 1\nCan't find fontfile kai16.fon\n\n");
  EXPECT_NE(r.out.find(testsupport::hex(testsupport::synthetic_glyph(1410))), std::string::npos);
}

// The report has a line of its own after the progress text, and the document
// stops where the statement began.
TEST_F(DriverTest, FormatErrorStopsAtOnce) {
  // The hint that ends every format-error report.
  const std::string kWayOut = " (write << for a literal <, or use -f to ignore all statements)\n";
  const struct {
    const char* threshold;
    std::string text;
    std::string err;
    // What the document must end with: the text up to where the bad statement began, the open run
    // included.
    std::string doc_end;
  } kCases[] = {
      {"-c0", "a<FX>b", "Page: 1\nformat: bad statement in line 1: <FX" + kWayOut, "712 m (a"},
      {"-c3", "a<FX>b", "Page: 1\nformat: bad statement in line 1: <FX" + kWayOut, "712 m (a"},
      {"-c3", "<a friend>\n\nx<OZ 1>", "Page: 1\nformat: bad statement in line 3: <OZ 1>" + kWayOut,
       "688 m (x"},
      {"-c0", "<FK>a\n<Fx>",
       "Page: 1\nCan't find fontfile kai16.fon\n\nformat: bad statement in line 2: <Fx" + kWayOut,
       "712 m (a) s\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.threshold + (" " + c.text));
    write_file(dir_.file("bad.txt"), c.text);
    // The output is named, because a format error keeps the document written so far under that
    // name rather than discarding it.
    auto r = run({c.threshold, "bad.txt", "out.ps"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    std::string doc = read_file(dir_.file("out.ps"));
    EXPECT_EQ(doc.substr(doc.size() - c.doc_end.size()), c.doc_end);
  }
}

// The progress text says when the page limit left text out, and only then.
// Option numbers beyond the 16-bit range are held at its end.
TEST_F(DriverTest, PageLimitAndOptionNumbers) {
  // A form feed splits the text into two pages.
  write_file(dir_.file("two.txt"), "one\fand two");
  const std::string kStopped = ", the last page (-e); the rest of the text is left out.\n";
  const struct {
    std::string option;
    std::string err;
  } kCases[] = {
      {"-e1", "Page: 1 2\nStopped after page 1" + kStopped},
      {"-e2", "Page: 1 2\n"},
      {"-e32767", "Page: 1 2\n"},
      {"-e32768", "Page: 1 2\n"},
      {"-e40000", "Page: 1 2\n"},
      {"-e70000", "Page: 1 2\n"},
      {"-e123456789012345678901234567890", "Page: 1 2\n"},
      {"-e-32769", "Page: 1\nStopped after page -32768" + kStopped},
      {"-e-99999", "Page: 1\nStopped after page -32768" + kStopped},
      {"-e0000000000000000000000000000001", "Page: 1 2\nStopped after page 1" + kStopped},
      {"-e", "Page: 1\nStopped after page 0" + kStopped},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    auto r = run({c.option, "two.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
  }
  // A text that ends on the last page wanted was not cut.
  write_file(dir_.file("one.txt"), "one page");
  // With a single page, -e1 cuts nothing, so no note follows the progress text.
  auto r = run({"-e1", "one.txt"});
  EXPECT_EQ(r.err, "Page: 1\n");
}

// --help lists the options, a run without arguments prints the usage text;
// neither opens a file.
TEST_F(DriverTest, HelpAndVersion) {
  // --help is answered even when it follows a misspelt option or comes before a missing file, so
  // neither the options nor the files are checked first.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } kCases[] = {
      {{"--help"}, help_text()},
      {{"-e5", "--help", "missing.txt"}, help_text()},
      {{"--papr=a4", "--help"}, help_text()},
      {{"--version"}, "glyphset 1.0.0\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    auto r = run(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
  // An unknown letter is still ignored; "--" alone is a "-" and a letter too.
  auto ignored = run({"-v", "--", "-c0", "in.txt"});
  EXPECT_EQ(ignored.status, 0);
  EXPECT_EQ(ignored.out.substr(ignored.out.size() - kShortBody.size()), kShortBody);
}

// Runs glyphset through the shell with GLYPHSET_OPTIONS set to `variable`.
testsupport::RunResult run_with_variable(const std::string& dir, const std::string& variable,
                                         const std::string& args) {
  // The value goes between single quotes, so it must hold none. exec makes the shell's status the
  // program's own.
  return run_program("/bin/sh",
                     {"sh", "-c",
                      "GLYPHSET_OPTIONS='" + variable + "' exec '" +
                          testsupport::program_path("glyphset") + "' " + args},
                     dir);
}

// The options of GLYPHSET_OPTIONS come before the command line's, which win;
// a bad one stops the run before any file is touched, as on the command line.
TEST_F(DriverTest, OptionsVariable) {
  // statements.txt holds a bad statement, and kai.txt asks for the missing Kai font.
  write_file(dir_.file("statements.txt"), "a<FX>b");
  write_file(dir_.file("kai.txt"), "a<FK>b");
  const struct {
    const char* variable;
    const char* args;
    int status;
    std::string err;
    bool output_made;
  } kCases[] = {
      {"-e0", "-e5 in.txt out.ps", 0, "Page: 1\n", true},
      {"-e0", "in.txt out.ps", 0, "Page: 1\n" + page_limit_note(0), true},
      {"-f", "statements.txt out.ps", 0, "Page: 1\n", true},
      {"--quiet -c0", "in.txt out.ps", 0, "", true},
      {"", "--quiet statements.txt out.ps", 1,
       "format: bad statement in line 1: <FX (write << for a literal <, or use -f to ignore all "
       "statements)\n",
       true},
      {"--quiet", "kai.txt out.ps", 0, "Can't find fontfile kai16.fon\n", true},
      {"--papr=a4", "in.txt out.ps", 1,
       "GLYPHSET_OPTIONS: unknown option --papr=a4 (did you mean --paper?)\n", false},
      {"", "--papr=a4 in.txt out.ps", 1,
       "glyphset: unknown option --papr=a4 (did you mean --paper?)\n", false},
      {"", "--encodng=utf-8 in.txt out.ps", 1,
       "glyphset: unknown option --encodng=utf-8 (did you mean --encoding?)\n", false},
      {"in.txt", "in.txt out.ps", 1,
       "GLYPHSET_OPTIONS: in.txt: is no option; the variable holds options only, and files are "
       "named on the command line\n",
       false},
      {"--paper=a3", "--paper=a4 in.txt out.ps", 1,
       "GLYPHSET_OPTIONS: --paper=a3: unknown paper; use letter, a4, a5, b5, legal, or "
       "WIDTHxHEIGHT in points or with a unit (210x297mm, 8.5x11in), each side 1 to 14400 "
       "points\n",
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.variable) + " | " + c.args);
    ::unlink(dir_.file("out.ps").c_str());
    auto r = run_with_variable(dir_.path(), c.variable, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    struct stat st;
    EXPECT_EQ(::stat(dir_.file("out.ps").c_str(), &st) == 0, c.output_made);
  }
  // No arguments: the usage text, whatever the variable holds.
  auto bare = run_with_variable(dir_.path(), "--papr=a4 -p", "");
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.out, usage_text(testsupport::program_path("glyphset").c_str()));
  EXPECT_EQ(bare.err, "");
}

// A PDF is not poured onto a terminal; to a file or a pipe it goes as ever.
TEST_F(DriverTest, PdfToATerminal) {
  // script exits with the command's status (-e), and r.out is what the pseudo-terminal showed, so
  // line ends come back as \r\n.
  if (::access("/usr/bin/script", X_OK) != 0) GTEST_SKIP() << "script (util-linux) is missing";
  const std::string program = testsupport::program_path("glyphset");
  const struct {
    std::string command;
    int status;
    bool refused;
  } kCases[] = {
      {"'" + program + "' --pdf in.txt", 1, true},
      {"'" + program + "' --quiet --pdf in.txt", 1, true},
      {"'" + program + "' --quiet --pdf in.txt out.pdf", 0, false},
      {"'" + program + "' --quiet --pdf in.txt > out.pdf", 0, false},
      {"'" + program + "' --quiet --pdf in.txt | cat > out.pdf", 0, false},
      {"'" + program + "' --quiet in.txt > /dev/null", 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    // script gives the command a pseudo-terminal as standard output and error.
    auto r =
        run_program("/usr/bin/script", {"script", "-qec", c.command, "/dev/null"}, dir_.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.refused ? "glyphset: a PDF is not written to a terminal; name an output "
                                 "file or redirect standard output\r\n"
                               : "");
  }
}

// A pipe cannot be read twice; the prescan keeps it aside for the second pass.
TEST_F(DriverTest, PipedInputGivesTheSameDocument) {
  std::string text;
  // 20000 lines, each with two GB 2312 codes and an <OZ 12 12> statement.
  for (int i = 0; i < 20000; ++i) text += "\xB0\xA1\xB1\xA2 x<OZ 12 12>\n";
  write_file(dir_.file("big.txt"), text);
  auto from_file = run({"-e9999", "big.txt"});
  ASSERT_EQ(from_file.status, 0);
  // /dev/stdin is a pipe here, which the prescan cannot read twice, so the output must match the
  // run over the regular file, progress text included.
  auto from_pipe = run_program(
      "/bin/sh",
      {"sh", "-c",
       "cat big.txt | '" + testsupport::program_path("glyphset") + "' -e9999 /dev/stdin"},
      dir_.path());
  EXPECT_EQ(from_pipe.status, 0);
  EXPECT_EQ(from_pipe.err, from_file.err);
  // Compared with EXPECT_TRUE so that a failure does not print both large documents.
  EXPECT_TRUE(from_pipe.out == from_file.out);
  // Without -c the repeated glyph is defined in the prolog and called by name, so the copy kept
  // from the pipe reaches the second pass.
  EXPECT_NE(from_file.out.find("/c01410 {d{<"), std::string::npos);
}

TEST_F(DriverTest, ClosedPipeIsAFailure) {
  std::string text(200000, 'x');
  write_file(dir_.file("long.txt"), text);
  // head closes the pipe after 10 bytes. With SIGPIPE ignored, the next write fails, and that
  // failure is reported for stdout.
  auto r = run_program(
      "/bin/sh",
      {"sh", "-c",
       "'" + testsupport::program_path("glyphset") + "' -e9999 long.txt | head -c 10 > /dev/null"},
      dir_.path());
  // Searched for rather than matched whole, since progress text may come before the report. The
  // status is not checked, because the pipeline's status is head's.
  EXPECT_NE(r.err.find("stdout: Broken pipe\n"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace glyphset
