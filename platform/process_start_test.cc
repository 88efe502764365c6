#include "platform/process_start.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "testsupport/testsupport.h"

namespace platform {
namespace {

// In a child, so that the test's own descriptors stay as they are: every
// closed one of 0, 1 and 2 becomes the null device, an open one is kept, and
// SIGXFSZ is ignored.
TEST(ProcessStartTest, OpensTheNullDeviceOnClosedStandardDescriptors) {
  struct stat null_device;
  ASSERT_EQ(::stat("/dev/null", &null_device), 0);
  const struct {
    const char* name;
    bool closed[3];
  } kCases[] = {
      {"none closed", {false, false, false}},   {"input", {true, false, false}},
      {"output", {false, true, false}},         {"error", {false, false, true}},
      {"input and error", {true, false, true}}, {"all three", {true, true, true}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each standard descriptor left open is a pipe here, to tell it apart.
      for (int fd = 0; fd <= 2; ++fd) {
        if (c.closed[fd]) {
          ::close(fd);
        } else {
          ::dup2(pipe_fds[1], fd);
        }
      }
      if (pipe_fds[0] > 2) ::close(pipe_fds[0]);
      if (pipe_fds[1] > 2) ::close(pipe_fds[1]);
      if (prepare_process() != 0) ::_exit(10);
      for (int fd = 0; fd <= 2; ++fd) {
        struct stat st;
        if (::fstat(fd, &st) != 0) ::_exit(20 + fd);
        bool is_null = S_ISCHR(st.st_mode) && st.st_rdev == null_device.st_rdev;
        if (is_null != c.closed[fd]) ::_exit(30 + fd);
      }
      struct sigaction action;
      if (::sigaction(SIGXFSZ, nullptr, &action) != 0 || action.sa_handler != SIG_IGN) {
        ::_exit(50);
      }
      ::_exit(0);
    }
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// The three programs, started as a careless caller might start them.
class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::write_file(dir_.file("song16.fon"), testsupport::synthetic_font(8178));
    testsupport::write_file(dir_.file("source.fon"), testsupport::synthetic_font(8178, 1));
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "\xB0\xA1 text \xC4\xE3\n";
    testsupport::write_file(dir_.file("in.txt"), text);
  }
  testsupport::RunResult shell(const std::string& command) {
    return testsupport::run_program("/bin/sh", {"sh", "-c", command}, dir_.path());
  }
  std::string program(const std::string& name) {
    return "'" + testsupport::program_path(name) + "'";
  }

  testsupport::ScratchDir dir_;
};

// Closed standard descriptors: without the null device on them, the first
// file a program opens takes descriptor 0, 1 or 2, and the messages end up in
// the document, or the document in the input or in the font being written.
TEST_F(ProgramStartTest, ClosedStandardDescriptors) {
  const struct {
    const char* name;
    std::string run;        // what the program writes is compared with
    std::string reference;  // the same run with every descriptor open
    std::string output;     // the file both write
  } kCases[] = {
      {"glyphset, input and error closed", "glyphset in.txt out.ps <&- 2>&-",
       "glyphset in.txt out.ps 2>/dev/null", "out.ps"},
      {"glyphset, output closed", "glyphset in.txt >&-; echo $? >out.ps", "echo 0 >out.ps",
       "out.ps"},
      {"glyphart, input and error closed", "glyphart in.txt <&- 2>&- >out.txt",
       "glyphart in.txt >out.txt", "out.txt"},
      {"glyphart, output closed", "glyphart in.txt >&-; echo $? >out.txt", "echo 0 >out.txt",
       "out.txt"},
      {"glyphfont, all three closed", "glyphfont -o out.fon source.fon <&- >&- 2>&-",
       "glyphfont -o out.fon source.fon >/dev/null", "out.fon"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto with_paths = [&](std::string command) {
      for (const char* name : {"glyphset", "glyphart", "glyphfont"}) {
        if (command.compare(0, std::string(name).size(), name) == 0) {
          return program(name) + command.substr(std::string(name).size());
        }
      }
      return command;
    };
    ASSERT_EQ(shell(with_paths(c.reference)).status, 0);
    const std::string expected = testsupport::read_file(dir_.file(c.output));
    ::unlink(dir_.file(c.output).c_str());
    testsupport::RunResult r = shell(with_paths(c.run));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(testsupport::read_file(dir_.file(c.output)) == expected);
    EXPECT_EQ(testsupport::read_file(dir_.file("in.txt")).size(), 2000u * 11);
  }
}

// `ulimit -f` makes a write past the limit fail instead of killing the program
// with SIGXFSZ: the failure is reported like a full disk, naming the file.
TEST_F(ProgramStartTest, FileSizeLimit) {
  const struct {
    const char* name;
    std::string command;
    std::string report;  // what standard error ends with
  } kCases[] = {
      {"glyphset, named output", program("glyphset") + " -c0 in.txt out.ps",
       "out.ps: File too large\n"},
      {"glyphset, standard output", program("glyphset") + " -c0 in.txt >out.ps",
       "stdout: File too large\n"},
      {"glyphart", program("glyphart") + " in.txt >out.txt", "stdout: File too large\n"},
      {"glyphfont", program("glyphfont") + " -o out.fon source.fon", "File too large\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // 16 blocks of 512 bytes: far less than any of these outputs.
    testsupport::RunResult r = shell("ulimit -f 16; exec " + c.command);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.err.size(), c.report.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - c.report.size()), c.report) << r.err;
  }
}

}  // namespace
}  // namespace platform
