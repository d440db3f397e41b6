#include "drawing/BlockName.h"

#include <algorithm>

#include "qrcode/TextCodec.h"

namespace {

constexpr std::u16string_view ForbiddenCharacters = u"<>/\\\":;?*|,=`";
constexpr std::size_t MaxBlockName = 255;

bool IsControl(char16_t C) { return C < 0x20 || C == 0x7F; }

}  // namespace

bool IsBlankCharacter(char16_t C) { return C < 33 || C == 0x00A0 || C == 0x2007 || C == 0x202F || C == 0x3000; }

bool IsBlankText(const std::u16string& Text) { return std::all_of(Text.begin(), Text.end(), IsBlankCharacter); }

std::optional<char16_t> ForbiddenNameCharacter(std::u16string_view Name) {
  for (char16_t C : Name)
    if (IsControl(C) || ForbiddenCharacters.find(C) != std::u16string_view::npos) return C;
  return std::nullopt;
}

std::string ForbiddenNameMessage(char16_t Forbidden) {
  return "the block name holds '" + ShownCharacter(Forbidden) +
         "', which block names may not hold (< > / \\ \" : ; ? * | , = ` and control characters)";
}

std::string ShownCharacter(char32_t C) {
  const bool Invisible = C <= 0x20 || C == 0x7F || (C >= 0x80 && C < 0xA0) || C == 0x3000 || (C >= 0xD800 && C <= 0xDFFF);
  if (!Invisible) {
    std::string Out;
    AppendUTF8(Out, C);
    return Out;
  }
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Out = "U+";
  for (int Shift = 12; Shift >= 0; Shift -= 4) Out += Hex[(C >> Shift) & 0xF];
  return Out;
}

std::u16string ProposedBlockName(const std::u16string& Text) {
  std::u16string Name = u"QR_";
  Name.reserve(Name.size() + Text.size());
  for (char16_t C : Text) {
    if (C == u'\n' || C == u'.' || ForbiddenCharacters.find(C) != std::u16string_view::npos) continue;
    // CR LF becomes one space; a tab or another control character a space too.
    Name.push_back(IsControl(C) ? u' ' : C);
  }
  std::size_t Begin = 0;
  while (Begin < Name.size() && IsBlankCharacter(Name[Begin])) ++Begin;
  std::size_t End = Name.size();
  while (End > Begin && IsBlankCharacter(Name[End - 1])) --End;
  std::size_t Length = std::min(End - Begin, MaxBlockName);
  // Never half a character: a cut inside a surrogate pair goes before it.
  if (Length == MaxBlockName && Length < End - Begin) {
    const char16_t Last = Name[Begin + Length - 1];
    if (Last >= 0xD800 && Last <= 0xDBFF) --Length;
  }
  return Name.substr(Begin, Length);
}
