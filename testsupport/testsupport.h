// Helpers for tests: scratch folders, files, synthetic font files and runs of
// the built programs.
#ifndef TESTSUPPORT_TESTSUPPORT_H_
#define TESTSUPPORT_TESTSUPPORT_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A fresh folder that is removed with everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

// Record i of a synthetic font of `dots` (32 bytes at 16): every record differs from
// every other one, and from the same record of a font with another seed.
std::string synthetic_glyph(int i, int seed = 0, int dots = 16);
// A synthetic font file of `records` records.
std::string synthetic_font(int records, int seed = 0, int dots = 16);

// The 32 bytes of record g of a font file's bytes (fewer past the end).
std::string record(const std::string& font, int g);

// s, n times over.
std::string repeat(const std::string& s, int n);

// The 8 characters that draw one bitmap byte as character art, leftmost
// pixel from the top bit: `box` for a set bit, a space for a clear one.
std::string pixels(uint8_t bits, char box);

// Lower-case hexadecimal text of some bytes.
std::string hex(const std::string& bytes);

// One page of a raw PBM image (P4): one bit a pixel, each row padded to whole
// bytes, the top bit leftmost, a set bit ink.
struct PbmPage {
  int width = 0;
  int height = 0;
  std::string bits;
  // False outside the page.
  bool ink(int x, int y) const;
  // The inked pixels as (x, y), row by row.
  std::vector<std::pair<int, int>> ink_points() const;
};

// The pages of a PBM file: images one after the other, as Ghostscript writes
// the pages of a document. Reading stops at anything that is not a whole page.
std::vector<PbmPage> read_pbm(const std::string& data);

// Path of a program of the build (its folder comes from GLYPHSET_BIN_DIR, or
// else is the build folder the tests were made in).
std::string program_path(const std::string& name);

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// Runs a program with the given arguments (argv[0] included) in folder `cwd`,
// with `stdin_bytes` on standard input, and collects its output.
RunResult run_program(const std::string& path, const std::vector<std::string>& argv,
                      const std::string& cwd, const std::string& stdin_bytes = "");

}  // namespace testsupport

#endif  // TESTSUPPORT_TESTSUPPORT_H_
