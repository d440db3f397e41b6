#pragma once
// Lines of a file from outside, read a chunk at a time: LF, CR LF and a
// lone CR (old Macintosh files) all end a line, a leading UTF-8 byte-order
// mark is dropped, and a line is held only up to a bound, so that memory
// never grows with the file or with one long line.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

class TLineReader {
 public:
  // Lines longer than MaxLength bytes are cut there (Cut() tells).
  explicit TLineReader(std::istream& In, std::size_t MaxLength = std::size_t{1} << 20);

  // The next line without its end, valid until the next call; false at the
  // end of the input.
  bool Next(std::string_view& Line);
  // The 1-based number of the line Next returned last.
  std::size_t Number() const { return FNumber; }
  // Whether that line was longer than the bound.
  bool Cut() const { return FCut; }
  // Whether the input failed (not merely ended).
  bool Failed() const { return FIn.bad(); }

 private:
  bool Fill();

  std::istream& FIn;
  std::size_t FMaxLength;
  std::string FBuffer;
  std::size_t FAt = 0;
  std::string FLine;
  std::size_t FNumber = 0;
  bool FCut = false;
  bool FFirst = true;
  bool FAfterCR = false;  // the last line ended in CR: an LF right after belongs to it
};
