#include "fontfile/font_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "testsupport/testsupport.h"

namespace fontfile {
namespace {

TEST(FontSearchTest, Candidates) {
  using Paths = std::vector<std::string>;
  const struct {
    const char* name;
    const char* search_path;
    const char* installed;
    Paths paths;
  } kCases[] = {
      {"kai16.fon", nullptr, "", {"kai16.fon"}},
      {"kai16.fon", nullptr, "/usr/share/glyphset/fonts",
       {"kai16.fon", "/usr/share/glyphset/fonts/kai16.fon"}},
      {"kai16.fon", "/a::/b/", "/i", {"kai16.fon", "/a/kai16.fon", "/b//kai16.fon", "/i/kai16.fon"}},
      {"kai16.fon", "", "", {"kai16.fon"}},
      {"fonts/kai16.fon", "/a", "/i", {"fonts/kai16.fon"}},
      {"", "/a", "/i", {""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(font_candidates(c.name, c.search_path, c.installed), c.paths);
  }
}

TEST(FontSearchTest, CurrentFolderFirstThenThePath) {
  testsupport::ScratchDir here, there;
  testsupport::write_file(there.file("song16.fon"), std::string(3008, 'x'));
  char old_cwd[4096];
  ASSERT_NE(::getcwd(old_cwd, sizeof old_cwd), nullptr);
  ASSERT_EQ(::chdir(here.path().c_str()), 0);
  ::setenv("GLYPHSET_FONT_PATH", ("/nonexistent:" + there.path()).c_str(), 1);

  FontFile file;
  EXPECT_TRUE(open_font(file, "song16.fon"));
  EXPECT_EQ(file.size(), 3008);
  testsupport::write_file(here.file("song16.fon"), std::string(32, 'y'));
  EXPECT_TRUE(open_font(file, "song16.fon"));
  EXPECT_EQ(file.size(), 32);
  errno = 0;
  EXPECT_FALSE(open_font(file, "kai16.fon"));
  EXPECT_EQ(errno, ENOENT);
  ::mkdir(here.file("hei16.fon").c_str(), 0755);
  testsupport::write_file(there.file("hei16.fon"), "z");
  EXPECT_FALSE(open_font(file, "hei16.fon"));  // there, but not a font
  EXPECT_EQ(errno, EISDIR);

  ::unsetenv("GLYPHSET_FONT_PATH");
  ASSERT_EQ(::chdir(old_cwd), 0);
}

}  // namespace
}  // namespace fontfile
