// Where a line may break while words are kept whole (--wrap=words): between
// words of single-byte text, and between Chinese characters except before a
// closing mark and after an opening mark.
//
// The marks are GB 2312 codes, lead byte then trail byte:
//   closing  、。・―…’”〕〉》」』〗】！），．：；？］｝
//   opening  ‘“〔〈《「『〖【（［｛
// The dash ― and the ellipsis … stand in pairs in Chinese text (――, ……);
// as closing marks the two halves stay together and with the character
// before them.
#ifndef GLYPHSET_LINE_BREAKING_H_
#define GLYPHSET_LINE_BREAKING_H_

namespace glyphset {

enum class BreakClass {
  kOpening,  // never ends a line: stays with what follows
  kClosing,  // never begins a line: stays with what comes before
  kOther,
};

// The class of the Chinese character lead, trail; kOther for every code that
// is no mark, a trail of -1 (the input ended after the lead) included.
BreakClass break_class_of(int lead, int trail);

// True for the bytes that make up a word of single-byte text: every byte that
// is set in a Courier run except the space (33..160).
inline bool is_word_byte(int byte) { return byte > 32 && byte <= 160; }

}  // namespace glyphset

#endif  // GLYPHSET_LINE_BREAKING_H_
