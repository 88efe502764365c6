#include "platform/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {

int prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd itself, as the ones below it are open.
    int null_fd = ::open("/dev/null", O_RDWR);
    if (null_fd < 0) return errno;
    if (null_fd != fd) {
      int moved = ::dup2(null_fd, fd);
      int error = errno;
      ::close(null_fd);
      if (moved < 0) return error;
    }
  }
  std::signal(SIGXFSZ, SIG_IGN);
  return 0;
}

}  // namespace platform
