/*
 * Finds entries of the constant CadApplications table by name or identifier and derives from them
 * the identifiers to use. Comparisons that ignore case share one helper, which folds ASCII letters
 * only. The pointers returned lead into the table itself, so they stay valid and are not to be
 * freed.
 */
#include "cad/CadApplications.h"

#include <algorithm>

namespace {

template <typename TChar>
bool SameIgnoringCase(std::basic_string_view<TChar> A, std::basic_string_view<TChar> B) {
  const auto Lower = [](TChar C) { return C >= 'A' && C <= 'Z' ? static_cast<TChar>(C - 'A' + 'a') : C; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&](TChar X, TChar Y) { return Lower(X) == Lower(Y); });
}

}  // namespace

const TCadApplication* CadApplicationNamed(std::string_view Name) {
  for (const TCadApplication& Known : CadApplications)
    if (SameIgnoringCase(Known.Name, Name)) return &Known;
  return nullptr;
}

// An empty ProgId is turned away first, or it would match AutoCAD LT, whose identifier is empty
// too.
const TCadApplication* CadApplicationOfProgId(std::u16string_view ProgId) {
  // IJCAD and GstarCAD share an identifier but for its case: the entry
  // written so first, then the first of any case.
  if (ProgId.empty()) return nullptr;
  for (const TCadApplication& Known : CadApplications)
    if (Known.ProgId == ProgId) return &Known;
  // Reached by "gcad.application", which neither spelling matches exactly; IJCAD stands first and
  // is returned.
  for (const TCadApplication& Known : CadApplications)
    if (SameProgId(Known.ProgId, ProgId)) return &Known;
  return nullptr;
}

bool SameProgId(std::u16string_view A, std::u16string_view B) { return SameIgnoringCase(A, B); }

std::vector<std::u16string> ProgIdsToTry(const std::u16string& ProgId) {
  std::vector<std::u16string> Out{ProgId};
  if (const TCadApplication* Known = CadApplicationOfProgId(ProgId))
    for (const std::u16string_view Versioned : Known->VersionedProgIds) Out.emplace_back(Versioned);
  return Out;
}

bool SameApplicationName(std::string_view A, std::string_view B) { return SameIgnoringCase(A, B); }

std::u16string ColorObjectOf(const TCadApplication& App, const std::function<std::u16string()>& Version) {
  std::u16string Out(App.ColorObject);
  const auto At = Out.find(u"{}");
  if (At == std::u16string::npos) return Out;
  // The digits before the first period: "25" of "25.0s (LMS Tech)".
  std::u16string Major;
  for (const char16_t C : Version()) {
    if (C < u'0' || C > u'9') break;
    Major.push_back(C);
  }
  // The 2 is the length of "{}": version "25.0s" turns "AutoCAD.AcCmColor.{}" into
  // "AutoCAD.AcCmColor.25".
  return Out.replace(At, 2, Major);
}
