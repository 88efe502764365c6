// Helpers shared by the fuzz harnesses: drawing values from the fuzz data, a
// property check that stops the run, and a synthetic font of any length.
//
// Every harness defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer, libFuzzer drives it; built otherwise, replay_main.cc
// feeds it the files of its seed corpus, so the suite replays them.
#ifndef FUZZ_FUZZ_SUPPORT_H_
#define FUZZ_FUZZ_SUPPORT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"

namespace fuzz {

// A broken property is a finding like a crash: say which and abort, so that
// libFuzzer keeps the input and the replay fails.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

// Takes values from the front of the fuzz data; once it runs out, every value
// is 0, so any input, even an empty one, describes a run.
class FuzzData {
 public:
  FuzzData(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t take_byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  uint16_t take_u16() {
    uint16_t high = take_byte();
    return static_cast<uint16_t>(high << 8 | take_byte());
  }
  // What is left, as the input text of a run.
  std::string rest() {
    std::string text(reinterpret_cast<const char*>(data_), size_);
    data_ += size_;
    size_ = 0;
    return text;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
};

// Length of a font drawn from two bytes: up to twice a full file, in steps of
// 8 bytes, so that the row gap runs from 87 (empty) down to -87 and partial
// records and rows occur.
inline int64_t font_length_from(uint16_t v) {
  return int64_t{v} * 8 % (2 * fontfile::kFullFileSize + 8);
}

// A font of the given length (at most font_length_from gives) whose record i
// differs from every other record, so that a glyph read from the wrong place
// shows. The pattern is made once; each run copies what it needs.
inline std::vector<uint8_t> synthetic_font_bytes(int64_t length) {
  static const std::vector<uint8_t> pattern = [] {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(2 * fontfile::kFullFileSize + 8));
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      std::size_t record = k / fontfile::kGlyphBytes;
      bytes[k] = static_cast<uint8_t>(
          (record * 131 + k % fontfile::kGlyphBytes * 7 + (record >> 8)) ^ 0x5A);
    }
    return bytes;
  }();
  std::size_t size = std::min(static_cast<std::size_t>(length), pattern.size());
  return std::vector<uint8_t>(pattern.begin(), pattern.begin() + size);
}

// Bytes of `text` that start with `prefix` at position `at`.
inline bool has_at(const std::string& text, std::size_t at, const std::string& prefix) {
  return text.compare(at, prefix.size(), prefix) == 0;
}

inline bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace fuzz

#endif  // FUZZ_FUZZ_SUPPORT_H_
