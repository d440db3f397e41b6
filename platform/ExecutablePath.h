#pragma once
// The running program's own file, as the system knows it: beside it lie the
// settings, the text and the block files.

#include <filesystem>

// Raises std::system_error when the system cannot tell.
std::filesystem::path ExecutablePath();
