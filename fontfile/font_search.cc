#include "fontfile/font_search.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fontfile {

std::vector<std::string> font_candidates(const std::string& name, const char* search_path,
                                         const std::string& installed_dir) {
  std::vector<std::string> paths = {name};
  if (name.empty() || name.find('/') != std::string::npos) return paths;
  if (search_path != nullptr) {
    std::string folders = search_path;
    std::string::size_type start = 0;
    while (start <= folders.size()) {
      std::string::size_type end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      if (end > start) paths.push_back(folders.substr(start, end - start) + "/" + name);
      start = end + 1;
    }
  }
  if (!installed_dir.empty()) paths.push_back(installed_dir + "/" + name);
  return paths;
}

std::string installed_font_dir() {
#ifdef GLYPHSET_FONT_DIR_FROM_BIN
  // Relative to the program, so a staged or moved installation finds its own
  // fonts, and a program run from the build tree never finds installed ones.
  char exe[4096];
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  std::string path(exe, static_cast<std::size_t>(n));
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1) + GLYPHSET_FONT_DIR_FROM_BIN;
#else
  return "";
#endif
}

bool open_font(FontFile& file, const std::string& name) {
  std::vector<std::string> paths =
      font_candidates(name, std::getenv("GLYPHSET_FONT_PATH"), installed_font_dir());
  if (file.open(paths[0])) return true;
  const int first_error = errno;
  // Only a name that is not there at all is looked for elsewhere: a file that
  // exists but cannot be opened is reported as it is.
  if (first_error == ENOENT) {
    for (std::size_t i = 1; i < paths.size(); ++i) {
      if (file.open(paths[i])) return true;
    }
  }
  errno = first_error;
  return false;
}

}  // namespace fontfile
