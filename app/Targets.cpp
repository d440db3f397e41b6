/*
 * Builds the captions that name a CAD target and finds the target for a program identifier.
 */
#include "app/Targets.h"

#include "app/words/Catalogue.h"

namespace {

// Widens char by char, which is right for ASCII names only.
std::u16string Wide(std::string_view Name) { return std::u16string(Name.begin(), Name.end()); }

}  // namespace

std::u16string TargetCaptionSuffix(const TCadApplication& Target) { return u" [ " + Wide(Target.Name) + u" ]"; }

std::u16string TargetButtonCaption(const TCadApplication& Target) {
  return SayWide(TWord::InsertIntoTargetButton, {{"application", std::string(Target.Name)}});
}

// Only a to z are raised, in a copy, so each Mark must be in capitals to match. BricsCAD is tried
// first and wins if both marks occur.
const TCadApplication& TargetForProgId(const std::u16string& ProgId) {
  std::u16string Upper = ProgId;
  for (char16_t& C : Upper)
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
  // DraftSight is the last resort whatever the identifier says.
  for (const TCadApplication* Target : {&BricsCAD, &ARES})
    if (Upper.find(Target->Mark) != std::u16string::npos) return *Target;
  return DraftSight;
}
