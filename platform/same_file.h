// Whether an open file and a named one are the same file: device and inode,
// so hard links and other spellings of the path count too.
#ifndef PLATFORM_SAME_FILE_H_
#define PLATFORM_SAME_FILE_H_

#include <sys/stat.h>

namespace platform {

// False when the name cannot be looked up.
inline bool same_file(const struct stat& a, const char* path) {
  struct stat b;
  return ::stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace platform

#endif  // PLATFORM_SAME_FILE_H_
