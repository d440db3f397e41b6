/*
 * Derives a block name from a text: prefixed, stripped of certain characters, trimmed and cut to a
 * maximum length.
 */
#include "cad/BlockName.h"

namespace {

constexpr std::u16string_view Removed = u"\n;\\/:*?<>|,.";
constexpr std::size_t MaxBlockName = 255;

}  // namespace

std::u16string ProposedBlockName(const std::u16string& Text) {
  std::u16string Name = u"QR_";
  Name.reserve(Name.size() + Text.size());
  for (char16_t C : Text) {
    // The line feed is dropped below, so a CR LF pair leaves a single space.
    if (C == u'\r')
      Name.push_back(u' ');
    else if (Removed.find(C) == std::u16string_view::npos)
      Name.push_back(C);
  }
  std::size_t Begin = 0;
  while (Begin < Name.size() && Name[Begin] < 33) ++Begin;
  std::size_t End = Name.size();
  while (End > Begin && Name[End - 1] < 33) --End;
  return Name.substr(Begin, std::min(End - Begin, MaxBlockName));
}
