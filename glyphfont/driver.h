// The run of glyphfont: from the command line to the files it writes, the
// summary on standard output and the failure reports on standard error.
//
// A run opens its sources one at a time, in the order given; each fills the
// records that the ones before it left blank and is closed before the next
// is read. The outputs are checked before any source is read: neither may be
// one of the sources or the other output, so no slip on the command line
// loses a file.
#ifndef GLYPHFONT_DRIVER_H_
#define GLYPHFONT_DRIVER_H_

namespace glyphfont {

// The whole program. Returns the exit status of a run that ends normally: 0,
// or 2 after a wrong command line (reported with a hint to try --help). Every
// failure is reported in the error form, "glyphfont: SUBJECT: DESCRIPTION",
// and ends the process with status 1; no temporary file is left behind.
int run_glyphfont(int argc, const char* const* argv);

}  // namespace glyphfont

#endif  // GLYPHFONT_DRIVER_H_
