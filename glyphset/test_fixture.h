// Test helper: a whole glyphset document made in memory, in a scratch folder
// that holds synthetic font files (record i of every font differs from record
// i of the others, and from every other record).
#ifndef GLYPHSET_TEST_FIXTURE_H_
#define GLYPHSET_TEST_FIXTURE_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "glyphset/main_loop.h"
#include "glyphset/run.h"
#include "glyphset/typesetter.h"
#include "testsupport/testsupport.h"

namespace glyphset {

struct Typeset {
  std::string doc;
  std::string err;
  bool format_error = false;
  FormatError where;  // with format_error
  // The document after "%%EndProlog\n" (all of it when there is none).
  std::string body() const {
    std::string::size_type at = doc.find("%%EndProlog\n");
    return at == std::string::npos ? doc : doc.substr(at + 12);
  }
  // The prolog lines after the Courier font: the glyph definitions.
  std::string definitions() const {
    std::string::size_type from = doc.find("findfont def\n") + 13;
    return doc.substr(from, doc.find("%%EndProlog\n") - from);
  }
};

class CollectedMessages : public Messages {
 public:
  explicit CollectedMessages(std::string* text) : text_(text) {}
  void write(const std::string& text) override { *text_ += text; }

 private:
  std::string* text_;
};

// Font seeds: the song file is seed 0, kai seed 1, and so on.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(::getcwd(old_cwd_, sizeof old_cwd_), nullptr);
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    add_font(0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(old_cwd_), 0); }

  void add_font(int slot, int records = fontfile::kFullGlyphs) {
    testsupport::write_file(fontfile::font_names[slot], testsupport::synthetic_font(records, slot));
  }

  // The hex text of record g of the font of a slot.
  static std::string glyph_hex(int g, int slot = 0) {
    return testsupport::hex(testsupport::synthetic_glyph(g, slot));
  }

  Typeset typeset(const std::string& input, Options options = Options()) {
    Typeset result;
    platform::TextInput in(input);
    platform::OutBuffer out(&result.doc);
    CollectedMessages messages(&result.err);
    GlyphsetRun run(in, out, messages);
    run.options = options;
    EXPECT_TRUE(run.start_font.open(fontfile::font_names[0]));
    run.row_gap = fontfile::row_gap_for(run.start_font.size());
    EXPECT_EQ(write_prolog(run), PrescanResult::kDone);
    LoopEnd end = run_main_loop(run);
    if (end == LoopEnd::kFormatError) {
      result.format_error = true;
      result.where = run.format_error;
    } else {
      finish_document(run, end);
      messages.write("\n");
      if (end == LoopEnd::kPageLimit) messages.write(page_limit_note(run.options.last_page));
    }
    out.flush();
    return result;
  }

  testsupport::ScratchDir dir_;
  char old_cwd_[4096];
};

inline Options with_threshold(int threshold) {
  Options options;
  options.reuse_threshold = static_cast<int16_t>(threshold);
  return options;
}

}  // namespace glyphset

#endif  // GLYPHSET_TEST_FIXTURE_H_
