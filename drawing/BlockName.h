#pragma once
// Block names: the one the window proposes for a text, and the characters
// a CAD application refuses in one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "QR_" and the text, with each CR and each other control character made a
// space, each LF and each character a block name may not hold (see
// ForbiddenNameCharacter) removed, blank characters (IsBlankCharacter)
// trimmed from both ends, and at most 255 code units kept (254 where the
// 255th would be the first half of a surrogate pair). The period goes too,
// as it always has. The name is always one ForbiddenNameCharacter accepts.
std::u16string ProposedBlockName(const std::u16string& Text);

// ProposedBlockName(Text) as the script can carry it: each character the
// system's code page lacks becomes the code page's own form of it where a
// reader sees the same character (code page 932: ¥ as ￥, 〜 as ～, — as ―,
// ‖ as ∥, − as －, ¢ £ ¬ as ￠ ￡ ￢), and is left out otherwise (an emoji),
// as the characters block names may not hold are; blanks are trimmed again.
// Where the code page is UTF-8 it is ProposedBlockName(Text).
std::u16string ProposedScriptBlockName(const std::u16string& Text);

// Characters below code 33 (spaces and control characters), the
// ideographic space and the no-break spaces: what shows as nothing.
bool IsBlankCharacter(char16_t C);
// Whether Text holds only blank characters: a text nothing is made of, and
// a name no block can carry.
bool IsBlankText(const std::u16string& Text);

// The first character of Name that AutoCAD-family block names may not hold
// (the rule of EXTNAMES): < > / \ " : ; ? * | , = ` and the control
// characters (below U+0020, and U+007F), NUL included. Nothing when Name
// holds none.
std::optional<char16_t> ForbiddenNameCharacter(std::u16string_view Name);

// The most UTF-16 units a block name holds (the window's name box too).
inline constexpr std::size_t MaxBlockNameUnits = 255;

// Everything wrong with a block name at once, so that each caller says the
// first in its own order and words: only blank characters (IsBlankText),
// more than MaxBlockNameUnits units, the first character block names may
// not hold (ForbiddenNameCharacter) and, with InCodePage (the name goes
// into a script, written in the system's code page), every character that
// code page lacks (CharactersOutsideAnsi).
struct TBlockNameFaults {
  bool Blank = false, TooLong = false;
  std::optional<char16_t> Forbidden;
  std::vector<char32_t> Lacking;
};
TBlockNameFaults BlockNameFaults(const std::u16string& Name, bool InCodePage = false);

// The command line's words for a name holding Forbidden: "the block name
// holds ';', which block names may not hold (...)".
std::string ForbiddenNameMessage(char16_t Forbidden);

// A character as a message names it, in UTF-8: itself, or U+XXXX for one
// that does not show (a control character, a space, a lone surrogate).
std::string ShownCharacter(char32_t C);
