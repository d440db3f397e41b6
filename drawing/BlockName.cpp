#include "drawing/BlockName.h"

#include <algorithm>

#include "platform/AnsiText.h"
#include "text/TextCodec.h"

namespace {

constexpr std::u16string_view ForbiddenCharacters = u"<>/\\\":;?*|,=`";
constexpr std::size_t MaxBlockName = 255;

bool IsControl(char16_t C) { return C < 0x20 || C == 0x7F; }

// Unicode characters that code page 932 holds only in another form, which
// Japanese fonts draw alike (the code page's table maps its bytes to these).
struct TLookAlike {
  char16_t Character, InCodePage;
};
constexpr TLookAlike LookAlikes[] = {
    {u'\u00A5', u'\uFFE5'},  // yen sign → fullwidth yen sign
    {u'\u301C', u'\uFF5E'},  // wave dash → fullwidth tilde
    {u'\u2014', u'\u2015'},  // em dash → horizontal bar
    {u'\u2016', u'\u2225'},  // double vertical line → parallel to
    {u'\u2212', u'\uFF0D'},  // minus sign → fullwidth hyphen-minus
    {u'\u00A2', u'\uFFE0'},  // cent sign → fullwidth cent sign
    {u'\u00A3', u'\uFFE1'},  // pound sign → fullwidth pound sign
    {u'\u00AC', u'\uFFE2'},  // not sign → fullwidth not sign
};

std::u16string TrimmedBlanks(const std::u16string& Name) {
  std::size_t Begin = 0;
  while (Begin < Name.size() && IsBlankCharacter(Name[Begin])) ++Begin;
  std::size_t End = Name.size();
  while (End > Begin && IsBlankCharacter(Name[End - 1])) --End;
  return Name.substr(Begin, End - Begin);
}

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
  const bool Invisible =
      C <= 0x20 || C == 0x7F || (C >= 0x80 && C < 0xA0) || C == 0x3000 || (C >= 0xD800 && C <= 0xDFFF);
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
  Name.reserve(Name.size() + std::min(Text.size(), MaxBlockName));
  for (char16_t C : Text) {
    if (C == u'\n' || C == u'.' || ForbiddenCharacters.find(C) != std::u16string_view::npos) continue;
    // CR LF becomes one space; a tab or another control character a space too.
    Name.push_back(IsControl(C) ? u' ' : C);
    // Past the longest name, with a character that is no blank at its end:
    // trimming cannot bring it under the cut, so the rest of a long text
    // (a pasted file) changes nothing.
    if (Name.size() > MaxBlockName && !IsBlankCharacter(Name.back())) break;
  }
  const std::u16string Trimmed = TrimmedBlanks(Name);
  std::size_t Length = std::min(Trimmed.size(), MaxBlockName);
  // Never half a character: a cut inside a surrogate pair goes before it.
  if (Length == MaxBlockName && Length < Trimmed.size()) {
    const char16_t Last = Trimmed[Length - 1];
    if (Last >= 0xD800 && Last <= 0xDBFF) --Length;
  }
  return Trimmed.substr(0, Length);
}

std::u16string ProposedScriptBlockName(const std::u16string& Text) {
  const std::u16string Proposed = ProposedBlockName(Text);
  const std::vector<char32_t> Lacking = CharactersOutsideAnsi(Proposed);
  if (Lacking.empty()) return Proposed;
  std::u16string Name;
  Name.reserve(Proposed.size());
  for (std::size_t I = 0; I < Proposed.size(); I += CharacterUnits(Proposed, I)) {
    const std::size_t Units = CharacterUnits(Proposed, I);
    const char32_t C = CodePointAt(Proposed, I);
    if (std::find(Lacking.begin(), Lacking.end(), C) == Lacking.end()) {
      Name.append(Proposed, I, Units);
      continue;
    }
    for (const TLookAlike& Alike : LookAlikes)
      if (Alike.Character == C && ToAnsiExact(std::u16string(1, Alike.InCodePage))) Name.push_back(Alike.InCodePage);
  }
  return TrimmedBlanks(Name);
}

TBlockNameFaults BlockNameFaults(const std::u16string& Name, bool InCodePage) {
  TBlockNameFaults Faults;
  Faults.Blank = IsBlankText(Name);
  Faults.TooLong = Name.size() > MaxBlockNameUnits;
  Faults.Forbidden = ForbiddenNameCharacter(Name);
  if (InCodePage) Faults.Lacking = CharactersOutsideAnsi(Name);
  return Faults;
}
