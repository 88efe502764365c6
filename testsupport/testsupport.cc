#include "testsupport/testsupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

ScratchDir::ScratchDir() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/glyphset-test-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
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

std::string synthetic_glyph(int i, int seed) {
  std::string bytes(32, '\0');
  uint32_t state = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(seed) * 40503u;
  bytes[0] = static_cast<char>(i & 0xFF);
  bytes[1] = static_cast<char>((i >> 8) & 0xFF);
  bytes[2] = static_cast<char>(seed & 0xFF);
  for (int k = 3; k < 32; ++k) {
    state = state * 1103515245u + 12345u;
    bytes[k] = static_cast<char>(state >> 24);
  }
  return bytes;
}

std::string synthetic_font(int records, int seed) {
  std::string font;
  font.reserve(static_cast<size_t>(records) * 32);
  for (int i = 0; i < records; ++i) font += synthetic_glyph(i, seed);
  return font;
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

std::string program_path(const std::string& name) {
  const char* dir = std::getenv("GLYPHSET_BIN_DIR");
  std::string base = dir != nullptr && *dir != '\0' ? dir : GLYPHSET_BUILD_DIR;
  for (const char* sub : {"/glyphset/", "/glyphart/", "/glyphfont/", "/"}) {
    std::string candidate = base + sub + name;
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
    if (in < 0 || out < 0 || err < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The user's own font path would change which fonts the programs find;
    // a test that wants one sets it on the command line (env NAME=value).
    ::unsetenv("GLYPHSET_FONT_PATH");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(path.c_str(), args.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

}  // namespace testsupport
