/*
 * Reads Linux's /proc link to the running program; a failure throws filesystem_error, which is a
 * std::system_error.
 */
#include "platform/ExecutablePath.h"

std::filesystem::path ExecutablePath() { return std::filesystem::read_symlink("/proc/self/exe"); }
