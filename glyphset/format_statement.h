// Format statements: "<", commands, ">". A command is a group letter (F, M or
// O) and a command letter, matched without regard to case by AND 0x5F (so
// bytes from 0x80 can stand for letters), then its numbers:
//
//   FS FK FF FH FA      font song, kai, fangsong, hei, fan
//   MB y  MI x  ML x  MR x  MT y          margins and paragraph indent
//   OC x  OE  OG g  OL y  OM x y  OP y  OR x y  OX x  OZ x y
//
// "<<" stands for a literal "<". A byte that starts no command sets the "<" as
// text and is given back (render mode) or is passed over (prescan mode, where
// only font commands act).
#ifndef GLYPHSET_FORMAT_STATEMENT_H_
#define GLYPHSET_FORMAT_STATEMENT_H_

#include <string>

#include "glyphset/run.h"

namespace glyphset {

enum class StatementMode { kRender, kPrescan };

// Reads one statement; the opening "<" has been read. Returns false on a format
// error in render mode (a group letter followed by no command letter, or
// numbers missing), with run.format_error telling where: the caller reports it
// and stops the run, writing nothing more. The prescan never fails: an F
// followed by no font letter gives that byte back and passes on.
bool read_format_statement(GlyphsetRun& run, StatementMode mode);

// The description of the format report: the line, the statement as far as it
// was read (printable ASCII as it is, other bytes as \xNN) and the way out.
std::string format_error_description(const FormatError& error);

}  // namespace glyphset

#endif  // GLYPHSET_FORMAT_STATEMENT_H_
