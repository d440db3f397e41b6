#pragma once
// Numbers a user types into the window's fields (the scale, the version),
// read as the block files need them. Full-width digits, signs, periods and
// commas, as the Japanese input method types them, count as their ASCII
// forms; blanks around (the ideographic space too) are allowed.

#include <optional>
#include <string>

#include "text/Words.h"

// Text as a decimal number with DecimalSeparator or a period as its decimal
// point (an exponent allowed); 1.0 when it is no finite number (a stored
// value that cannot be read).
double ParseScale(const std::u16string& Text, char16_t DecimalSeparator);

// A scale that makes no block: no number at all ("abc", "2mm", "1.5.2", a
// blank box, a comma where the user's format has none), zero, negative, or a
// number that is not finite ("inf", "nan"). Said as TWord::BadScale.
class EBadScale : public ESaid {
 public:
  EBadScale() : ESaid(TWord::BadScale) {}
};

// The scale a block is inserted at: ParseScale's reading. Raises EBadScale
// for a text that makes no block.
double InsertionScale(const std::u16string& Text, char16_t DecimalSeparator);

// Text as a whole number from 1 to 40; nothing otherwise.
std::optional<std::int32_t> TypedVersion(const std::u16string& Text);
