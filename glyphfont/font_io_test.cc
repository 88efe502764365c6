#include "glyphfont/font_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace glyphfont {
namespace {

using testsupport::ScratchDir;

std::vector<std::string> names_in(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

bool has_temporary_file(const ScratchDir& dir) {
  for (const std::string& name : names_in(dir)) {
    if (name.rfind("out.fon.", 0) == 0) return true;
  }
  return false;
}

// A signal that comes while the output is being written removes the
// temporary file and still ends the process with that signal. The output is
// large, so that it is caught in the middle of being written.
TEST(WriteOutput, ASignalLeavesNoTemporaryFile) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    ScratchDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      remove_temporary_file_on_signals();
      const std::string bytes(size_t{128} << 20, 'x');
      ::_exit(write_output(dir.file("out.fon"), bytes) == 0 ? 0 : 1);
    }
    bool seen = false;
    for (int i = 0; i < 50000 && !seen; ++i) {
      seen = has_temporary_file(dir);
      if (!seen) ::usleep(100);
    }
    ::kill(child, signal_number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(has_temporary_file(dir));
    if (seen && WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal_number);
      EXPECT_TRUE(names_in(dir).empty());
    }
  }
}

}  // namespace
}  // namespace glyphfont
