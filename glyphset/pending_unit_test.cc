/*
 * Tests how PendingUnit groups pieces for --wrap=words: the break class of single GB 2312 codes,
 * where units end in runs of words, characters and marks, what happens when a unit outgrows the
 * line, and the kMaxPieces cap. units_of drives a unit the way the layout does: it asks joins,
 * clears the unit when the answer is no, and then takes the piece.
 */
#include "glyphset/pending_unit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "glyphset/line_breaking.h"

namespace glyphset {
namespace {

TEST(BreakClassTest, Table) {
  const struct {
    int lead, trail;
    BreakClass expected;
  } kCases[] = {
      {0xA1, 0xA3, BreakClass::kClosing},  // 。
      {0xA3, 0xAC, BreakClass::kClosing},  // ，
      {0xA1, 0xA2, BreakClass::kClosing},  // 、
      {0xA1, 0xB1, BreakClass::kClosing},  // ”
      {0xA1, 0xAD, BreakClass::kClosing},  // …
      {0xA3, 0xFD, BreakClass::kClosing},  // ｝
      {0xA3, 0xA8, BreakClass::kOpening},  // （
      {0xA1, 0xB0, BreakClass::kOpening},  // “
      {0xA1, 0xB6, BreakClass::kOpening},  // 《
      {0xA3, 0xFB, BreakClass::kOpening},  // ｛
      {0xA1, 0xA1, BreakClass::kOther},    // the ideographic space
      {0xB0, 0xA1, BreakClass::kOther},    // 啊
      {0xA3, 0xAD, BreakClass::kOther},    // －
      {0xA1, -1, BreakClass::kOther},      // a lead byte at the end of the input
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.lead << " " << c.trail);
    EXPECT_EQ(break_class_of(c.lead, c.trail), c.expected);
  }
}

// word keeps the byte unsigned, so bytes from 128 up stay positive. glyph splits a two-byte code,
// turning 0xD2BB into lead 0xD2 and trail 0xBB.
Piece word(char c) { return Piece{false, static_cast<unsigned char>(c), 0}; }
Piece glyph(int code) { return Piece{true, code >> 8, code & 0xFF}; }

const Piece kOne = glyph(0xD2BB);    // 一
const Piece kStop = glyph(0xA1A3);   // 。
const Piece kOpen = glyph(0xA3A8);   // （
const Piece kQuote = glyph(0xA1B0);  // “

// The units a run of pieces falls into: a "|" where a unit ends.
std::string units_of(const std::vector<Piece>& pieces) {
  // Default settings are used, and every take is expected to be held, so each run must fit on a
  // default line.
  const LayoutSettings wide;
  PendingUnit unit;
  std::string text;
  for (const Piece& piece : pieces) {
    if (!unit.joins(piece)) {
      text += "|";
      unit.clear();
    }
    EXPECT_EQ(unit.take(piece, wide), PendingUnit::Take::kHeld);
    text += piece.glyph ? "G" : std::string(1, static_cast<char>(piece.lead));
  }
  return text;
}

TEST(PendingUnitTest, WhereUnitsEnd) {
  const struct {
    const char* name;
    std::vector<Piece> pieces;
    std::string units;
  } kCases[] = {
      {"a word", {word('a'), word('b'), word('c')}, "abc"},
      {"each Chinese character alone", {kOne, kOne, kOne}, "G|G|G"},
      {"closing marks join the character before", {kOne, kStop, kStop, kOne}, "GGG|G"},
      {"and the word before", {word('a'), word('b'), kStop, word('c')}, "abG|c"},
      {"opening marks join what follows", {kOne, kOpen, kQuote, kOne, kOne}, "G|GGG|G"},
      {"a word after an opening mark", {kOpen, word('a'), word('b'), kStop}, "GabG"},
      {"a word after a character", {kOne, word('a'), kOne}, "G|a|G"},
      {"a closing mark alone", {kStop, kStop, kOne}, "GG|G"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(units_of(c.pieces), c.units);
  }
}

// MR 452: 17 single-byte characters or 8 glyphs between 72 and 160.
TEST(PendingUnitTest, AUnitLongerThanALineIsSetAtOnce) {
  LayoutSettings narrow;
  narrow.right_limit = 160;
  PendingUnit unit;
  for (int i = 0; i < 17; ++i) ASSERT_EQ(unit.take(word('x'), narrow), PendingUnit::Take::kHeld);
  // From 72 the 17 bytes fit and from 77 they do not; far to the left they fit too, since only the
  // right limit is tested.
  EXPECT_TRUE(unit.fits_from(72, narrow));
  EXPECT_FALSE(unit.fits_from(77, narrow));
  EXPECT_TRUE(unit.fits_from(-1000, narrow));
  // The 18th byte passes the limit even from the margin, so the unit is set whole and later pieces
  // come through one by one.
  ASSERT_EQ(unit.take(word('x'), narrow), PendingUnit::Take::kSetAll);
  EXPECT_EQ(unit.pieces().size(), 18u);
  unit.passing();
  EXPECT_TRUE(unit.pieces().empty());
  // Passing keeps the phase: another word byte and then a closing mark still join, and each is set
  // at once. A character after a closing mark does not join, and after clear it is held in a fresh
  // unit.
  EXPECT_TRUE(unit.joins(word('y')));
  EXPECT_EQ(unit.take(word('y'), narrow), PendingUnit::Take::kSetThis);
  EXPECT_EQ(unit.take(kStop, narrow), PendingUnit::Take::kSetThis);
  EXPECT_FALSE(unit.joins(kOne));
  unit.clear();
  EXPECT_EQ(unit.take(kOne, narrow), PendingUnit::Take::kHeld);
}

TEST(PendingUnitTest, NoUnitHoldsMoreThanItsCap) {
  LayoutSettings tiny;
  tiny.char_width = 0.001;
  PendingUnit unit;
  std::size_t held = 0;
  while (unit.take(word('x'), tiny) == PendingUnit::Take::kHeld) ++held;
  // take reports kSetAll once the held count reaches kMaxPieces, so 999 pieces are held and the
  // 1000th ends the unit, even though every one fits.
  EXPECT_EQ(held + 1, PendingUnit::kMaxPieces);
  // A line too narrow for one character: nothing is held back.
  LayoutSettings none;
  none.right_limit = 70;
  unit.clear();
  // On this line the first glyph already passes the limit, so it comes back as kSetAll with one
  // piece held.
  EXPECT_EQ(unit.take(kOne, none), PendingUnit::Take::kSetAll);
  // Wild settings hold nothing back for long either.
  LayoutSettings nan;
  nan.right_limit = std::numeric_limits<double>::quiet_NaN();
  unit.clear();
  held = 0;
  while (unit.take(word('x'), nan) == PendingUnit::Take::kHeld) ++held;
  // With a NaN limit the cap still ends the unit after 999 held pieces.
  EXPECT_EQ(held + 1, PendingUnit::kMaxPieces);
}

}  // namespace
}  // namespace glyphset
