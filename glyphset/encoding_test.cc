// glyphset reading UTF-8, GBK and GB 18030 texts: the document is the one of
// the text's GB 2312 conversion, what GB 2312 lacks is drawn as □ and
// counted, and a UTF-8 text read as GB 2312 gets a note.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "fontfile/unicode_font.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::RunResult;
using testsupport::write_file;

const char kNote[] = "The text looks like UTF-8; read it with --encoding=utf-8.\n";

// The text converted by this C library's iconv; nothing when it cannot be.
std::optional<std::string> convert(const std::string& utf8, const char* to) {
  iconv_t cd = iconv_open(to, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(utf8.size() * 2 + 16, '\0');
  char* in_at = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* out_at = &out[0];
  size_t out_left = out.size();
  size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

std::string repeat(const std::string& s, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += s;
  return all;
}

class EncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir_.file("song16.fon"), testsupport::synthetic_font(fontfile::kFullGlyphs));
    write_file(dir_.file("kai16.fon"), testsupport::synthetic_font(fontfile::kFullGlyphs, 1));
    // A Unicode file with no glyph at all: every character beyond GB 2312
    // is drawn as □.
    write_file(dir_.file("song16.uni"), fontfile::unicode_header(16));
  }
  RunResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "glyphset");
    return testsupport::run_program(testsupport::program_path("glyphset"), args, dir_.path());
  }
  testsupport::ScratchDir dir_;
};

// For texts that GB 2312 covers, every encoding gives the bytes of the
// document and messages of the GB 2312 conversion, with and without the
// prescan and the page limit, and from a pipe.
TEST_F(EncodingTest, SameDocumentAsTheGb2312Conversion) {
  const struct {
    const char* name;
    std::string utf8;
  } kTexts[] = {
      {"the example", testsupport::read_file(EXAMPLES_DIR "/sample.utf8.txt")},
      {"statements, punctuation, line ends, byte 26",
       "<FK>\xE4\xBD\xA0\xE5\xA5\xBD<OZ 14 14>\xE4\xB8\x96\xE7\x95\x8C a<<b\n"
       "<FS>\xE4\xB8\xAD\xE2\x80\xA6\xE2\x80\x9C\xE2\x80\x9D\r\n"
       "\xE7\xAC\xAC\xE4\xBA\x8C\xE8\xA1\x8C\x1a\xE4\xB8\x8D"},
      {"pinyin and full width forms",
       "P\xC4\xABny\xC4\xABn \xC3\xA9 \xC3\xBC \xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\x91"
       "\xE3\x80\x80\xEF\xBC\x8C\xE3\x80\x82\n"},
      {"longer than the pieces the input is read in",
       repeat("\xE6\xB1\x89\xE5\xAD\x97 abc <OZ 12 12>\n", 9000)},
      {"empty", ""},
  };
  const std::vector<std::vector<std::string>> kOptions = {{}, {"-c0"}, {"-e1"}};
  for (const auto& text : kTexts) {
    SCOPED_TRACE(text.name);
    std::optional<std::string> gb = convert(text.utf8, "GB2312");
    std::optional<std::string> gbk = convert(text.utf8, "GBK");
    std::optional<std::string> gb18030 = convert(text.utf8, "GB18030");
    ASSERT_TRUE(gb && gbk && gb18030);
    write_file(dir_.file("t.gb"), *gb);
    write_file(dir_.file("t.utf8"), text.utf8);
    write_file(dir_.file("t.gbk"), *gbk);
    write_file(dir_.file("t.gb18030"), *gb18030);
    for (const auto& options : kOptions) {
      SCOPED_TRACE(testing::PrintToString(options));
      std::vector<std::string> args = options;
      args.push_back("t.gb");
      RunResult expected = run(args);
      ASSERT_EQ(expected.status, 0);
      for (const char* encoding : {"utf-8", "gbk", "gb18030"}) {
        SCOPED_TRACE(encoding);
        args = options;
        args.push_back(std::string("--encoding=") + encoding);
        args.push_back(std::string("t.") + (encoding == std::string("utf-8") ? "utf8" : encoding));
        RunResult r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, expected.err);
        EXPECT_TRUE(r.out == expected.out);
      }
    }
    RunResult piped =
        testsupport::run_program("/bin/sh",
                                 {"sh", "-c",
                                  "cat t.utf8 | '" + testsupport::program_path("glyphset") +
                                      "' --encoding=utf-8 /dev/stdin"},
                                 dir_.path());
    RunResult expected = run({"t.gb"});
    EXPECT_EQ(piped.err, expected.err);
    EXPECT_TRUE(piped.out == expected.out);
  }
}

TEST_F(EncodingTest, WhatGb2312LacksIsDrawnAsABoxAndCounted) {
  const std::string box = "\xA1\xF5";
  const struct {
    const char* name;
    std::string encoding;
    std::string text;
    std::string gb;  // the GB 2312 text it reads as
    std::string count;
  } kCases[] = {
      {"UTF-8", "utf-8", "\xE8\xB0\xA2\xE6\x9C\x93 \xF0\xA0\xAE\xB7\n\xC3\xA9\xFF\xE6\x9C\x93",
       "\xD0\xBB" + box + " " + box + "\n\xA8\xA6" + box + box,
       "4 characters not in the fonts or not valid UTF-8 drawn as \u25A1: byte 0xFF, "
       "U+6713 \u6713, U+20BB7 \U00020BB7\n"},
      {"GBK", "gbk", "\xD6\xC9\xEB\x67 x", "\xD6\xC9" + box + " x",
       "1 character not in the fonts drawn as \u25A1: U+96CA \u96CA\n"},
      {"the middle dot and dash of UTF-8 texts", "utf-8", "\xC2\xB7\xE2\x80\x94",
       "\xA1\xA4\xA1\xAA", ""},
      {"GB 18030 four-byte form", "gb18030", "a\x95\x34\xB2\x35", "a" + box,
       "1 character not in the fonts drawn as \u25A1: U+20BB7 \U00020BB7\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    write_file(dir_.file("t.txt"), c.text);
    write_file(dir_.file("t.gb"), c.gb);
    RunResult expected = run({"t.gb"});
    RunResult r = run({"--encoding=" + c.encoding, "t.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out == expected.out);
    EXPECT_EQ(r.err, expected.err + c.count);
  }
}

// A traditional text in Big5 gives the document of the same text in UTF-8
// when each of its characters takes a full column in UTF-8 too: hanzi
// beyond GB 2312 from the Unicode file, “ ” and hanzi GB 2312 has from the
// GB 2312 file. A UTF-8 text's box drawing or en dash would be half-width.
TEST_F(EncodingTest, Big5GivesTheDocumentOfItsUtf8) {
  // Every hanzi wide, its record a synthetic glyph.
  std::string uni = fontfile::unicode_header(16);
  uni.resize(static_cast<std::size_t>(fontfile::unicode_file_size(16)), '\0');
  for (uint32_t cp = 0x4E00; cp <= 0x9FFF; ++cp) {
    uni[static_cast<std::size_t>(fontfile::kUnicodeHeaderBytes + cp)] = 2;
    uni.replace(static_cast<std::size_t>(fontfile::kUnicodeRecordsAt + cp * 32), 32,
                testsupport::synthetic_glyph(static_cast<int>(cp), 7));
  }
  write_file(dir_.file("song16.uni"), uni);
  const std::string utf8 =
      "ls - \xE5\x88\x97\xE5\x87\xBA\xE7\x9B\xAE\xE9\x8C\x84\xE5\x85\xA7\xE5\xAE\xB9\n"
      "\xE2\x80\x9C\xE6\xAA\x94\xE6\xA1\x88\xE2\x80\x9D (a, b)\n";  // 列出目錄內容, “檔案”
  std::optional<std::string> big5 = convert(utf8, "CP950");
  ASSERT_TRUE(big5);
  ::setenv("SOURCE_DATE_EPOCH", "0", 1);
  for (const char* form : {"--pdf", "-c3"}) {
    SCOPED_TRACE(form);
    write_file(dir_.file("t.txt"), utf8);
    RunResult from_utf8 = run({form, "--encoding=utf-8", "t.txt", "out"});
    const std::string utf8_doc = testsupport::read_file(dir_.file("out"));
    write_file(dir_.file("t.txt"), *big5);
    RunResult from_big5 = run({form, "--encoding=big5", "t.txt", "out"});
    EXPECT_EQ(from_big5.status, 0);
    EXPECT_EQ(from_big5.err, from_utf8.err);
    EXPECT_TRUE(testsupport::read_file(dir_.file("out")) == utf8_doc);
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
}

// Only what reaches the page counts: with -e1 the second page's characters
// are left out, and counted out.
TEST_F(EncodingTest, CountStopsWithThePageLimit) {
  write_file(dir_.file("t.txt"), "\xE6\x9C\x93<OE>\n\xF0\xA0\xAE\xB7\xF0\xA0\xAE\xB7");
  RunResult r = run({"-e1", "--encoding=utf-8", "t.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("\n1 character not in the fonts drawn as \u25A1: U+6713 \u6713\n"),
            std::string::npos)
      << r.err;
}

TEST_F(EncodingTest, NoteOnUtf8ReadAsGb2312) {
  const std::string han = "\xE6\xB1\x89";  // 汉
  const std::string eight = repeat(han, 8);
  const std::string window_cut = eight + std::string(4096 - 24 - 1, 'a') + han;
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    bool noted;
  } kCases[] = {
      {"8 hanzi in 64 bytes", eight + std::string(40, 'a'), {}, true},
      {"63 bytes", eight + std::string(39, 'a'), {}, false},
      {"7 hanzi", repeat(han, 7) + std::string(43, 'a'), {}, false},
      {"an overlong form", eight + "\xC0\xAF" + std::string(40, 'a'), {}, false},
      {"a character cut by the 4096-byte window", window_cut, {}, true},
      {"the text ends in it", window_cut.substr(0, 4096), {}, false},
      {"gb2312 named", eight + std::string(40, 'a'), {"--encoding=gb2312"}, true},
      {"utf-8 named", eight + std::string(40, 'a'), {"--encoding=utf-8"}, false},
      {"a GB 2312 text", repeat("\xBA\xBA", 40), {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    write_file(dir_.file("t.txt"), c.text);
    std::vector<std::string> args = c.options;
    args.insert(args.begin(), "-c0");
    args.push_back("t.txt");
    RunResult r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind(kNote, 0) == 0, c.noted) << r.err;
  }
}

// The note comes first, before the progress text and any missing-font
// warning (the prescan's comes before the progress text), and once.
TEST_F(EncodingTest, NoteComesFirst) {
  ::unlink(dir_.file("kai16.fon").c_str());
  write_file(dir_.file("utf8.txt"), repeat("\xE6\xB1\x89", 8) + "<FK>" + std::string(40, 'a'));
  const struct {
    const char* threshold;
    std::string err;
  } kCases[] = {
      {"-c0", std::string(kNote) + "Page: 1\nCan't find fontfile kai16.fon\n\n"},
      {"-c3", std::string(kNote) + "\nCan't find fontfile kai16.fon\nPage: 1\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.threshold);
    RunResult r = run({c.threshold, "utf8.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(EncodingTest, BadEncodingNamesStopBeforeAnythingIsOpened) {
  write_file(dir_.file("t.txt"), "a");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } kCases[] = {
      {{"--encoding=latin1", "t.txt", "out.ps"},
       "--encoding=latin1: unknown encoding; use gb2312, utf-8, gbk, gb18030 or big5\n"},
      {{"--encoding", "missing.txt", "out.ps"},
       "--encoding: give the encoding of the text, as in --encoding=utf-8 (gb2312, utf-8, gbk, "
       "gb18030 or big5)\n"},
      {{"--encoding="}, "--encoding=: unknown encoding; use gb2312, utf-8, gbk, gb18030 or big5\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    RunResult r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    struct stat st;
    EXPECT_NE(::stat(dir_.file("out.ps").c_str(), &st), 0);
  }
  // An unknown long option stops the run as well; an unknown letter does not.
  EXPECT_EQ(run({"--colour", "t.txt"}).status, 1);
  EXPECT_EQ(run({"-C", "t.txt"}).status, 0);
}

}  // namespace
