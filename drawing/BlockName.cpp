#include "drawing/BlockName.h"

namespace {

constexpr std::u16string_view Removed = u"\n;\\/:*?<>|,.";
constexpr std::size_t MaxBlockName = 255;

}  // namespace

bool IsBlankText(const std::u16string& Text) {
  for (char16_t C : Text)
    if (C >= 33) return false;
  return true;
}

std::u16string ProposedBlockName(const std::u16string& Text) {
  std::u16string Name = u"QR_";
  Name.reserve(Name.size() + Text.size());
  for (char16_t C : Text) {
    if (C == u'\r')
      Name.push_back(u' ');
    else if (Removed.find(C) == std::u16string_view::npos)
      Name.push_back(C);
  }
  std::size_t Begin = 0;
  while (Begin < Name.size() && Name[Begin] < 33) ++Begin;
  std::size_t End = Name.size();
  while (End > Begin && Name[End - 1] < 33) --End;
  std::size_t Length = std::min(End - Begin, MaxBlockName);
  // Never half a character: a cut inside a surrogate pair goes before it.
  if (Length == MaxBlockName && Length < End - Begin) {
    const char16_t Last = Name[Begin + Length - 1];
    if (Last >= 0xD800 && Last <= 0xDBFF) --Length;
  }
  return Name.substr(Begin, Length);
}
