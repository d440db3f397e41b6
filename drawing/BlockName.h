#pragma once
// The block name the window proposes for a text.

#include <string>

// "QR_" and the text, with each CR made a space, each LF and each of
// ; \ / : * ? < > | , . removed, characters below code 33 trimmed from both
// ends, and at most 255 code units kept (254 where the 255th would be the
// first half of a surrogate pair).
std::u16string ProposedBlockName(const std::u16string& Text);

// Whether Text holds only characters below code 33 (spaces and control
// characters): a text nothing is made of, and a name no block can carry.
bool IsBlankText(const std::u16string& Text);
