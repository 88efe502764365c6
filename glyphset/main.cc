#include "glyphset/driver.h"

int main(int argc, char** argv) { return glyphset::run_glyphset(argc, argv); }
