#pragma once
// The scale a user types, read and written as the block files need it.

#include <string>

// Text as a decimal number with DecimalSeparator (blanks around allowed,
// an exponent allowed); 1.0 when it is no finite number.
double ParseScale(const std::u16string& Text, char16_t DecimalSeparator);
