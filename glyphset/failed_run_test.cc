// A run that fails leaves the user's previous document at the output's name
// byte for byte, and no temporary file beside it: runs stopped by a file-size
// limit, a read error, a signal before and while the pages are written, and
// an input that changed between the two passes of --header.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using testsupport::read_file;
using testsupport::write_file;

constexpr char kPrevious[] = "%!PS the previous document\n";

enum class Kind {
  kFileSizeLimit,  // the run's file-size limit is below the document's size
  kUnreadableInput,
  kSignalReading,  // SIGTERM while --header keeps a piped input for its second pass
  kSignalWriting,  // SIGTERM once part of the document has reached the disk
  kInputChanged,   // the input cut short after the counting pass of --header
};

// A pipe whose buffer is full, so that the first write to it waits until the
// test reads.
void make_full_pipe(int fds[2]) {
  ASSERT_EQ(::pipe(fds), 0);
  int flags = ::fcntl(fds[1], F_GETFL);
  ::fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
  const std::string block(4096, 'f');
  while (::write(fds[1], block.data(), block.size()) > 0) {
  }
  ::fcntl(fds[1], F_SETFL, flags);
}

// Waits (up to a minute) until `done` holds; false when it never did.
bool wait_until(const std::function<bool()>& done) {
  for (int i = 0; i < 60000; ++i) {
    if (done()) return true;
    struct timespec ms = {0, 1000000};
    ::nanosleep(&ms, nullptr);
  }
  return false;
}

// True when the process waits to write into a pipe that is full.
bool waits_on_pipe(pid_t pid) {
  return read_file("/proc/" + std::to_string(pid) + "/wchan").find("pipe_write") !=
         std::string::npos;
}

// The exit status, or 128 + the signal number.
int wait_for(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

std::string drain(int fd) {
  std::string got;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
  return got;
}

class FailedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir_.file("song16.fon"), testsupport::synthetic_font(fontfile::kFullGlyphs));
    // Tens of thousands of pages of empty lines.
    write_file(dir_.file("lines.txt"), std::string(2 << 20, '\n'));
  }

  // Starts glyphset in the scratch folder with standard input and standard
  // error on the given descriptors, standard output on /dev/null and the
  // file-size limit `file_size_limit` (0: none).
  pid_t start(const std::vector<std::string>& args, int in_fd, int err_fd, rlim_t file_size_limit) {
    const std::string program = testsupport::program_path("glyphset");
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string dir = dir_.path();
    pid_t pid = ::fork();
    if (pid == 0) {
      int null_fd = ::open("/dev/null", O_WRONLY);
      if (::chdir(dir.c_str()) != 0 || ::dup2(in_fd, 0) < 0 || ::dup2(null_fd, 1) < 0 ||
          ::dup2(err_fd, 2) < 0) {
        ::_exit(127);
      }
      if (file_size_limit > 0) {
        struct rlimit limit = {file_size_limit, file_size_limit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
      }
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    return pid;
  }

  // The names in the scratch folder that begin with `prefix`.
  std::vector<std::string> names_from(const std::string& prefix) const {
    std::vector<std::string> found;
    DIR* d = ::opendir(dir_.path().c_str());
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n.compare(0, prefix.size(), prefix) == 0) found.push_back(n);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end());
    return found;
  }
  // The size of the temporary file beside "out", -1 while there is none.
  long long temporary_size() const {
    for (const std::string& n : names_from("out.")) {
      struct stat info;
      if (::stat(dir_.file(n).c_str(), &info) == 0) return info.st_size;
    }
    return -1;
  }

  testsupport::ScratchDir dir_;
};

TEST_F(FailedRunTest, PreviousDocumentStaysWholeAndNoTemporaryFileIsLeft) {
  const std::string changed =
      "lines.txt: changed while it was read: its pages differ from those counted for the "
      "header\n";
  const struct {
    const char* name;
    Kind kind;
    std::vector<std::string> args;
    int status;
    std::string report;  // the end of standard error
  } kCases[] = {
      {"file-size limit",
       Kind::kFileSizeLimit,
       {"-e32767", "lines.txt", "out"},
       1,
       "out: File too large\n"},
      {"unreadable input",
       Kind::kUnreadableInput,
       {"-c0", "/proc/self/mem", "out"},
       1,
       "/proc/self/mem: Input/output error\n"},
      {"SIGTERM before the pages",
       Kind::kSignalReading,
       {"--header", "/dev/stdin", "out"},
       128 + SIGTERM,
       ""},
      {"SIGTERM while writing",
       Kind::kSignalWriting,
       {"-e32767", "lines.txt", "out"},
       128 + SIGTERM,
       ""},
      {"input changed between the passes",
       Kind::kInputChanged,
       {"--header", "-e32767", "lines.txt", "out"},
       1,
       changed},
  };
  const std::string lines = read_file(dir_.file("lines.txt"));
  for (const auto& c : kCases) {
    for (bool pdf : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (pdf ? ", PDF" : ", PostScript"));
      write_file(dir_.file("out"), kPrevious);
      write_file(dir_.file("lines.txt"), lines);
      std::vector<std::string> args = c.args;
      if (pdf) args.insert(args.begin(), "--pdf");
      int in_pipe[2], err_pipe[2];
      ASSERT_EQ(::pipe(in_pipe), 0);
      if (c.kind == Kind::kSignalWriting || c.kind == Kind::kInputChanged) {
        make_full_pipe(err_pipe);
      } else {
        ASSERT_EQ(::pipe(err_pipe), 0);
      }
      pid_t pid =
          start(args, in_pipe[0], err_pipe[1], c.kind == Kind::kFileSizeLimit ? 1 << 16 : 0);
      ASSERT_GT(pid, 0);
      ::close(in_pipe[0]);
      ::close(err_pipe[1]);
      std::string err;
      switch (c.kind) {
      case Kind::kFileSizeLimit:
      case Kind::kUnreadableInput:
        break;
      case Kind::kSignalReading:
        // The run waits for the rest of its piped input, its output open.
        ASSERT_EQ(::write(in_pipe[1], "abc\n", 4), 4);
        EXPECT_TRUE(wait_until([&] { return temporary_size() >= 0; }));
        ::kill(pid, SIGTERM);
        break;
      case Kind::kSignalWriting: {
        // The progress text is let through until the document has reached
        // the disk; then the run waits on a full pipe again.
        ::fcntl(err_pipe[0], F_SETFL, O_NONBLOCK);
        EXPECT_TRUE(wait_until([&] {
          char buffer[4096];
          while (::read(err_pipe[0], buffer, sizeof buffer) > 0) {
          }
          return temporary_size() > 0;
        }));
        ::kill(pid, SIGTERM);
        ::fcntl(err_pipe[0], F_SETFL, 0);
        break;
      }
      case Kind::kInputChanged:
        // "Page:" waits on the full pipe: the counting pass is over.
        EXPECT_TRUE(wait_until([&] { return waits_on_pipe(pid); }));
        write_file(dir_.file("lines.txt"), std::string(1000, '\n'));
        break;
      }
      ::close(in_pipe[1]);
      err = drain(err_pipe[0]);
      ::close(err_pipe[0]);
      EXPECT_EQ(wait_for(pid), c.status);
      ASSERT_GE(err.size(), c.report.size()) << err;
      EXPECT_EQ(err.substr(err.size() - c.report.size()), c.report);
      EXPECT_EQ(read_file(dir_.file("out")), kPrevious);
      EXPECT_EQ(names_from("out"), std::vector<std::string>{"out"});
    }
  }
}

// Without a previous document a failed run leaves nothing at the name; a
// run stopped by a format error or the page limit gives its document there.
TEST_F(FailedRunTest, NothingAtTheNameUnlessTheDocumentIsWhole) {
  write_file(dir_.file("bad.txt"), "ab\n<FX>cd\n");
  const struct {
    std::vector<std::string> args;
    int status;
    bool document;
  } kCases[] = {
      {{"-c0", "/proc/self/mem", "out"}, 1, false},
      {{"bad.txt", "out"}, 1, true},
      {{"-e1", "lines.txt", "out"}, 0, true},
  };
  for (const auto& c : kCases) {
    for (bool pdf : {false, true}) {
      SCOPED_TRACE(::testing::PrintToString(c.args) + (pdf ? ", PDF" : ""));
      ::unlink(dir_.file("out").c_str());
      std::vector<std::string> args = c.args;
      if (pdf) args.insert(args.begin(), "--pdf");
      int null_fd = ::open("/dev/null", O_RDWR);
      pid_t pid = start(args, null_fd, null_fd, 0);
      ::close(null_fd);
      EXPECT_EQ(wait_for(pid), c.status);
      EXPECT_EQ(names_from("out"),
                c.document ? std::vector<std::string>{"out"} : std::vector<std::string>{});
      if (c.document) {
        EXPECT_EQ(read_file(dir_.file("out")).substr(0, 2), pdf ? "%P" : "%!");
      }
    }
  }
}

// A piped input that --header or -c reads twice is copied into TMPDIR; when
// the copy fails, the message names that folder, not the input.
TEST_F(FailedRunTest, CopyOfAPipeInTheTemporaryFolder) {
  ASSERT_EQ(::mkdir(dir_.file("tmp").c_str(), 0755), 0);
  write_file(dir_.file("long.txt"), std::string(300000, 'x'));
  const std::string program = "'" + testsupport::program_path("glyphset") + "'";
  const std::string why = " (the temporary copy that lets a pipe be read twice)\n";
  const struct {
    const char* name;
    std::string command;
    int status;
    std::string err;  // its end
  } kCases[] = {
      {"a missing folder", "TMPDIR=nowhere " + program + " -e9999 --header /dev/stdin out", 1,
       "nowhere: No such file or directory" + why},
      {"a file-size limit", "ulimit -f 64; TMPDIR=tmp " + program + " -e9999 /dev/stdin", 1,
       "tmp: File too large" + why},
      {"room enough", "TMPDIR=tmp " + program + " -e9999 --header /dev/stdin out", 0, " 60 61\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ::unlink(dir_.file("out").c_str());
    auto r = testsupport::run_program(
        "/bin/sh", {"sh", "-c", "cat long.txt | { " + c.command + " >/dev/null; }"}, dir_.path());
    EXPECT_EQ(r.status, c.status);
    ASSERT_GE(r.err.size(), c.err.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - c.err.size()), c.err);
    EXPECT_EQ(names_from("out").size(), c.status == 0 ? 1u : 0u);
  }
  EXPECT_EQ(names_from("tmp"), std::vector<std::string>{"tmp"});
  EXPECT_EQ(::rmdir(dir_.file("tmp").c_str()), 0);  // nothing left in it
}

}  // namespace
}  // namespace glyphset
