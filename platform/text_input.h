// The input text, read one byte at a time with the rules of a text stream:
//
//   - every carriage return (13) is dropped, wherever it stands;
//   - a byte 26 (Ctrl-Z) ends the input: neither it nor anything after it is
//     delivered until the stream is rewound, and then only up to it again;
//   - a byte read can be given back and is read again next (the end of the
//     input is never given back);
//   - rewind() starts again from the first byte. An input that cannot be
//     positioned (a pipe, a terminal) is kept in an unlinked temporary file
//     in the temporary folder (TMPDIR, else /tmp) while it is read the first
//     time, once prepare_rewind() asked for it.
//
// A text in another encoding is decoded into GB 2312 below these rules (see
// text_decoder.h), so that every reader sees the same kind of bytes.
//
// A read error ends the input as its end does; error() tells them apart.
#ifndef PLATFORM_TEXT_INPUT_H_
#define PLATFORM_TEXT_INPUT_H_

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_decoder.h"

namespace platform {

// The folder of temporary files: the value of TMPDIR when it is set and not
// empty, else /tmp.
std::string temporary_folder(const char* tmpdir);

class TextInput {
 public:
  static constexpr int kEnd = -1;

  TextInput();
  // Reads the given bytes (for tests and fuzzing).
  explicit TextInput(std::string bytes);
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Opens a file for reading. A directory is refused with EISDIR. On failure
  // returns false with errno set.
  bool open(const char* path);

  // The next byte, 0 to 255, or kEnd.
  int get() {
    if (pushed_count_ > 0) {
      int c = pushed_[--pushed_count_];
      line_feeds_ += c == '\n';
      return c;
    }
    for (;;) {
      while (pos_ < len_) {
        unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
        if (c == 13) continue;
        if (c == 26) {
          ended_ = true;
          pos_ = len_;
          return kEnd;
        }
        line_feeds_ += c == '\n';
        return c;
      }
      if (!refill()) return kEnd;
    }
  }

  // Gives a byte back, so that the next get() returns it. Up to kMaxPushBack
  // bytes may wait at once (the number reader needs three); kEnd is ignored.
  void unget(int byte) {
    if (byte == kEnd || pushed_count_ == kMaxPushBack) return;
    pushed_[pushed_count_++] = static_cast<unsigned char>(byte);
    line_feeds_ -= byte == '\n';
  }

  // The line feeds read since the first byte and not given back: the line of
  // the byte read last is one more (the first line is line 1).
  long long line_feeds() const { return line_feeds_; }

  // Must be called before the first get() when rewind() will be used; an input
  // that cannot be positioned is then copied aside as it is read. Returns false
  // with errno set when no temporary file can be made.
  bool prepare_rewind();
  // True when the copy of an input that cannot be positioned failed (it could
  // not be made or written): the error is then the temporary folder's.
  bool copy_failed() const { return copy_failed_; }
  // The folder of that copy, once prepare_rewind() chose one.
  const std::string& copy_folder() const { return copy_folder_; }

  // Positions the input at its first byte, drops any byte given back and clears
  // the end and the count of line feeds. Returns false with error() set when
  // that cannot be done.
  bool rewind();

  // The error code of a failed read, 0 when none failed.
  int error() const { return error_; }

  // Reads the text as written in `encoding` from here on; must come before
  // the first get(). GB 2312, the default, is read byte for byte. Returns
  // false with errno set when this C library cannot convert from it.
  bool set_encoding(Encoding encoding, AmbiguousWidth ambiguous = AmbiguousWidth::kChinese);

  // Up to `count` (at most 64 KiB) bytes from the start of the input, as the
  // file holds them: no carriage return dropped, nothing decoded. Fewer only
  // when the input is shorter, or a read failed (error()). Must come before
  // the first get(), which still begins at the first byte.
  std::string_view first_bytes(std::size_t count);

  // What the bytes delivered since the start or the last rewind() held that
  // was drawn as the code of □. Always empty for GB 2312.
  SubstitutionTally substitutions() const;

 private:
  static constexpr int kMaxPushBack = 4;
  static constexpr std::size_t kBufferSize = 1 << 16;

  bool refill();
  bool refill_decoded();
  // Reads raw bytes into dst: their count, 0 at the end, -1 with error_ set.
  long read_raw(char* dst, std::size_t capacity);
  void ensure_storage();

  int fd_ = -1;
  bool from_memory_ = false;
  std::string memory_;
  std::unique_ptr<char[]> storage_;
  const char* buffer_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool ended_ = false;
  int error_ = 0;
  unsigned char pushed_[kMaxPushBack] = {};
  int pushed_count_ = 0;
  long long line_feeds_ = 0;
  std::FILE* spool_ = nullptr;  // copy of an unseekable input, while it is first read
  std::string copy_folder_;
  bool copy_failed_ = false;

  std::size_t memory_pos_ = 0;            // next raw byte of memory_, while it is decoded
  std::size_t head_len_ = 0;              // raw bytes that first_bytes() read ahead, in storage_
  bool raw_ended_ = false;                // the source said end of file: ask it no more
  std::unique_ptr<TextDecoder> decoder_;  // none for GB 2312
  std::string decoded_;
  std::vector<PlacedSubstitution> pending_;  // substitutions in decoded_
  SubstitutionTally tally_;                  // those of the earlier pieces
};

}  // namespace platform

#endif  // PLATFORM_TEXT_INPUT_H_
