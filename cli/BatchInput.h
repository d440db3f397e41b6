#pragma once
// The file of a batch run: one code per line, either
//   name<TAB>text                      (the text is the rest of the line, tabs included)
// or a CSV file whose first line is a header naming the columns
//   name,text[,level][,version]         (in any order, any case)
// with fields quoted as in RFC 4180 ("" for a quote; a quoted field may hold
// commas and line breaks). UTF-8 with or without a byte-order mark; a file
// with a UTF-16 mark (what spreadsheets save as "Unicode text") is read as
// UTF-16, a line with a lone surrogate refused. Without a mark the file's
// character set is the caller's, or else decided on the whole file
// (text/CharsetEvidence.h): UTF-8, code page 932 (Excel's CSV in Japan) or
// Windows-1252 (Excel's CSV in Europe). Lines end in LF, CR LF or
// CR alone; empty and blank lines are skipped. A quoted field still open at
// the end of the file is said on the line that opened it, and the lines
// after it are read as records of their own. A file with NUL bytes (UTF-16
// without its mark) and a header naming a column twice or lacking name or
// text are said once, on line 1, and nothing else is read; a mark at the
// start of a later line (two files joined) refuses that line.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "qrcode/ErrorCorrection.h"
#include "qrcode/Expected.h"
#include "text/CharsetEvidence.h"

struct TBatchEntry {
  std::int32_t Line = 0;                         // 1-based, the line the entry starts on
  std::u16string Name;                           // as written, not trimmed
  std::u16string Text;                           // as written, line breaks of a quoted field kept
  std::optional<TErrorCorrectionOrdinal> Level;  // the level column, when given and not empty
  std::int32_t Version = 0;                      // the version column, 1..40; 0 when not given
};

struct TBatchProblem {
  std::int32_t Line = 0;
  std::string Message;  // English, without the line number
};

// One entry, or a line that cannot be read (not UTF-8, no tab, a broken
// quote, a bad level or version, too many fields).
using TBatchItem = TExpected<TBatchEntry, TBatchProblem>;

// Reads the entries one after another, a record at a time, so that a file
// of any length is never held whole (a UTF-16 file excepted, which is
// converted whole first). Never raises for any content; a stream that fails
// while read ends the entries, and Failed() says so.
class TBatchReader {
 public:
  // In must outlive the reader. Charset: the file's character set, when the
  // caller knows it; a byte-order mark still wins.
  explicit TBatchReader(std::istream& In, std::optional<TByteCharset> Charset = std::nullopt);
  ~TBatchReader();
  TBatchReader(const TBatchReader&) = delete;
  TBatchReader& operator=(const TBatchReader&) = delete;

  // The next entry or problem, in file order; nothing at the end.
  std::optional<TBatchItem> Next();
  bool Failed() const;
  // The character set the file is read in, when it was decided from the
  // content (not given, no mark, some line beyond ASCII). Known once the
  // first such line is read: the rest of the input is weighed then, and
  // read again from there.
  std::optional<TByteCharset> DecidedCharset() const;

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};
