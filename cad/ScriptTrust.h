#pragma once
// Whether the CAD application loads a script from a folder without asking:
// AutoCAD-style applications load a script outside their trusted folders
// (TRUSTEDPATHS) only after a question at SECURELOAD 1, and not at all at 2.
// Read through the document's system variables; an application without
// SECURELOAD loads any script, as it always has.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cad/Automation.h"

struct TScriptTrust {
  std::int32_t SecureLoad = 0;
  std::u16string TrustedPaths;  // as the application gives it
  bool Trusted = false;         // the folder is one of them (or SECURELOAD is 0)
};

// Whether Folder is among TrustedPaths: folders separated by semicolons,
// any case, a trailing backslash or none, "\..." at the end for the folder
// and every folder inside it. Environment variables are not expanded.
bool IsTrustedFolder(std::u16string_view TrustedPaths, const std::filesystem::path& Folder);

// How Document treats a script from Folder; nothing where it has no
// SECURELOAD. Raises EOleError only when TRUSTEDPATHS cannot be read where
// SECURELOAD can.
std::optional<TScriptTrust> ReadScriptTrust(IAcadDocument& Document, const std::filesystem::path& Folder);

// Adds Folder to the document's TRUSTEDPATHS; true when the application
// took it (read back), false when it refused or ignored it. SECURELOAD is
// never touched.
bool TrustFolder(IAcadDocument& Document, const TScriptTrust& Trust, const std::filesystem::path& Folder);
