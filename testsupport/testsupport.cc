/*
 * Implements the test helpers: scratch folders deleted on destruction, whole-file reads and
 * writes, deterministic synthetic font bytes, a reader for concatenated raw PBM pages, and a
 * fork/exec runner for built programs. run_program relies on ScratchDir, write_file and read_file:
 * standard input is written to a file before the child starts, and standard output and error are
 * read back from files after waitpid returns. synthetic_font concatenates synthetic_glyph records,
 * and record slices fixed 32-byte records, which is the record size only at the default 16 dots.
 */
#include "testsupport/testsupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

ScratchDir::ScratchDir() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/glyphset-test-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated copy rather than
  // the string itself.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps the destructor from throwing if the folder is already gone.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string synthetic_glyph(int i, int seed, int dots) {
  // Record size is dots squared over eight, so 16 dots gives 32 bytes; the three header bytes
  // written below need n of at least 3, which means dots of 5 or more.
  const int n = dots * dots / 8;
  std::string bytes(static_cast<size_t>(n), '\0');
  uint32_t state = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(seed) * 40503u;
  // Bytes 0 and 1 hold the low 16 bits of i and byte 2 holds the low byte of seed; the remaining
  // bytes come from a linear congruential step whose state is seeded by both.
  bytes[0] = static_cast<char>(i & 0xFF);
  bytes[1] = static_cast<char>((i >> 8) & 0xFF);
  bytes[2] = static_cast<char>(seed & 0xFF);
  for (int k = 3; k < n; ++k) {
    state = state * 1103515245u + 12345u;
    bytes[k] = static_cast<char>(state >> 24);
  }
  return bytes;
}

std::string synthetic_font(int records, int seed, int dots) {
  std::string font;
  font.reserve(static_cast<size_t>(records) * dots * dots / 8);
  for (int i = 0; i < records; ++i) font += synthetic_glyph(i, seed, dots);
  return font;
}

std::string record(const std::string& font, int g) {
  // For example, g = 3 starts at byte 96; a start past the end gives an empty string, and a short
  // final record comes back shortened by substr.
  const std::size_t at = static_cast<std::size_t>(g) * 32;
  return at < font.size() ? font.substr(at, 32) : std::string();
}

std::string repeat(const std::string& s, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += s;
  return all;
}

std::string pixels(uint8_t bits, char box) {
  std::string text(8, ' ');
  for (int k = 0; k < 8; ++k) {
    // The top bit is the leftmost pixel, so 0xA0 with '#' gives "# #" followed by five spaces.
    if (bits & (0x80 >> k)) text[static_cast<std::size_t>(k)] = box;
  }
  return text;
}

std::string hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

bool PbmPage::ink(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  // Rows are padded to whole bytes: width 10 gives 2 bytes per row, so pixel (9, y) is byte y*2+1
  // under mask 0x40.
  const int row_bytes = (width + 7) / 8;
  return (static_cast<unsigned char>(bits[static_cast<std::size_t>(y * row_bytes + x / 8)]) &
          (0x80 >> (x % 8))) != 0;
}

std::vector<std::pair<int, int>> PbmPage::ink_points() const {
  std::vector<std::pair<int, int>> points;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (ink(x, y)) points.emplace_back(x, y);
    }
  }
  return points;
}

std::vector<PbmPage> read_pbm(const std::string& data) {
  std::vector<PbmPage> pages;
  std::size_t at = 0;
  // Skips white space and whole '#' comment lines, then returns the next run of non-space
  // characters, or an empty string at the end.
  auto token = [&] {
    for (;;) {
      while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
      if (at >= data.size() || data[at] != '#') break;
      while (at < data.size() && data[at] != '\n') ++at;  // a comment line
    }
    std::size_t start = at;
    while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    return data.substr(start, at - start);
  };
  while (at < data.size() && token() == "P4") {
    PbmPage page;
    page.width = std::atoi(token().c_str());
    page.height = std::atoi(token().c_str());
    // Header parsing stops here rather than calling token, because pixel bytes may have values
    // that isspace would skip.
    ++at;  // the single white space before the pixels
    const std::size_t size =
        static_cast<std::size_t>((page.width + 7) / 8) * static_cast<std::size_t>(page.height);
    // A non-positive size or a truncated final page ends reading and drops that page.
    if (page.width <= 0 || page.height <= 0 || at + size > data.size()) break;
    page.bits = data.substr(at, size);
    at += size;
    pages.push_back(std::move(page));
  }
  return pages;
}

std::string program_path(const std::string& name) {
  const char* dir = std::getenv("GLYPHSET_BIN_DIR");
  // An unset or empty variable falls back to the build folder compiled in.
  std::string base = dir != nullptr && *dir != '\0' ? dir : GLYPHSET_BUILD_DIR;
  for (const char* sub : {"/glyphset/", "/glyphart/", "/glyphfont/", "/"}) {
    std::string candidate = base + sub + name;
    // Returns the first executable candidate; if none exists, the fallback path is returned
    // anyway, and execv in run_program then exits with 127.
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return base + "/" + name;
}

RunResult run_program(const std::string& path, const std::vector<std::string>& argv,
                      const std::string& cwd, const std::string& stdin_bytes) {
  ScratchDir io;
  std::string in_path = io.file("stdin");
  std::string out_path = io.file("stdout");
  std::string err_path = io.file("stderr");
  write_file(in_path, stdin_bytes);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = ::open(in_path.c_str(), O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Status 126 marks a setup failure in the child and 127 a failed exec, so a test can tell them
    // apart.
    if (in < 0 || out < 0 || err < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(path.c_str(), args.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  RunResult result;
  // A signal death is reported as 128 plus the signal number, for example 137 for signal 9.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

}  // namespace testsupport
