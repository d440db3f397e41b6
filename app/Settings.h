#pragma once
// The window's settings as the settings file holds them: one field per key,
// read at start and written at close through one table of the keys.

#include <cstdint>
#include <optional>
#include <string>

class TProfile;

// Values as stored (strings are the file's bytes). The defaults are the
// values of a missing key.
struct TStoredSettings {
  // [QRCODE] Version: the version list's index (0 is version 1).
  std::int32_t Version = 3;
  // [QRCODE] ErrorLevel: 0 L, 1 M, 2 Q, 3 H.
  std::int32_t ErrorLevel = 1;
  std::string Scale = "1.0";
  // [TargetCAD] ProgId, Brics, ARES, Draft.
  std::string ProgId;  // empty: the first target's (set by ReadSettings)
  bool Brics = true;
  bool Ares = false;
  bool Draft = false;
  // Beyond the seven keys, each written only where it is set, so that a
  // settings file of the seven keys stays as it always was: how the block is
  // drawn and the encoding. A key that is there but no number reads as the
  // table's value for it (Background 1, Geometry 0, Encoding 0).
  std::optional<std::int32_t> Background;
  std::optional<std::int32_t> Geometry;
  std::optional<std::int32_t> Encoding;
  // [TargetCAD] Application: the name of a target the three boxes do not
  // offer (cad/CadApplications.h), chosen from the window's list; empty
  // once a box is chosen again.
  std::optional<std::string> Application;
};

// Every key of the table read from Settings; a missing key keeps its
// default. Raises nothing.
TStoredSettings ReadSettings(const TProfile& Settings);

// Every key of the table written to Settings in the table's order (the
// optional ones only when set), the file rewritten once; raises what
// TProfile's writes raise.
void WriteSettings(TProfile& Settings, const TStoredSettings& Values);
