// The print quality of the glyph files: for 500 frequent hanzi of each face,
// the glyph file's bitmap drawn at 10 points and 600 dpi against FreeType's
// anti-aliased drawing, at the same size, of the outline that the face's
// 32-dot file is made from (the same reference for 16, 24 and 32 dots),
// thresholded at half coverage. Prints the mean fraction of the pixels of the
// glyph box that disagree, per face and size, and whether the 32-dot files
// disagree on at most half as many pixels as the 16-dot ones and the 24-dot
// files on fewer. Not a test: a figure for the benchmark.
//
//   glyph_quality FONT_DIR
//
// The sources are those of fonts/CMakeLists.txt; a face whose source or
// files are missing is left out of the table.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphfont/font_io.h"
#include "glyphfont/freetype_source.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/traditional_forms.h"

namespace {

// 500 hanzi of everyday text, most frequent first.
const char kHanzi[] =
    "的一是不了人我在有他这为之大来以个中上们到说国和地也子时道出而要于就下得可你年生自会那后能对着"
    "事其里"
    "所去行过家十用发天如然作方成者多日都三小军二无同么经法当起与好看学进种将还分此心前面又定见只主"
    "没公从"
    "知使点业本把性应开它合因由些外政四社义平形相全表间样关各重新线内数正反明原利比或但质气第向命变"
    "条结解"
    "问意建月系很情最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边"
    "流路级"
    "少图山统接较组计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北"
    "造百规"
    "热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带"
    "安场身"
    "车例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节话米整空元况今集温传土许步群广石记"
    "需段研"
    "界拉林律叫且究观越织装影算低持音众书布复容儿须际商非验连断深难近矿千周委素技备半办青省列习响约"
    "支般史"
    "感劳便团往酸历市克何除消构府称太准精值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置派层"
    "片始却"
    "专状育厂京识适属圆包火住调满县局照参红细引听该铁价严龙飞河草病田波味觉吃喝请读歌舞笑哭爱梦雪雨"
    "云星夜";

// The face's 32-dot outline, as fonts/CMakeLists.txt draws it.
struct Face {
  const char* name;
  const char* source;
  long face_index;
  bool traditional;
};
const Face kFaces[] = {
    {"song", "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2, false},
    {"kai", "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf", 0, false},
    {"fang", "/usr/share/fonts/truetype/arphic/ukai.ttc", 0, false},
    {"hei", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, false},
    {"fan", "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 3, true},
};

// 10 points at 600 dpi: 83.3 device pixels; the box is taken as 83.
constexpr int kBox = 83;

std::vector<uint32_t> code_points_of(const std::string& utf8) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

// The mean fraction of disagreeing pixels of the file's glyphs against the
// references; negative when the file cannot be opened.
double disagreement(const std::string& path, int dots, const std::vector<int>& records,
                    const std::vector<std::vector<uint8_t>>& references) {
  fontfile::FontFile file;
  if (!file.open(path)) return -1;
  file.set_dots(dots);
  const fontfile::RowGap gap = fontfile::row_gap_for(file.size(), dots);
  double sum = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const fontfile::GbCode code = fontfile::gb_code_of(records[i]);
    const fontfile::GlyphBitmap glyph =
        fontfile::read_glyph_bitmap(file, fontfile::glyph_index_for(code.lead, code.trail, gap));
    int differ = 0;
    for (int y = 0; y < kBox; ++y) {
      // The glyph pixel under the device pixel's centre.
      const int gy = (2 * y + 1) * dots / (2 * kBox);
      for (int x = 0; x < kBox; ++x) {
        const int gx = (2 * x + 1) * dots / (2 * kBox);
        const bool ink = glyph.bytes[gy * glyph.row_bytes() + gx / 8] & (0x80 >> (gx % 8));
        const bool outline = references[i][static_cast<size_t>(y) * kBox + x] >= 128;
        differ += ink != outline;
      }
    }
    sum += static_cast<double>(differ) / (kBox * kBox);
  }
  return sum / static_cast<double>(records.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyph_quality FONT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::optional<std::vector<uint32_t>> table = glyphfont::gb2312_code_points();
  if (!table) {
    std::fprintf(stderr, "glyph_quality: no GB 2312 table (iconv)\n");
    return 1;
  }
  std::unordered_map<uint32_t, int> record_of;
  std::vector<uint32_t> sample;  // every eighth hanzi, as glyphfont centres on them
  for (size_t g = 0; g < table->size(); ++g) {
    if ((*table)[g] == 0) continue;
    record_of.emplace((*table)[g], static_cast<int>(g));
    if (g >= static_cast<size_t>(fontfile::kFirstHanziRecord) &&
        (g - fontfile::kFirstHanziRecord) % 8 == 0) {
      sample.push_back((*table)[g]);
    }
  }
  const std::vector<uint32_t> hanzi = code_points_of(kHanzi);
  std::string error;
  std::shared_ptr<const glyphfont::TraditionalForms> forms =
      glyphfont::TraditionalForms::open(&error);

  std::printf(
      "Disagreeing pixels, mean over %zu hanzi, of a 10-point glyph at 600 dpi (%d x %d):\n\n",
      hanzi.size(), kBox, kBox);
  std::printf("| face | 16 dots | 24 dots | 32 dots | 32 / 16 | 24 / 16 | met |\n");
  std::printf("|---|--:|--:|--:|--:|--:|---|\n");
  bool all_met = true;
  for (const Face& face : kFaces) {
    std::string bytes;
    if (!glyphfont::read_source(face.source, &bytes, &error)) {
      std::printf("| %s | source %s missing | | | | | |\n", face.name, face.source);
      continue;
    }
    // The 32-dot file's rendering fixes the baseline; the reference stands
    // on it, scaled to the box.
    glyphfont::FreeTypeOptions file_options;
    file_options.rendering = glyphfont::FreeTypeOptions::kMonochrome;
    file_options.face_index = face.face_index;
    file_options.dots = 32;
    file_options.centre_on = sample;
    std::unique_ptr<glyphfont::FreeTypeSource> file_source =
        glyphfont::FreeTypeSource::open_bytes(bytes, file_options, &error);
    if (!file_source) {
      std::printf("| %s | %s | | | | | |\n", face.name, error.c_str());
      continue;
    }
    glyphfont::FreeTypeOptions options;
    options.rendering = glyphfont::FreeTypeOptions::kSupersampled;
    options.face_index = face.face_index;
    options.dots = kBox;
    options.baseline = static_cast<int>(std::lround(file_source->baseline() * kBox / 32.0));
    std::unique_ptr<glyphfont::FreeTypeSource> outline =
        glyphfont::FreeTypeSource::open_bytes(std::move(bytes), options, &error);
    std::vector<int> records;
    std::vector<std::vector<uint8_t>> references;
    for (uint32_t cp : hanzi) {
      auto found = record_of.find(cp);
      if (found == record_of.end()) continue;
      const uint32_t drawn = face.traditional && forms ? forms->traditional_form(cp) : cp;
      std::optional<std::vector<uint8_t>> coverage = outline->coverage(drawn);
      if (!coverage) continue;
      records.push_back(found->second);
      references.push_back(std::move(*coverage));
    }
    double d[3];
    const int sizes[3] = {16, 24, 32};
    for (int k = 0; k < 3; ++k) {
      d[k] = disagreement(dir + "/" + face.name + std::to_string(sizes[k]) + ".fon", sizes[k],
                          records, references);
    }
    if (d[0] < 0 || d[1] < 0 || d[2] < 0 || records.empty()) {
      std::printf("| %s | glyph files missing in %s | | | | | |\n", face.name, dir.c_str());
      all_met = false;
      continue;
    }
    const bool met = d[2] <= d[0] / 2 && d[1] < d[0];
    all_met = all_met && met;
    std::printf("| %s | %.4f | %.4f | %.4f | %.2f | %.2f | %s |\n", face.name, d[0], d[1], d[2],
                d[2] / d[0], d[1] / d[0], met ? "yes" : "no");
  }
  std::printf(
      "\nGoal, every face: 32 dots at most half the disagreement of 16, 24 dots below 16: %s\n",
      all_met ? "met" : "not met");
  return 0;
}
