/*
 * Formats the coverage of a built font as text: which source filled each glyph, how many stay
 * blank, and how many were drawn in a traditional form. Two parallel sets of helpers serve two
 * font types. The GB 2312 ChainedFont is indexed by record, with code_points giving each record's
 * character. The UnicodeChainedFont is indexed by code point. Both read source_of (the index of
 * the source that filled each entry, negative when blank), substituted, and filled_by (one count
 * per source). The summary functions give short "glyphfont:" lines, and the report functions add
 * source labels and lists of blank and per-source characters.
 */
#include "glyphfont/coverage_report.h"

#include <cstdio>

#include "fontfile/fontfile.h"
#include "glyphfont/traditional_forms.h"

namespace glyphfont {
namespace {

constexpr int kFirstHanziRecord = fontfile::kFirstHanziRecord;

// Counts only records that have a character. The symbols are derived as characters minus hanzi.
struct Counts {
  int characters = 0, filled = 0, hanzi = 0, hanzi_filled = 0, substitutes = 0;
};

Counts count(const std::vector<uint32_t>& code_points, const ChainedFont& font) {
  Counts c;
  // The loop is bounded by both vectors, so records past a shorter source_of go uncounted. Records
  // whose code point is 0 have no character and are skipped.
  for (size_t g = 0; g < code_points.size() && g < font.source_of.size(); ++g) {
    if (code_points[g] == 0) continue;
    // Records from kFirstHanziRecord on are hanzi; every earlier one counts as a symbol.
    bool hanzi = static_cast<int>(g) >= kFirstHanziRecord;
    bool filled = font.source_of[g] >= 0;
    ++c.characters;
    c.filled += filled;
    c.hanzi += hanzi;
    c.hanzi_filled += hanzi && filled;
    // A substitute is counted here whether or not its record is filled.
    c.substitutes += g < font.substituted.size() && font.substituted[g];
  }
  return c;
}

std::string figures(const Counts& c) {
  char line[160];
  // For example, 100 characters, 60 of them hanzi, with 80 filled, 55 of those hanzi, prints
  // "filled 80 of 100 GB 2312 characters (55 of 60 hanzi, 25 of 40 symbols)".
  std::snprintf(line, sizeof line,
                "filled %d of %d GB 2312 characters (%d of %d hanzi, %d of %d symbols)", c.filled,
                c.characters, c.hanzi_filled, c.hanzi, c.filled - c.hanzi_filled,
                c.characters - c.hanzi);
  std::string text = line;
  // A character drawn in another form is filled, but not with itself.
  if (c.substitutes > 0) {
    text += ", " + std::to_string(c.substitutes) + " of them in a traditional form";
  }
  return text;
}

std::string label_text(const SourceLabel& label) {
  return label.description.empty() ? label.name : label.name + " (" + label.description + ")";
}

// The characters of the records for which `wanted` holds, ten a line.
template <typename Wanted>
std::string character_list(const std::vector<uint32_t>& code_points, Wanted wanted) {
  std::string list;
  int on_line = 0;
  for (size_t g = 0; g < code_points.size(); ++g) {
    if (code_points[g] == 0 || !wanted(g)) continue;
    char code[8];
    // Each entry is the record's two GB bytes as four hex digits, e.g. "A1AE", followed by utf8_of
    // of its code point.
    const fontfile::GbCode gb = fontfile::gb_code_of(static_cast<int>(g));
    std::snprintf(code, sizeof code, "%02X%02X", static_cast<unsigned>(gb.lead),
                  static_cast<unsigned>(gb.trail));
    list += "  " + std::string(code) + " " + utf8_of(code_points[g]);
    if (++on_line == 10) {
      list += "\n";
      on_line = 0;
    }
  }
  // A final partial line still gets its newline. If nothing matches, the list is an empty string.
  if (on_line != 0) list += "\n";
  return list;
}

// The unified ideographs and Extension A.
bool is_hanzi(uint32_t code_point) {
  return (code_point >= 0x3400 && code_point <= 0x4DBF) ||
         (code_point >= 0x4E00 && code_point <= 0x9FFF);
}

// Counts over every code point that source_of covers, not only the drawn ones.
struct UnicodeCounts {
  int glyphs = 0, wide = 0, narrow = 0, hanzi = 0, hanzi_drawn = 0, substitutes = 0;
};

UnicodeCounts count(const UnicodeChainedFont& font) {
  UnicodeCounts c;
  for (uint32_t cp = 0; cp < font.source_of.size(); ++cp) {
    const bool drawn = font.source_of[cp] >= 0;
    c.glyphs += drawn;
    // Only the kWide and kNarrow results of width_in are counted.
    c.wide += width_in(font, cp) == fontfile::GlyphWidth::kWide;
    c.narrow += width_in(font, cp) == fontfile::GlyphWidth::kNarrow;
    c.hanzi += is_hanzi(cp);
    c.hanzi_drawn += is_hanzi(cp) && drawn;
    // Unlike the GB 2312 count, only drawn code points count as substitutes.
    c.substitutes += drawn && cp < font.substituted.size() && font.substituted[cp];
  }
  return c;
}

std::string figures(const UnicodeCounts& c) {
  char line[160];
  std::snprintf(line, sizeof line,
                "%d glyphs of the Basic Multilingual Plane (%d wide, %d narrow), %d of %d hanzi",
                c.glyphs, c.wide, c.narrow, c.hanzi_drawn, c.hanzi);
  std::string text = line;
  if (c.substitutes > 0) {
    text += ", " + std::to_string(c.substitutes) + " of them in a traditional form";
  }
  return text;
}

// The code points for which `wanted` holds, ten a line.
template <typename Wanted>
std::string code_point_list(const UnicodeChainedFont& font, Wanted wanted) {
  std::string list;
  int on_line = 0;
  for (uint32_t cp = 0; cp < font.source_of.size(); ++cp) {
    if (!wanted(cp)) continue;
    char code[8];
    // Code points print as at least four hex digits, e.g. "4E00".
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(cp));
    list += "  " + std::string(code) + " " + utf8_of(cp);
    if (++on_line == 10) {
      list += "\n";
      on_line = 0;
    }
  }
  if (on_line != 0) list += "\n";
  return list;
}

}  // namespace

std::string coverage_summary(const std::string& output, const std::vector<uint32_t>& code_points,
                             const ChainedFont& font, const std::vector<SourceLabel>& sources) {
  std::string text = "glyphfont: " + output + ": " + figures(count(code_points, font)) + "\n";
  // Sources and filled_by are paired by index, and the lines stop at the shorter of the two.
  for (size_t s = 0; s < sources.size() && s < font.filled_by.size(); ++s) {
    text += "glyphfont:   " + std::to_string(font.filled_by[s]) + " from " + sources[s].name + "\n";
  }
  return text;
}

std::string coverage_report(const std::string& output, const std::vector<uint32_t>& code_points,
                            const ChainedFont& font, const std::vector<SourceLabel>& sources) {
  const Counts c = count(code_points, font);
  std::string text = output + ": " + figures(c) + "\n\nSources, in the order they were asked:\n";
  for (size_t s = 0; s < sources.size() && s < font.filled_by.size(); ++s) {
    text += "  " + std::to_string(s + 1) + ". " + label_text(sources[s]) + ": " +
            std::to_string(font.filled_by[s]) + "\n";
  }
  // source_is(w) builds a test for records filled by source w, and -1 selects the blank ones. font
  // is held by reference, w by value, so each test keeps its own source number.
  auto source_is = [&](int wanted) {
    return [&font, wanted](size_t g) {
      return g < font.source_of.size() && font.source_of[g] == wanted;
    };
  };
  // The blank count comes from Counts, but the list takes only records whose source_of is exactly
  // -1.
  text += "\nBlank: " + std::to_string(c.characters - c.filled) + "\n";
  text += character_list(code_points, source_is(-1));
  // Starts at 1: the first source's characters are not listed, only its count above.
  for (size_t s = 1; s < sources.size() && s < font.filled_by.size(); ++s) {
    text += "\nFrom " + sources[s].name + ": " + std::to_string(font.filled_by[s]) + "\n";
    text += character_list(code_points, source_is(static_cast<int>(s)));
  }
  return text;
}

std::string unicode_coverage_summary(const std::string& output, const UnicodeChainedFont& font,
                                     const std::vector<SourceLabel>& sources) {
  std::string text = "glyphfont: " + output + ": " + figures(count(font)) + "\n";
  for (size_t s = 0; s < sources.size() && s < font.filled_by.size(); ++s) {
    text += "glyphfont:   " + std::to_string(font.filled_by[s]) + " from " + sources[s].name + "\n";
  }
  return text;
}

std::string unicode_coverage_report(const std::string& output, const UnicodeChainedFont& font,
                                    const std::vector<SourceLabel>& sources) {
  const UnicodeCounts c = count(font);
  std::string text = output + ": " + figures(c) + "\n\nSources, in the order they were asked:\n";
  for (size_t s = 0; s < sources.size() && s < font.filled_by.size(); ++s) {
    text += "  " + std::to_string(s + 1) + ". " + label_text(sources[s]) + ": " +
            std::to_string(font.filled_by[s]) + "\n";
  }
  text += "\nGlyphs by source and width:\n";
  for (size_t s = 0; s < sources.size() && s < font.filled_by.size(); ++s) {
    int wide = 0, narrow = 0;
    // Each source gets its own pass over all of source_of to split its glyphs by width.
    for (uint32_t cp = 0; cp < font.source_of.size(); ++cp) {
      if (font.source_of[cp] != static_cast<int>(s)) continue;
      wide += width_in(font, cp) == fontfile::GlyphWidth::kWide;
      narrow += width_in(font, cp) == fontfile::GlyphWidth::kNarrow;
    }
    // Not "  N. ", which opens the lines of the sources' counts.
    text += "  source " + std::to_string(s + 1) + ": " + std::to_string(wide) + " wide, " +
            std::to_string(narrow) + " narrow\n";
  }
  text += "\nBlank hanzi: " + std::to_string(c.hanzi - c.hanzi_drawn) + "\n";
  // Lists the unified and Extension A ideographs that no source drew.
  text += code_point_list(font,
                          [&font](uint32_t cp) { return is_hanzi(cp) && font.source_of[cp] < 0; });
  // As in the GB 2312 report, the first source's code points are left out of the lists.
  for (size_t s = 1; s < sources.size() && s < font.filled_by.size(); ++s) {
    text += "\nFrom " + sources[s].name + ": " + std::to_string(font.filled_by[s]) + "\n";
    text += code_point_list(
        font, [&font, s](uint32_t cp) { return font.source_of[cp] == static_cast<int>(s); });
  }
  return text;
}

}  // namespace glyphfont
