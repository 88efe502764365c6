// What each program does first, before it opens any file or writes a byte.
#ifndef PLATFORM_PROCESS_START_H_
#define PLATFORM_PROCESS_START_H_

namespace platform {

// Opens the null device on each of standard input, output and error that the
// caller left closed, so that no file the program opens later takes the place
// of one of them (the document would otherwise receive the messages, or the
// font the document). Then ignores SIGXFSZ, so that a write past the limit of
// `ulimit -f` fails with EFBIG and is reported like a full disk instead of
// killing the process without a word.
//
// Returns 0, or the error code when the null device cannot be opened; standard
// error is then still closed or unusable, so the caller can only stop.
int prepare_process();

}  // namespace platform

#endif  // PLATFORM_PROCESS_START_H_
