/*
 * Tests TextInput on in-memory strings, scratch files and pipes reopened through /proc/self/fd,
 * collecting each pass with read_all() and comparing it with expected bytes built next to the
 * input. They cover the text rules, push-back and the line-feed count, and inputs longer than one
 * 64 KiB read. They also cover the copy that lets a pipe be rewound, UTF-8 decoding with its
 * substitution count, first_bytes() before reading, and the refusal of a directory.
 */
#include "platform/text_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "testsupport/testsupport.h"

namespace platform {
namespace {

// Stops at the first kEnd, so nothing after a byte 26 is collected.
std::string read_all(TextInput& in) {
  std::string bytes;
  for (int c = in.get(); c != TextInput::kEnd; c = in.get()) bytes += static_cast<char>(c);
  return bytes;
}

TEST(TextInputTest, CountsTheLineFeedsRead) {
  TextInput in("a\r\nb\n\nc\x1a\n\n");
  EXPECT_EQ(in.line_feeds(), 0);
  in.get();  // a
  in.get();  // the line feed, its carriage return dropped
  EXPECT_EQ(in.line_feeds(), 1);
  // Giving the line feed back takes it off the count.
  in.unget('\n');
  EXPECT_EQ(in.line_feeds(), 0);
  EXPECT_EQ(in.get(), '\n');
  // The rest delivers b, two line feeds and c, raising the count from 1 to 3.
  read_all(in);
  EXPECT_EQ(in.line_feeds(), 3);  // none after the byte 26
  ASSERT_TRUE(in.rewind());
  EXPECT_EQ(in.line_feeds(), 0);
}

TEST(TextInputTest, TextModeRules) {
  const struct {
    std::string raw;
    std::string delivered;
  } kCases[] = {
      {"a\r\nb", "a\nb"},
      {"\ra\rb\r", "ab"},
      {"ab\x1a"
       "cd",
       "ab"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xff\xa1\x80", "\xff\xa1\x80"},
      {"", ""},
  };
  // The cases cover carriage returns anywhere, a byte 26 mid-text, a NUL that is plain data, high
  // bytes passed undecoded without an encoding, and an empty input.
  for (const auto& c : kCases) {
    SCOPED_TRACE(testsupport::hex(c.raw));
    TextInput in(c.raw);
    EXPECT_EQ(read_all(in), c.delivered);
    EXPECT_EQ(in.get(), TextInput::kEnd);  // the end stays
    // A memory input is rewound to the full string, so the second pass matches the first.
    ASSERT_TRUE(in.rewind());
    EXPECT_EQ(read_all(in), c.delivered);
  }
}

TEST(TextInputTest, PushBackAndRewind) {
  TextInput in(std::string("xy"));
  int x = in.get();
  in.unget(x);
  EXPECT_EQ(in.get(), 'x');
  EXPECT_EQ(in.get(), 'y');
  EXPECT_EQ(in.get(), TextInput::kEnd);
  in.unget(TextInput::kEnd);  // never given back
  EXPECT_EQ(in.get(), TextInput::kEnd);
  in.unget('q');
  ASSERT_TRUE(in.rewind());  // drops the byte given back
  EXPECT_EQ(in.get(), 'x');
}

TEST(TextInputTest, FileAcrossBufferBoundaries) {
  testsupport::ScratchDir dir;
  std::string raw;
  // Every 26th byte from i = 0 is a carriage return: 11539 of 300000, leaving 288461 delivered
  // bytes spread over several 64 KiB reads.
  for (int i = 0; i < 300000; ++i) raw += static_cast<char>(i % 26 == 0 ? '\r' : 'a' + i % 25);
  // The tail after the byte 26 must appear on neither pass.
  testsupport::write_file(dir.file("t"), raw + "\x1a" + "tail");
  std::string expected;
  for (char c : raw) {
    if (c != '\r') expected += c;
  }
  TextInput in;
  ASSERT_TRUE(in.open(dir.file("t").c_str()));
  // A regular file is seekable, so no copy is made and rewind() seeks.
  ASSERT_TRUE(in.prepare_rewind());
  EXPECT_EQ(read_all(in), expected);
  ASSERT_TRUE(in.rewind());
  EXPECT_EQ(read_all(in), expected);
  EXPECT_EQ(in.error(), 0);
}

TEST(TextInputTest, PipeIsKeptForTheSecondPass) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // One carriage return, so the first pass yields 199999 bytes.
  std::string raw(200000, 'z');
  raw[5] = '\r';
  // The writer runs alongside the reader, since the pipe holds less than 200000 bytes and a
  // single-threaded write would block.
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < raw.size()) {
      ssize_t n = ::write(fds[1], raw.data() + done, raw.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
  });
  TextInput in;
  // Opening the /proc/self/fd path gives TextInput its own descriptor on the pipe's read end,
  // which lseek cannot position.
  ASSERT_TRUE(in.open(("/proc/self/fd/" + std::to_string(fds[0])).c_str()));
  ASSERT_TRUE(in.prepare_rewind());
  std::string first = read_all(in);
  writer.join();
  ::close(fds[0]);
  // The drained pipe cannot deliver again, so the second pass comes from the copy.
  ASSERT_TRUE(in.rewind());
  EXPECT_EQ(read_all(in), first);
  EXPECT_EQ(first.size(), raw.size() - 1);
}

// A UTF-8 text built together with the GB 2312 bytes it must read as: every
// kind of character, carriage returns among them, and 𠮷 that GB 2312 lacks.
struct Utf8Sample {
  std::string raw;
  std::string gb;
  // The number of lone 0xFF bytes, each drawn as a substitution.
  uint64_t missing = 0;
};

// Repeats six steps: a three-byte character, a carriage return absent from gb, a lone 0xFF with
// its substitution pair, a two-byte character, and two ASCII letters. Six characters give 9 raw
// bytes, 8 gb bytes and one missing.
Utf8Sample utf8_sample(int characters) {
  Utf8Sample s;
  for (int i = 0; i < characters; ++i) {
    switch (i % 6) {
    case 0:
      s.raw += "\xE5\x95\x8A";  // 啊
      s.gb += "\xB0\xA1";
      break;
    case 1:
      s.raw += "\r";
      break;
    case 2:
      s.raw += "\xFF";  // no byte of UTF-8
      s.gb += "\xA1\xF5";
      ++s.missing;
      break;
    case 3:
      s.raw += "\xC3\xA9";  // é
      s.gb += "\xA8\xA6";
      break;
    default:
      s.raw += static_cast<char>('a' + i % 26);
      s.gb += static_cast<char>('a' + i % 26);
    }
  }
  return s;
}

// The encoding is decoded below the text rules: carriage returns, byte 26,
// push-back and rewind act on the GB 2312 bytes.
TEST(TextInputTest, DecodedTextKeepsTheTextRules) {
  // The 0xFF after the byte 26 is never delivered, which is why no substitution is counted.
  TextInput in(std::string("\xEF\xBB\xBF\xE5\x95\x8A\r\n<\xE8\xB0\xA2>\x1a\xFF"));
  ASSERT_TRUE(in.set_encoding(Encoding::kUtf8));
  int lead = in.get();
  // Push-back works on the decoded bytes.
  in.unget(lead);
  EXPECT_EQ(read_all(in), "\xB0\xA1\n<\xD0\xBB>");
  EXPECT_EQ(in.substitutions().count, 0u);
  ASSERT_TRUE(in.rewind());
  EXPECT_EQ(read_all(in), "\xB0\xA1\n<\xD0\xBB>");
}

TEST(TextInputTest, DecodedFileAcrossBufferBoundaries) {
  testsupport::ScratchDir dir;
  Utf8Sample sample = utf8_sample(200000);
  testsupport::write_file(dir.file("t"), sample.raw);
  TextInput in;
  ASSERT_TRUE(in.open(dir.file("t").c_str()));
  // The encoding and the rewind are both set up before the first get().
  ASSERT_TRUE(in.set_encoding(Encoding::kUtf8));
  ASSERT_TRUE(in.prepare_rewind());
  // Compared with == so that a failure does not print both long strings.
  EXPECT_TRUE(read_all(in) == sample.gb);
  SubstitutionTally tally = in.substitutions();
  EXPECT_EQ(tally.count, sample.missing);
  ASSERT_EQ(tally.first.size(), 1u);
  EXPECT_EQ(tally.first[0].invalid_length, 1);
  EXPECT_EQ(tally.first[0].invalid[0], 0xFF);
  ASSERT_TRUE(in.rewind());
  EXPECT_EQ(in.substitutions().count, 0u);  // each pass counts afresh
  EXPECT_TRUE(read_all(in) == sample.gb);
  EXPECT_EQ(in.substitutions().count, sample.missing);
}

// Only what was delivered counts, not what was decoded ahead of the reader.
TEST(TextInputTest, SubstitutionsCountWhatWasDelivered) {
  // 60000 characters give 90000 raw and 80000 decoded bytes, so the first 64 KiB raw chunk is
  // decoded ahead of the reader and taking 70000 reaches into the second piece.
  Utf8Sample sample = utf8_sample(60000);
  TextInput in(sample.raw);
  ASSERT_TRUE(in.set_encoding(Encoding::kUtf8));
  for (std::size_t taken :
       {std::size_t{1}, std::size_t{7}, std::size_t{20000}, std::size_t{70000}}) {
    SCOPED_TRACE(taken);
    // Each round starts from a rewind, so its count starts at zero.
    ASSERT_TRUE(in.rewind());
    for (std::size_t i = 0; i < taken; ++i) ASSERT_NE(in.get(), TextInput::kEnd);
    // A □ counts once its first byte is delivered.
    uint64_t expected = 0;
    // Walks gb a character at a time: a byte under 0x80 is one ASCII byte, anything else starts a
    // pair, counted when it is the substitution pair and starts before taken. With taken 7, gb
    // starts with three pairs and then e, f, and only the pair at index 2 counts: expected 1.
    for (std::size_t i = 0; i < taken; ++i) {
      if (static_cast<unsigned char>(sample.gb[i]) < 0x80) continue;
      if (sample.gb.compare(i, 2, "\xA1\xF5") == 0) ++expected;
      ++i;
    }
    EXPECT_EQ(in.substitutions().count, expected);
  }
}

// The note looks at the first bytes before anything is read; a pipe then
// still delivers every byte, on both passes.
TEST(TextInputTest, FirstBytesOfAPipe) {
  // The raw path and the decoding path must both keep the bytes first_bytes() read ahead.
  for (Encoding encoding : {Encoding::kGb2312, Encoding::kUtf8}) {
    SCOPED_TRACE(encoding_label(encoding));
    Utf8Sample sample = utf8_sample(100000);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
      // Small writes, so that the reader meets a pipe that is not yet full.
      for (std::size_t done = 0; done < sample.raw.size();) {
        ssize_t n = ::write(fds[1], sample.raw.data() + done,
                            std::min<std::size_t>(1000, sample.raw.size() - done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fds[1]);
    });
    TextInput in;
    ASSERT_TRUE(in.open(("/proc/self/fd/" + std::to_string(fds[0])).c_str()));
    ASSERT_TRUE(in.set_encoding(encoding));
    // The head is the raw input, carriage returns and UTF-8 included.
    std::string_view head = in.first_bytes(kNoteWindow + 1);
    EXPECT_TRUE(head == std::string_view(sample.raw).substr(0, kNoteWindow + 1));
    // Called after first_bytes(), so the bytes already read ahead must go into the copy too.
    ASSERT_TRUE(in.prepare_rewind());
    std::string first = read_all(in);
    writer.join();
    ::close(fds[0]);
    std::string expected = sample.gb;
    // Without decoding, only the carriage returns are dropped from the raw bytes.
    if (encoding == Encoding::kGb2312) {
      expected.clear();
      for (char ch : sample.raw) {
        if (ch != '\r') expected += ch;
      }
    }
    EXPECT_TRUE(first == expected);
    ASSERT_TRUE(in.rewind());
    EXPECT_TRUE(read_all(in) == expected);
  }
}

TEST(TextInputTest, FirstBytesOfAShortFile) {
  testsupport::ScratchDir dir;
  testsupport::write_file(dir.file("t"), "ab\rc");
  TextInput in;
  ASSERT_TRUE(in.open(dir.file("t").c_str()));
  // The input is shorter than the window, so all four raw bytes come back; reading then starts
  // again at a and drops the carriage return.
  EXPECT_EQ(in.first_bytes(kNoteWindow + 1), "ab\rc");
  EXPECT_EQ(read_all(in), "abc");
}

TEST(TextInputTest, DirectoryIsRefused) {
  testsupport::ScratchDir dir;
  TextInput in;
  // Cleared so the check shows that open() itself set EISDIR.
  errno = 0;
  EXPECT_FALSE(in.open(dir.path().c_str()));
  EXPECT_EQ(errno, EISDIR);
}

}  // namespace
}  // namespace platform
