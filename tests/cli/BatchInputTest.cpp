// The batch file as a user or a spreadsheet writes it: tab-separated or CSV
// with a header, marks, line ends, quoting, and the lines that cannot be
// read, each with its own line number.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/BatchInput.h"
#include "text/TextCodec.h"

namespace {

// An entry as the test writes it: name|text|level (L/M/Q/H or -)|version.
std::string Show(const TBatchEntry& Entry) {
  // The level's value indexes this string directly, so the letters must stay in the order of the
  // values: 0 shows as L, 2 as Q.
  static const char* const Levels = "LMQH";
  // A line that sets no level shows "-" and one that sets no version shows 0, so "1:A|Hello|-|0"
  // means both are left to the options.
  return std::to_string(Entry.Line) + ":" + UTF16ToUTF8(Entry.Name) + "|" + UTF16ToUTF8(Entry.Text) + "|" +
         (Entry.Level ? std::string(1, Levels[*Entry.Level]) : "-") + "|" + std::to_string(Entry.Version);
}

// Every entry of Bytes, then every problem, each in file order.
std::vector<std::string> Shown(const std::string& Bytes) {
  std::istringstream In(Bytes);
  TBatchReader Reader(In);
  std::vector<std::string> Entries, Problems;
  // Two layers: an empty optional ends the input, while an item without a value is one unreadable
  // line, after which reading goes on.
  while (const std::optional<TBatchItem> Item = Reader.Next()) {
    if (*Item)
      Entries.push_back(Show(**Item));
    else
      Problems.push_back(std::to_string(Item->Error().Line) + "! " + Item->Error().Message);
  }
  // The loop ends on an empty item whatever the cause, so a failed read is ruled out here. EXPECT,
  // since gtest's ASSERT cannot return from a function with a result.
  EXPECT_FALSE(Reader.Failed());
  Entries.insert(Entries.end(), Problems.begin(), Problems.end());
  return Entries;
}

}  // namespace

TEST(BatchInput, LinesReadOrReported) {
  struct TCase {
    const char* Why;
    // A std::string, because the UTF-16 cases hold NUL bytes. They pass their length explicitly,
    // 12 for six two-byte units; without it the text would end at the first NUL.
    std::string Bytes;
    // Compared whole, so a reworded message in the reader has to be changed here too.
    std::vector<std::string> Expected;  // entries, then problems ("N! message")
  };
  const TCase Cases[] = {
      {"tab-separated, CR LF, the text keeps further tabs and spaces",
       "A\tHello\r\nroom 1\t会議室\t101 \r\n",
       {"1:A|Hello|-|0", "2:room 1|会議室\t101 |-|0"}},
      {"a UTF-8 mark, blank lines skipped, no line end at the end",
       "\xEF\xBB\xBF"
       "A\tx\n\n \t \nB\ty",
       {"1:A|x|-|0", "4:B|y|-|0"}},
      {"a header line name<TAB>text is no code", "Name\tText\nA\tx\n", {"2:A|x|-|0"}},
      {"a line without a tab, a line of a UTF-8 file that is not UTF-8",
       "A\tx\nonly a name\nB\t\xFF\nC\t日本語\n",
       {"1:A|x|-|0", "4:C|日本語|-|0", "2! no tab between the name and the text",
        "3! not valid UTF-8 (save the file as UTF-8)"}},
      {"CSV: quoted commas, doubled quotes, a line break inside a field",
       "name,text\n\"a,b\",\"say \"\"hi\"\"\"\nC,\"two\r\nlines\"\nD,after\n",
       {"2:a,b|say \"hi\"|-|0", "3:C|two\r\nlines|-|0", "5:D|after|-|0"}},
      {"CSV: columns in any order and case, level and version per line, empty ones left to the options",
       "Version, LEVEL ,Text,Name\n5,h,x,A\n,,y,B\n 40 , q ,z,C\n",
       {"2:A|x|H|5", "3:B|y|-|0", "4:C|z|Q|40"}},
      {"CSV: a record of empty fields is skipped; missing trailing fields are empty",
       "name,text,level\n,,\nA,x\n",
       {"3:A|x|-|0"}},
      {"CSV: bad level, bad version, too many fields, a character after a closing quote",
       "name,text,level,version\nA,x,X,\nB,y,,41\nC,z,,,extra\n\"D\"E,w\nF,v\n",
       {"6:F|v|-|0", "2! level 'X': expected L, M, Q or H", "3! version '41': expected 1 to 40",
        "4! 5 fields, but the header names 4 (quote a text with commas)",
        "5! a character follows a closing quote (write a quote as \"\")"}},
      {"CSV: a quote never closed is said on its line; the lines after it are records again",
       "name,text\nA,one\nB,\"two\nC,three\nD,four\n",
       {"2:A|one|-|0", "4:C|three|-|0", "5:D|four|-|0", "3! a quoted field opened here is not closed"}},
      {"CSV: CR-only line ends (a spreadsheet's CSV for Macintosh)",
       "name,text\rA,one\rB,\"two\rlines\"\r",
       {"2:A|one|-|0", "3:B|two\nlines|-|0"}},
      {"CSV: a header naming a column twice is said once",
       "name,name,text\nA,B,c\nD,E,f\n",
       {"1! the header names the column 'name' twice"}},
      {"UTF-16 without its mark: said once",
       std::string("A\0\t\0o\0n\0e\0\n\0", 12),
       {"1! the file holds NUL bytes: UTF-16 without its byte-order mark? Save it as UTF-8, or as Unicode text with "
        "its mark"}},
      {"a mark at the start of a later line: two files joined",
       "A\tx\n\xEF\xBB\xBF"
       "B\ty\n",
       {"1:A|x|-|0", "2! a byte-order mark inside the file (two files joined into one?)"}},
      {"UTF-16 with a lone surrogate: that line refused, not changed",
       std::string("\xFF\xFE"
                   "A\0\t\0\x00\xD8\n\0"
                   "B\0\t\0y\0",
                   16),
       {"2:B|y|-|0", "1! an unpaired UTF-16 surrogate or a cut-off last byte: the file is damaged"}},
      {"a header naming an unknown column is no header: tab-separated lines",
       "name,text,colour\nA\tx\n",
       {"2:A|x|-|0", "1! no tab between the name and the text"}},
      {"UTF-16 little-endian with its mark, as spreadsheets save Unicode text",
       std::string("\xFF\xFE"
                   "A\0\t\0\xE8\x90\n\0",
                   10),
       {"1:A|部|-|0"}},
      {"UTF-16 big-endian with its mark", std::string("\xFE\xFF\0A\0\t\0x", 8), {"1:A|x|-|0"}},
      {"an empty file", "", {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    EXPECT_EQ(Shown(C.Bytes), C.Expected);
  }
}

// A quote never closed is the same fault at any length: with more than
// 64 KB after it, the lines after it are still records of their own.
TEST(BatchInput, AQuoteNeverClosedBeforeALongFile) {
  std::string Bytes = "name,text\nA,one\nB,\"two\n";
  for (int Row = 0; Row < 3000; ++Row)
    Bytes += "R" + std::to_string(Row) + ",the row numbered " + std::to_string(Row) + "\n";
  // Keeps the test to its purpose: if the rows were made shorter or fewer, the text after the
  // quote might no longer pass 64 KB.
  ASSERT_GT(Bytes.size(), 64u * 1024);
  const std::vector<std::string> Read = Shown(Bytes);
  // Entry A, the 3000 rows and one problem; B itself yields no entry. ASSERT, because the checks
  // below index up to 3001.
  ASSERT_EQ(Read.size(), 3002u);
  EXPECT_EQ(Read[0], "2:A|one|-|0");
  EXPECT_EQ(Read[1], "4:R0|the row numbered 0|-|0");
  EXPECT_EQ(Read[3000], "3003:R2999|the row numbered 2999|-|0");
  EXPECT_EQ(Read[3001], "3! a quoted field opened here is not closed");
}
