#include "fontfile/fontfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "testsupport/testsupport.h"

namespace fontfile {
namespace {

TEST(RowGapTest, FromFileSize) {
  const struct {
    int64_t size;
    RowGap gap;
  } kCases[] = {
      {261696, 0}, {243648, 6}, {264704, -1},
      {261695, 1}, {0, 87},     {int64_t{1} << 40, 87 - (int64_t{1} << 40) / 3008},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(row_gap_for(c.size), c.gap);
  }
}

TEST(GlyphIndexTest, WorkedExamples) {
  const struct {
    RowGap gap;
    int lead, trail;
    GlyphIndex index;
  } kCases[] = {
      {0, 0xA1, 0xA1, 0},
      {0, 0xB0, 0xA1, 1410},
      {0, 0xF7, 0xFE, 8177},
      {6, 0xB0, 0xA1, 846},
      {6, 0xA9, 0xFE, 845},
      {6, 0xAA, 0xA1, 846},
      {6, 0xAA, 0xA2, 283},
      {-1, 0xB1, 0xA1, 1504},
      {-1, 0xB1, 0xA2, 1599},
      {1, 0xAF, 0xA1, 1316},
      {1, 0xAF, 0xA2, 1223},
      {0, 0xB0, 0x41, 1314},
      {0, 0xB0, -1, 1248},
      {0, 0xA1, -1, -162},
      {0, 0xF7, 0xFF, 8178},
      {0, 0xFF, 0xFF, 8930},
      {-100000000, 0xFF, 0xFF, 8930},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.gap << " " << c.lead << " " << c.trail);
    EXPECT_EQ(glyph_index_for(c.lead, c.trail, c.gap), c.index);
  }
}

// Every code of the rows 0xB0..0xF7 finds its own record in a short file.
TEST(GlyphIndexTest, ShortFileKeepsHanziRows) {
  for (RowGap gap = 0; gap <= 6; ++gap) {
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        GlyphIndex expected = (lead - 0xA1 - static_cast<int>(gap)) * 94 + (trail - 0xA1);
        if (lead == 0xB0 - gap && trail == 0xA1) continue;
        ASSERT_EQ(glyph_index_for(lead, trail, gap), expected)
            << gap << " " << lead << " " << trail;
      }
    }
  }
}

TEST(FontFileTest, ReadsRecordsAndZeroesOutside) {
  testsupport::ScratchDir dir;
  std::string font = testsupport::synthetic_font(10);
  font.resize(font.size() - 5);  // the last record lies partly outside
  testsupport::write_file(dir.file("f.fon"), font);
  FontFile file;
  ASSERT_TRUE(file.open(dir.file("f.fon")));
  EXPECT_EQ(file.size(), 315);

  auto text = [](const GlyphBitmap& b) {
    return std::string(b.bytes.begin(), b.bytes.begin() + b.byte_count());
  };
  EXPECT_EQ(text(read_glyph_bitmap(file, 3)), testsupport::synthetic_glyph(3));
  std::string partial = testsupport::synthetic_glyph(9).substr(0, 27) + std::string(5, '\0');
  EXPECT_EQ(text(read_glyph_bitmap(file, 9)), partial);
  EXPECT_EQ(text(read_glyph_bitmap(file, 10)), std::string(32, '\0'));
  EXPECT_EQ(text(read_glyph_bitmap(file, -1)), std::string(32, '\0'));
  EXPECT_EQ(text(read_glyph_bitmap(file, -100000)), std::string(32, '\0'));
}

// A font in memory reads byte for byte as the file of the same bytes, and
// keeps doing so after it has been moved.
TEST(FontFileTest, MemoryFontReadsAsTheFile) {
  testsupport::ScratchDir dir;
  const int64_t kSizes[] = {0, 5, 315, kFullFileSize - 1, kFullFileSize + 3008};
  for (int64_t size : kSizes) {
    SCOPED_TRACE(size);
    std::string bytes =
        testsupport::synthetic_font(static_cast<int>(size / 32) + 1).substr(0, size);
    testsupport::write_file(dir.file("f.fon"), bytes);
    FontFile from_file;
    ASSERT_TRUE(from_file.open(dir.file("f.fon")));
    FontFile moved = FontFile::from_bytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    FontFile memory = std::move(moved);
    EXPECT_TRUE(memory.is_open());
    EXPECT_FALSE(moved.is_open());
    EXPECT_EQ(memory.size(), from_file.size());
    for (GlyphIndex g : {-100000, -1, 0, 3, 9, 10, 8177, 8178, 8271, 100000}) {
      SCOPED_TRACE(g);
      EXPECT_EQ(read_glyph_bitmap(memory, g).bytes, read_glyph_bitmap(from_file, g).bytes);
    }
  }
}

TEST(FontFileTest, RefusesDirectoryAndMissingFile) {
  testsupport::ScratchDir dir;
  FontFile file;
  errno = 0;
  EXPECT_FALSE(file.open(dir.path()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(file.open(dir.file("none.fon")));
  EXPECT_EQ(errno, ENOENT);
}

// A font that shrinks after it was opened: a held font keeps the bytes it was
// read with, a font read glyph by glyph gives zeros where the file ended, and
// neither faults.
TEST(FontFileTest, FileThatShrinksWhileOpen) {
  testsupport::ScratchDir dir;
  const struct {
    const char* name;
    int records;
    bool held;
  } kCases[] = {
      {"full font", kFullGlyphs, true},
      {"largest held font", static_cast<int>(FontFile::kHeldLimit / kGlyphBytes), true},
      {"font read glyph by glyph", static_cast<int>(FontFile::kHeldLimit / kGlyphBytes) + 1, false},
  };
  auto text = [](const GlyphBitmap& b) {
    return std::string(b.bytes.begin(), b.bytes.begin() + b.byte_count());
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("f.fon");
    testsupport::write_file(path, testsupport::synthetic_font(c.records));
    FontFile file;
    ASSERT_TRUE(file.open(path));
    ASSERT_EQ(::truncate(path.c_str(), 100 * kGlyphBytes + 7), 0);
    EXPECT_EQ(file.size(), int64_t{c.records} * kGlyphBytes);
    EXPECT_EQ(text(read_glyph_bitmap(file, 99)), testsupport::synthetic_glyph(99));
    const std::string cut = testsupport::synthetic_glyph(100).substr(0, 7) + std::string(25, '\0');
    EXPECT_EQ(text(read_glyph_bitmap(file, 100)), c.held ? testsupport::synthetic_glyph(100) : cut);
    EXPECT_EQ(text(read_glyph_bitmap(file, c.records - 1)),
              c.held ? testsupport::synthetic_glyph(c.records - 1) : std::string(32, '\0'));
  }
}

// Only a regular file, or a link to one, is a font. The others are refused at
// once: a FIFO without a writer must not hold the run up.
TEST(FontFileTest, RefusesAllButRegularFiles) {
  testsupport::ScratchDir dir;
  testsupport::write_file(dir.file("song16.fon"), testsupport::synthetic_font(3));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.file("socket");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<struct sockaddr*>(&address), sizeof address), 0);
  for (const char* target : {"song16.fon", "fifo", "folder"}) {
    ASSERT_EQ(::symlink(dir.file(target).c_str(), dir.file(std::string(target) + ".lnk").c_str()),
              0);
  }
  const struct {
    std::string path;
    int error;  // 0: opens
  } kCases[] = {
      {dir.file("song16.fon"), 0},         {dir.file("song16.fon.lnk"), 0},
      {dir.file("fifo"), kNotRegularFile}, {dir.file("fifo.lnk"), kNotRegularFile},
      {socket_path, kNotRegularFile},      {"/dev/null", kNotRegularFile},
      {"/dev/zero", kNotRegularFile},      {dir.file("folder"), EISDIR},
      {dir.file("folder.lnk"), EISDIR},    {dir.file("none.fon"), ENOENT},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    FontFile file = FontFile::from_bytes({1, 2, 3});
    errno = 0;
    EXPECT_EQ(file.open(c.path), c.error == 0);
    if (c.error == 0) {
      EXPECT_EQ(file.size(), 3 * kGlyphBytes);
      continue;
    }
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(file.size(), 3) << "a refused file leaves the font in use as it was";
  }
  ::close(sock);
  EXPECT_EQ(open_error_text(kNotRegularFile), "Not a regular file");
  EXPECT_EQ(open_error_text(ENOENT), "No such file or directory");
}

// Writes all of `bytes` to the FIFO's writing end and waits until the reader
// has taken them out of the pipe.
void feed(int fifo, const std::string& bytes) {
  ASSERT_EQ(::write(fifo, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  for (int waited = 0;; ++waited) {
    int left = 0;
    ASSERT_EQ(::ioctl(fifo, FIONREAD, &left), 0);
    if (left == 0) return;
    ASSERT_LT(waited, 20000) << "the program does not read its input";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The font is cut short between two characters of a run whose input comes
// through a FIFO, so the program has opened the font before it loses its end.
// The run goes on as if the font had been read whole at the start (a held
// font) or as if the lost record had been blank (a font read glyph by glyph);
// before, it died of SIGBUS and lost its output.
TEST(FontFileTest, ProgramsSurviveAFontThatShrinksDuringTheRun) {
  const int kHeld = kFullGlyphs;
  const int kLarge = static_cast<int>(FontFile::kHeldLimit / kGlyphBytes) + 1;
  const struct {
    const char* name;
    std::vector<std::string> argv;  // the input is the last argument
    int records;
  } kCases[] = {
      {"glyphset, held font", {"glyphset", "-c0", "in.gb"}, kHeld},
      {"glyphset, large font", {"glyphset", "-c0", "in.gb"}, kLarge},
      {"glyphart, held font", {"glyphart", "in.gb"}, kHeld},
      {"glyphart, large font", {"glyphart", "in.gb"}, kLarge},
  };
  // 0xA1 0xA1 and 0xB0 0xA2 are records 0 and 1411 with any row gap these
  // fonts give. The cut falls between them, a page of memory before the
  // second, where a mapped file faults.
  const std::string first = "\xA1\xA1", second = "\xB0\xA2\n";
  const int64_t kCut = 4096;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchDir dir;
    const std::string program = testsupport::program_path(c.argv[0]);
    const std::string font = testsupport::synthetic_font(c.records);

    // What the run must give: the same text from a file, with the font as the
    // program will have seen it.
    std::string seen = font;
    if (c.records == kLarge) seen.replace(kCut, font.size() - kCut, font.size() - kCut, '\0');
    testsupport::write_file(dir.file("song16.fon"), seen);
    testsupport::write_file(dir.file("in.gb"), first + second);
    const testsupport::RunResult expected = testsupport::run_program(program, c.argv, dir.path());
    ASSERT_EQ(expected.status, 0);

    testsupport::write_file(dir.file("song16.fon"), font);
    ASSERT_EQ(::unlink(dir.file("in.gb").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("in.gb").c_str(), 0644), 0);
    testsupport::RunResult got;
    std::thread run([&] { got = testsupport::run_program(program, c.argv, dir.path()); });
    int fifo = -1;
    for (int waited = 0; fifo < 0 && waited < 20000; ++waited) {
      fifo = ::open(dir.file("in.gb").c_str(), O_WRONLY | O_NONBLOCK);  // ENXIO until it reads
      if (fifo < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (fifo >= 0) {
      feed(fifo, first);
      EXPECT_EQ(::truncate(dir.file("song16.fon").c_str(), kCut), 0);
      feed(fifo, second);
      ::close(fifo);
    }
    run.join();
    ASSERT_GE(fifo, 0) << "the program never opened its input";
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, expected.err);
    EXPECT_TRUE(got.out == expected.out);
  }
}

// Every record of a full file and its code, both ways round.
TEST(FontFileTest, RecordsAndCodes) {
  for (int record = 0; record < kFullGlyphs; ++record) {
    const GbCode code = gb_code_of(record);
    ASSERT_GE(code.lead, 0xA1) << record;
    ASSERT_LE(code.lead, 0xF7) << record;
    ASSERT_GE(code.trail, 0xA1) << record;
    ASSERT_LE(code.trail, 0xFE) << record;
    ASSERT_EQ(plain_record(code.lead, code.trail), record);
    ASSERT_EQ(glyph_index_for(code.lead, code.trail, 0), record);
  }
  EXPECT_EQ(kFirstHanziRecord, 1410);
  EXPECT_EQ(plain_record(0xF7, 0xFE), kFullGlyphs - 1);
  EXPECT_EQ(plain_record(0xB0, -1), 1248);  // the end of the input as the trail
}

}  // namespace
}  // namespace fontfile

namespace fontfile {
namespace {

TEST(FontNames, SizedNames) {
  const struct {
    const char* name16;
    int dots;
    const char* expected;
  } kCases[] = {
      {"song16.fon", 16, "song16.fon"}, {"song16.fon", 24, "song24.fon"},
      {"kai16.fon", 32, "kai32.fon"},   {"fonts/fan16.fon", 24, "fonts/fan24.fon"},
      {"mine.fon", 24, "mine.fon"},     {"16.fon", 32, "32.fon"},
      {"song16.uni", 24, "song16.uni"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name16) + " " + std::to_string(c.dots));
    EXPECT_EQ(sized_font_name(c.name16, c.dots), c.expected);
  }
  EXPECT_EQ(font_name(1, 24), "kai24.fon");
  EXPECT_EQ(font_name(4, 32), "fan32.fon");
  EXPECT_EQ(font_name(0, 16), "song16.fon");
}

// Rows are 94 records of the file's own size: a full file of any size has no
// row gap, and one row short of it a gap of one.
TEST(FontNames, RowGapByRecordSize) {
  for (int dots : {16, 24, 32}) {
    SCOPED_TRACE(dots);
    const int64_t row = int64_t{kGlyphsPerRow} * glyph_bytes(dots);
    EXPECT_EQ(row_gap_for(kFullRows * row, dots), 0);
    EXPECT_EQ(row_gap_for((kFullRows - 1) * row, dots), 1);
    EXPECT_EQ(row_gap_for((kFullRows - 1) * row + row - 1, dots), 1);
  }
}

// A file read as 24 or 32 dots gives records of 72 or 128 bytes at their
// own places; a file opened without a size reads 16-dot records.
TEST(FontNames, RecordsOfEachSize) {
  for (int dots : {16, 24, 32}) {
    SCOPED_TRACE(dots);
    const int n = glyph_bytes(dots);
    std::vector<uint8_t> bytes(static_cast<size_t>(10 * n));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i / n * 16 + i % 7);
    FontFile font = FontFile::from_bytes(bytes);
    font.set_dots(dots);
    EXPECT_EQ(font.dots(), dots);
    GlyphBitmap b = read_glyph_bitmap(font, 3);
    EXPECT_EQ(b.dots, dots);
    EXPECT_EQ(b.byte_count(), n);
    EXPECT_EQ(std::vector<uint8_t>(b.bytes.begin(), b.bytes.begin() + n),
              std::vector<uint8_t>(bytes.begin() + 3 * n, bytes.begin() + 4 * n));
    // Past the record the room stays blank.
    for (int i = n; i < kMaxGlyphBytes; ++i) EXPECT_EQ(b.bytes[i], 0);
    FontFile moved = std::move(font);
    EXPECT_EQ(moved.dots(), dots);
  }
  FontFile font = FontFile::from_bytes(std::vector<uint8_t>(100, 1));
  font.set_dots(20);
  EXPECT_EQ(font.dots(), 16);
}

}  // namespace
}  // namespace fontfile
