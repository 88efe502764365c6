// Test helper: a whole glyphset document made in memory, with synthetic fonts
// held in memory (record i of every font differs from record i of the others,
// and from every other record).
#ifndef GLYPHSET_TEST_FIXTURE_H_
#define GLYPHSET_TEST_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>

#include "fontfile/font_search.h"
#include "glyphset/job.h"
#include "glyphset/postscript_writer.h"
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

// Font seeds: the song file is seed 0, kai seed 1, and so on.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { add_font(0); }

  void add_font(int slot, int records = fontfile::kFullGlyphs) {
    std::string bytes = testsupport::synthetic_font(records, slot);
    fonts_.add(fontfile::font_names[slot], std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }

  // The hex text of record g of the font of a slot.
  static std::string glyph_hex(int g, int slot = 0) {
    return testsupport::hex(testsupport::synthetic_glyph(g, slot));
  }

  Typeset typeset(const std::string& input, Options options = Options()) {
    Typeset result;
    platform::TextInput in(input);
    EXPECT_TRUE(in.set_encoding(options.encoding, options.ambiguous));
    platform::OutBuffer out(&result.doc);
    PostScriptForm form;
    form.paper = options.paper;
    PostScriptWriter writer(out, form);
    MessagesToString messages(&result.err);
    JobResult job = typeset_job(options, in, fonts_, writer, messages);
    EXPECT_NE(job.end, JobResult::End::kNoStartFont);
    result.format_error = job.end == JobResult::End::kFormatError;
    result.where = job.format_error;
    out.flush();
    return result;
  }

  fontfile::FontsInMemory fonts_;
};

inline Options with_threshold(int threshold) {
  Options options;
  options.reuse_threshold = static_cast<int16_t>(threshold);
  return options;
}

}  // namespace glyphset

#endif  // GLYPHSET_TEST_FIXTURE_H_
