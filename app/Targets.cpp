#include "app/Targets.h"

const TTargetCad& TargetForProgId(const std::u16string& ProgId) {
  std::u16string Upper = ProgId;
  for (char16_t& C : Upper)
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
  if (Upper.find(u"BRICS") != std::u16string::npos) return BricscadTarget;
  if (Upper.find(u"PCAD") != std::u16string::npos) return AresTarget;
  return DraftSightTarget;
}
