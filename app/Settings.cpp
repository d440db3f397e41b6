/*
 * Moves the settings between TStoredSettings and the profile through one table, SettingKeys, which
 * both directions walk. Each row names a section, a key and a pointer to the member that holds the
 * value; std::visit turns the member's type into the matching profile call. A new key of a type
 * already handled therefore needs only a field and a row.
 */
#include "app/Settings.h"

#include <string_view>
#include <type_traits>
#include <variant>

#include "app/LosslessUtf8.h"
#include "app/Profile.h"
#include "cad/CadApplications.h"

namespace {

using TField =
    std::variant<std::int32_t TStoredSettings::*, bool TStoredSettings::*, std::string TStoredSettings::*,
                 std::optional<std::int32_t> TStoredSettings::*, std::optional<std::string> TStoredSettings::*>;

// The views point at string literals, so they stay valid for the whole run. Unreadable matters
// only for optional integers.
struct TSettingKey {
  std::string_view Section;
  std::string_view Key;
  TField Field;  // its type is the key's type
  // What an optional key that is there but no number reads as.
  std::int32_t Unreadable = 0;
};

// The settings file's keys, in the order they are written.
// One key a row.
// clang-format off
const TSettingKey SettingKeys[] = {
    {"QRCODE",    "Version",    &TStoredSettings::Version},
    {"QRCODE",    "ErrorLevel", &TStoredSettings::ErrorLevel},
    {"QRCODE",    "Scale",      &TStoredSettings::Scale},
    {"TargetCAD", "ProgId",     &TStoredSettings::ProgId},
    {"TargetCAD", "Brics",      &TStoredSettings::Brics},
    {"TargetCAD", "ARES",       &TStoredSettings::Ares},
    {"TargetCAD", "Draft",      &TStoredSettings::Draft},
    {"QRCODE",    "Background", &TStoredSettings::Background, 1},
    {"QRCODE",    "Geometry",   &TStoredSettings::Geometry,   0},
    {"QRCODE",    "Encoding",   &TStoredSettings::Encoding,   0},
    {"TargetCAD", "Application", &TStoredSettings::Application},
};
// clang-format on

}  // namespace

TStoredSettings ReadSettings(const TProfile& Settings) {
  TStoredSettings Values;
  // Must come before the loop, which hands each plain field's current value to the profile as the
  // default for a missing key.
  Values.ProgId = TextToBytes(std::u16string(BricsCAD.ProgId));
  for (const TSettingKey& Row : SettingKeys) {
    const std::string Section(Row.Section), Key(Row.Key);
    std::visit(
        [&](auto Member) {
          auto& Field = Values.*Member;
          using T = std::remove_reference_t<decltype(Field)>;
          // The type is chosen at compile time, so each member type compiles only its own call;
          // the last branch is left for optional integers.
          if constexpr (std::is_same_v<T, std::int32_t>)
            Field = Settings.ReadInteger(Section, Key, Field);
          else if constexpr (std::is_same_v<T, bool>)
            Field = Settings.ReadBool(Section, Key, Field);
          else if constexpr (std::is_same_v<T, std::string>)
            Field = Settings.ReadString(Section, Key, Field);
          else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // HasKey comes first so that a missing key leaves the field unset, while one without a
            // usable value still sets it: "Background=abc" reads as 1, no Background line as
            // nothing.
            if (Settings.HasKey(Section, Key)) Field = Settings.ReadString(Section, Key, "");
          } else if (Settings.HasKey(Section, Key))
            Field = Settings.ReadInteger(Section, Key, Row.Unreadable);
        },
        Row.Field);
  }
  return Values;
}

void WriteSettings(TProfile& Settings, const TStoredSettings& Values) {
  // One rewrite of the file for all the keys.
  Settings.Defer();
  for (const TSettingKey& Row : SettingKeys) {
    const std::string Section(Row.Section), Key(Row.Key);
    std::visit(
        [&](auto Member) {
          const auto& Field = Values.*Member;
          using T = std::remove_cvref_t<decltype(Field)>;
          if constexpr (std::is_same_v<T, std::int32_t>)
            Settings.WriteInteger(Section, Key, Field);
          else if constexpr (std::is_same_v<T, bool>)
            Settings.WriteBool(Section, Key, Field);
          else if constexpr (std::is_same_v<T, std::string>)
            Settings.WriteString(Section, Key, Field);
          else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // An unset field is skipped, not erased: a line the file already has for that key
            // stays. Clearing a stored string takes an empty string, not an unset field.
            if (Field) Settings.WriteString(Section, Key, *Field);
          } else if (Field)
            Settings.WriteInteger(Section, Key, *Field);
        },
        Row.Field);
  }
  // The held writes reach the file here, so this is where a failed save raises.
  Settings.Flush();
}
