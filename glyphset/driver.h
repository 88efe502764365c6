// A whole glyphset run: command line, files, prolog, the main loop over the
// input and the end of the document.
#ifndef GLYPHSET_DRIVER_H_
#define GLYPHSET_DRIVER_H_

namespace glyphset {

// Returns the exit status of a run that ends normally (0); every failure is
// reported in the error form and ends the process with status 1.
int run_glyphset(int argc, char** argv);

}  // namespace glyphset

#endif  // GLYPHSET_DRIVER_H_
