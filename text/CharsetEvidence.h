#pragma once
// Which character set a file of text lines was saved in, when nothing in
// it says so: UTF-8, Shift JIS (code page 932, a spreadsheet's CSV in
// Japan) or Windows-1252 (one in Europe and America). Decided on every
// line of the file, not on the first that is not ASCII: Japanese text read
// as Shift JIS shows kana and kanji; Western text read so shows a run of
// half-width katakana glued to Latin letters (ÄÖÜ GmbH as ﾄﾖﾜ GmbH) or a
// lone kanji between letters (Don’t as Don稚t), and lines Shift JIS cannot
// read at all.

#include <cstdint>
#include <string_view>

enum class TByteCharset { UTF8, ShiftJIS, Windows1252 };

class TCharsetEvidence {
 public:
  // One line of the file, without its line end (any length; a line is
  // weighed as a whole, so a record of several lines may be given as one).
  void Add(std::string_view Line);
  // Whether some line held a byte of 0x80 or above; until then there is
  // nothing to decide and Decide says UTF-8.
  bool Any() const { return FAny; }
  // UTF-8 when no line is invalid as UTF-8, or the file holds more UTF-8
  // sequences of several bytes than runs of bytes UTF-8 cannot take (a
  // UTF-8 file with a damaged line stays UTF-8, the line refused); else
  // Shift JIS where its reading looks Japanese on more counts than it looks
  // Western (bytes Windows-1252 leaves unassigned count as Japanese), else
  // Windows-1252.
  TByteCharset Decide() const;

 private:
  bool FAny = false;
  std::int64_t FUtf8Sequences = 0;  // well-formed sequences of two to four bytes
  std::int64_t FUtf8Faults = 0;     // runs of bytes no well-formed sequence takes
  std::int64_t FJapanese = 0;       // weight of the Shift JIS reading's Japanese runs
  std::int64_t FWestern = 0;        // weight of its runs that look like Western text misread
};
