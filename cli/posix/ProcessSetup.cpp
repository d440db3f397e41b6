/*
 * Hands argv over without its first entry, and leaves the streams alone.
 */
#include "cli/ProcessSetup.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void PrepareStandardStreams() {}
