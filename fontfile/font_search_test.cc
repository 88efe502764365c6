/*
 * Tests path ordering, lookup fallback, installed-folder placement and in-memory fonts.
 */
#include "fontfile/font_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
      {"kai16.fon",
       nullptr,
       "/usr/share/glyphset/fonts",
       {"kai16.fon", "/usr/share/glyphset/fonts/kai16.fon"}},
      {"kai16.fon",
       "/a::/b/",
       "/i",
       {"kai16.fon", "/a/kai16.fon", "/b//kai16.fon", "/i/kai16.fon"}},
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
  // These 3008 bytes are one whole 16-dot row, and a different size from the 32-byte file written
  // later, so file.size() shows which copy was opened.
  testsupport::write_file(there.file("song16.fon"), std::string(3008, 'x'));
  char old_cwd[4096];
  ASSERT_NE(::getcwd(old_cwd, sizeof old_cwd), nullptr);
  ASSERT_EQ(::chdir(here.path().c_str()), 0);
  // The missing folder comes first in the path to show that a folder without the file is passed
  // over.
  FontSearch search(("/nonexistent:" + there.path()).c_str(), "");

  FontFile file;
  EXPECT_EQ(search.open("song16.fon", file), 0);
  EXPECT_EQ(file.size(), 3008);
  // Once the same name exists in the current folder, it wins over the search path.
  testsupport::write_file(here.file("song16.fon"), std::string(32, 'y'));
  EXPECT_EQ(search.open("song16.fon", file), 0);
  EXPECT_EQ(file.size(), 32);
  EXPECT_EQ(search.open("kai16.fon", file), ENOENT);
  EXPECT_EQ(file.size(), 32);  // a failed open leaves the file as it was
  ::mkdir(here.file("hei16.fon").c_str(), 0755);
  testsupport::write_file(there.file("hei16.fon"), "z");
  EXPECT_EQ(search.open("hei16.fon", file), EISDIR);  // there, but not a font

  ASSERT_EQ(::chdir(old_cwd), 0);
}

TEST(FontSearchTest, InstalledFolderBesideTheProgram) {
  EXPECT_EQ(installed_font_dir(""), "");
  // A program name with no slash has no known folder, so the result is empty.
  EXPECT_EQ(installed_font_dir("glyphset"), "");
  std::string dir = installed_font_dir("/opt/x/bin/glyphset");
  EXPECT_EQ(dir.substr(0, 11), "/opt/x/bin/");
  EXPECT_EQ(dir.substr(dir.size() - 20), "share/glyphset/fonts");
}

TEST(FontSearchTest, FontsInMemory) {
  FontsInMemory fonts;
  fonts.add("song16.fon", std::vector<uint8_t>(64, 7));
  FontFile file;
  EXPECT_EQ(fonts.open("kai16.fon", file), ENOENT);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(fonts.open("song16.fon", file), 0);
  EXPECT_EQ(file.size(), 64);
  // Record 1 of a 16-dot font covers file bytes 32..63, so its byte 31 is file byte 63, which add
  // filled with 7.
  EXPECT_EQ(read_glyph_bitmap(file, 1).bytes[31], 7);
}

}  // namespace
}  // namespace fontfile
