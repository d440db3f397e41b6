#pragma once
// The system's ANSI code page, in which the block files are written and a
// text file without a byte-order mark is read: the system's ANSI code page
// on Windows (GetACP), UTF-8 elsewhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Characters the code page lacks become what the system puts in their place.
std::string ToAnsi(const std::u16string& Text);

// The text when every character has its own form in the code page (no
// look-alike, no default character); nothing otherwise.
std::optional<std::string> ToAnsiExact(const std::u16string& Text);
// Every character (a code point) of Text that ToAnsiExact cannot write,
// each once, in the order of their first place.
std::vector<char32_t> CharactersOutsideAnsi(const std::u16string& Text);
// The text of Bytes when they are valid in the code page and come back
// unchanged when written again; nothing otherwise.
std::optional<std::u16string> FromAnsiExact(std::string_view Bytes);
