#include "glyphfont/font_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace glyphfont {

bool read_source(const std::string& path, std::string* text, std::string* error) {
  text->clear();
  errno = 0;
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) {
    *error = std::strerror(errno != 0 ? errno : ENOMEM);
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    int got = gzread(in, buffer, sizeof buffer);
    if (got > 0) text->append(buffer, static_cast<size_t>(got));
    if (got < static_cast<int>(sizeof buffer)) break;
  }
  int code = Z_OK;
  const char* message = gzerror(in, &code);
  // A cut-off .gz shows as Z_BUF_ERROR once the data runs out.
  bool ok = code == Z_OK || code == Z_STREAM_END;
  if (!ok) *error = code == Z_ERRNO ? std::strerror(errno) : message;
  gzclose(in);
  return ok;
}

bool write_file_atomically(const std::string& path, const std::string& bytes) {
  std::string temp_name = path + ".XXXXXX";
  std::vector<char> temp(temp_name.begin(), temp_name.end());
  temp.push_back('\0');
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;

  auto give_up = [&](int saved) {
    ::close(fd);
    ::unlink(temp.data());
    errno = saved;
    return false;
  };
  // mkstemp makes the file private; a font is ordinary data for every user.
  mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) return give_up(errno);
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return give_up(n < 0 ? errno : EIO);
    at += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return give_up(errno);
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(temp.data());
    errno = saved;
    return false;
  }
  if (::rename(temp.data(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.data());
    errno = saved;
    return false;
  }
  return true;
}

}  // namespace glyphfont
