// qrcode-cli --batch: the bad lines reported before anything is written,
// the good ones written with --skip-bad, and every code of a batch exactly
// the symbol the single-code run makes, in file order, whatever the threads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "cli/CliRunTool.h"
#include "cli/SavedTexts.h"
#include "platform/AnsiText.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

namespace {

// Writes the batch file; its path as the command line takes it (UTF-8).
std::string WriteBatch(const TTempDirectory& Temp, const std::string& Bytes,
                       const std::u8string& Name = u8"codes.txt") {
  const std::filesystem::path Path = Temp.Path() / Name;
  std::ofstream(Path, std::ios::binary) << Bytes;
  const std::u8string Text = Path.u8string();
  return std::string(Text.begin(), Text.end());
}

// The text between the first line equal to From and the next line equal to
// To, both excluded.
std::string Between(const std::string& Text, const std::string& From, const std::string& To, std::size_t Start = 0) {
  const std::size_t Begin = Text.find(From, Start);
  if (Begin == std::string::npos) return "<no " + From + ">";
  const std::size_t End = Text.find(To, Begin + From.size());
  return Text.substr(Begin + From.size(), End - Begin - From.size());
}

}  // namespace

TEST(CliBatch, BadLinesReportedAndNothingWritten) {
  struct TCase {
    const char* Why;
    std::string Bytes;
    std::vector<std::string> Arguments;
    std::vector<std::string> Messages;  // one per bad line, after "<file>:"
  };
  const std::string Long(3000, 'x');
  const TCase Cases[] = {
      {"missing name", "A\tx\n \ty\n", {"-f", "dxf"}, {":2: no block name"}},
      {"missing text", "A\tx\nB\t\n", {"-f", "dxf"}, {":2: no text"}},
      {"duplicate name, Latin letters in any case",
       "QR_a\tx\nqr_A\ty\n",
       {"-f", "lsp"},
       {":2: block name 'qr_A' already used on line 1"}},
      {"names that become one safe DXF name",
       "CON\tx\n_CON\ty\n",
       {"-f", "dxf"},
       {":2: block name '_CON' already used on line 1"}},
      {"names holding what block names may not hold",
       "semi;colon\tx\nquote\"d\ty\nequals=\tz\n",
       {"-f", "dxf"},
       {":1: the block name holds ';', which block names may not hold",
        ":2: the block name holds '\"', which block names may not hold",
        ":3: the block name holds '=', which block names may not hold"}},
      {"text too long for any version",
       "A\t" + Long + "\n",
       {"-f", "dxf"},
       {":1: the text does not fit in any version at level M"}},
      {"text too long for the version of its line",
       "name,text,version\nA,0123456789abcdefghijklmnop,1\n",
       {"-f", "lsp"},
       {":2: the text does not fit in version 1 at level M"}},
      {"unreadable lines: a UTF-8 file with a character cut",
       "A\tx\nno tab here\nB\t\xC3(\nC\t日本語\n",
       {"-f", "info"},
       {":2: no tab between the name and the text", ":3: not valid UTF-8"}},
      {"block name too long", std::string(256, 'n') + "\tx\n", {"-f", "lsp"}, {":1: block name longer than 255"}},
      {"lines longer than any code can hold, refused without being held",
       "A\tx\nB\t" + std::string(100000, 'y') + "\nC\tz\n",
       {"-f", "info"},
       {":2: longer than any code can hold"}},
      {"a quoted field over many lines, longer than any code",
       "name,text\nA,x\nB,\"" + std::string(5000, '\n').replace(0, 1, std::string(70000, 'y')) + "\"\nC,z\n",
       {"-f", "info"},
       {":3: longer than any code can hold"}},
      {"a name beyond U+FFFF cannot go into a DXF",
       "A\xF0\x9F\x98\x80\tx\n",
       {"-f", "dxf"},
       {":1: the block name holds a character a DXF name cannot carry"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TTempDirectory Temp("qrcode-batch-bad");
    const std::string Input = WriteBatch(Temp, C.Bytes);
    const std::filesystem::path Output = Temp.Path() / "out";
    std::vector<std::string> Arguments = {"--batch", Input, "-o", Output.string()};
    Arguments.insert(Arguments.end(), C.Arguments.begin(), C.Arguments.end());
    const TRun R = RunTool(Arguments);
    EXPECT_EQ(R.Status, 2);
    EXPECT_FALSE(std::filesystem::exists(Output)) << "nothing written";
    const std::vector<std::string> Said = Lines(R.Err);
    ASSERT_EQ(Said.size(), C.Messages.size() + 1) << R.Err;
    for (std::size_t I = 0; I < C.Messages.size(); ++I)
      EXPECT_NE(Said[I].find(Input + C.Messages[I]), std::string::npos) << Said[I];
    EXPECT_NE(Said.back().find("nothing written"), std::string::npos);
  }
}

TEST(CliBatch, SkipBadWritesTheGoodOnes) {
  const TTempDirectory Temp("qrcode-batch-skip");
  const std::string Input = WriteBatch(Temp, "A\tone\n\tnameless\nB\ttwo\nA\tagain\n", u8"名簿.txt");
  const TRun R = RunTool({"--batch", Input, "-f", "info", "--skip-bad"});
  EXPECT_EQ(R.Status, 0);
  const std::vector<std::string> Written = Lines(R.Out);
  ASSERT_EQ(Written.size(), 2U);
  EXPECT_EQ(Written[0].rfind("{\"name\":\"A\",", 0), 0U);
  EXPECT_EQ(Written[1].rfind("{\"name\":\"B\",", 0), 0U);
  EXPECT_NE(R.Err.find(":2: no block name"), std::string::npos);
  EXPECT_NE(R.Err.find(":4: block name 'A' already used on line 1"), std::string::npos);
  EXPECT_NE(R.Err.find("2 bad lines skipped, 2 written"), std::string::npos);

  const std::string AllBad = WriteBatch(Temp, "\tx\n", u8"bad.txt");
  const TRun None = RunTool({"--batch", AllBad, "-f", "info", "--skip-bad"});
  EXPECT_EQ(None.Status, 2);
  EXPECT_NE(None.Err.find("no code to write"), std::string::npos);
  EXPECT_EQ(None.Out, "");
}

TEST(CliBatch, OptionsThatDoNotGoTogether) {
  struct TCase {
    const char* Why;
    std::vector<std::string> Arguments;
    const char* Message;
  };
  const TCase Cases[] = {
      {"a text besides the file",
       {"--batch", "-", "-f", "dxf", "x"},
       "--batch takes its texts and names from the file"},
      {"a drawn format other than lsp and dxf", {"--batch", "-", "-f", "svg"}, "--batch writes -f lsp, dxf or info"},
      {"layout of JSON lines", {"--batch", "-", "-f", "info", "--layout", "3"}, "--layout places blocks"},
      {"layout without a batch", {"--layout", "3", "x"}, "--layout, --skip-bad and --input-encoding go with --batch"},
      {"layout out of range", {"--batch", "-", "--layout", "0"}, "invalid layout '0'"},
      {"a file that cannot be read",
       {"--batch", "/nonexistent-dir/codes.txt", "-f", "dxf"},
       "cannot read '/nonexistent-dir/codes.txt'"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TRun R = RunTool(C.Arguments, "A\tx\n");
    EXPECT_EQ(R.Status, 2);
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
    EXPECT_EQ(R.Out, "");
  }

  // Written over, the batch file would be lost: it is read again while the
  // output is written.
  const TTempDirectory Temp("qrcode-batch-self");
  const std::string Input = WriteBatch(Temp, "A\tx\n");
  const TRun Self = RunTool({"--batch", Input, "-f", "dxf", "-o", Input});
  EXPECT_EQ(Self.Status, 2);
  EXPECT_NE(Self.Err.find("is the batch file itself"), std::string::npos) << Self.Err;
  EXPECT_EQ(FileText(std::filesystem::path(Temp.Path() / "codes.txt")), "A\tx\n");
}

// Many codes with their own levels and versions, on every core: each JSON
// line is the single run's line for its text, in file order.
TEST(CliBatch, EveryCodeAsTheSingleRunMakesIt) {
  const unsigned Seed = 20261215;
  SCOPED_TRACE("seed " + std::to_string(Seed));
  std::mt19937 Random(Seed);
  const char* const Levels[] = {"", "L", "M", "Q", "H"};
  std::string Csv = "name,text,level,version\n";
  struct TCode {
    std::string Name, Text, Level, Version;
  };
  std::vector<TCode> Codes;
  for (int I = 0; I < 300; ++I) {
    std::string Text;
    const int Length = 1 + static_cast<int>(Random() % 120);
    for (int K = 0; K < Length; ++K) Text += "0123456789ABCxyz-部屋"[Random() % 17];
    const std::string Level = Levels[Random() % 5];
    // A version large enough for every text, or none.
    const std::string Version = Random() % 2 ? "" : std::to_string(12 + Random() % 29);
    Codes.push_back({"QR_" + std::to_string(I), Text, Level, Version});
    Csv += Codes.back().Name + ",\"" + Text + "\"," + Level + "," + Version + "\n";
  }
  const TRun Batch = RunTool({"--batch", "-", "-f", "info", "--encoding", "6"}, Csv);
  ASSERT_EQ(Batch.Status, 0) << Batch.Err;
  const std::vector<std::string> Written = Lines(Batch.Out);
  ASSERT_EQ(Written.size(), Codes.size());
  for (std::size_t I = 0; I < Codes.size(); ++I) {
    std::vector<std::string> Arguments = {"-f", "info", "--encoding", "6"};
    if (!Codes[I].Level.empty()) Arguments.insert(Arguments.end(), {"-l", Codes[I].Level});
    if (!Codes[I].Version.empty()) Arguments.insert(Arguments.end(), {"-v", Codes[I].Version});
    Arguments.insert(Arguments.end(), {"--", Codes[I].Text});
    const TRun Single = RunTool(Arguments);
    ASSERT_EQ(Written[I], "{\"name\":\"" + Codes[I].Name + "\"," + Lines(Single.Out).at(0).substr(1))
        << "line " << I + 2;
  }
}

// A script name the system's code page cannot hold is a bad line, never a
// look-alike or a question mark (only where the code page lacks Japanese).
TEST(CliBatch, ScriptNameOutsideTheCodePage) {
  if (ToAnsiExact(u"部屋")) GTEST_SKIP() << "the code page holds Japanese";
  const TRun R = RunTool({"--batch", "-", "-f", "lsp"}, "QR_1\tHello\n部屋 101\tx\n");
  EXPECT_EQ(R.Status, 2);
  EXPECT_NE(R.Err.find("-:2: the block name holds a character the system's code page lacks"), std::string::npos)
      << R.Err;
  EXPECT_EQ(R.Out, "");
}

// A block of the batch DXF holds exactly the SOLIDs of the single DXF file,
// and a block of the batch script exactly the single script's definition.
TEST(CliBatch, BlocksAsTheSingleFilesHoldThem) {
  const std::string Codes = "QR_1\tHello\n部屋 101\t会議室 101\n";
  for (const char* Geometry : {"modules", "rectangles"}) {
    SCOPED_TRACE(Geometry);
    const TRun Dxf = RunTool({"--batch", "-", "-f", "dxf", "--geometry", Geometry, "--layout", "2"}, Codes);
    ASSERT_EQ(Dxf.Status, 0) << Dxf.Err;
    // DXF names in code page 932, which the header names; script names in
    // ASCII, which every code page holds.
    const TRun Script =
        RunTool({"--batch", "-", "-f", "lsp", "--geometry", Geometry}, "QR_1\tHello\nQR_2\t会議室 101\n");
    ASSERT_EQ(Script.Status, 0) << Script.Err;
    const struct {
      const char* Text;
      const char* DxfName;
      const char* ScriptName;
    } Blocks[] = {{"Hello", "QR_1", "QR_1"}, {"会議室 101", "\x95\x94\x89\xAE 101", "QR_2"}};
    for (const auto& Block : Blocks) {
      SCOPED_TRACE(Block.Text);
      const TRun SingleDxf = RunTool({"-f", "dxf", "--geometry", Geometry, Block.Text});
      const std::string Solids = Between(SingleDxf.Out, "ENTITIES\r\n", "  0\r\nENDSEC\r\n");
      const std::string Name = Block.DxfName;
      const std::string Head =
          "  2\r\n" + Name + "\r\n 70\r\n     0\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0\r\n  3\r\n" + Name + "\r\n";
      const std::string Held = Between(Dxf.Out, Head, "  0\r\nENDBLK\r\n");
      EXPECT_TRUE(Held == Solids) << Held.substr(0, 200) << "\n" << Held.size() << " bytes, not " << Solids.size();

      const TRun SingleScript = RunTool({"-f", "lsp", "--geometry", Geometry, "--name", Block.ScriptName, Block.Text});
      const std::string Start = "  (entmake (list (cons 0 \"BLOCK\") (cons 2 \"" + std::string(Block.ScriptName);
      const std::string Defined = Between(Script.Out, Start, "(cons 0 \"ENDBLK\")");
      EXPECT_TRUE(Defined == Between(SingleScript.Out, Start, "(cons 0 \"ENDBLK\")")) << Defined.substr(0, 200);
    }
  }
}

// The tool's own reader finds every block of a batch drawing or script, with
// its name as given and its text.
TEST(CliBatch, ReadBackByName) {
  const TTempDirectory Temp("qrcode-batch-read");
  const std::string Codes = "name,text\nQR_1,Hello\n部屋 101,\"会議室\n101\"\nPump-7,0123456789\n";
  const bool ScriptHoldsJapanese = ToAnsiExact(u"部屋").has_value();
  for (const char* Format : {"dxf", "lsp"}) {
    SCOPED_TRACE(Format);
    if (std::string(Format) == "lsp" && !ScriptHoldsJapanese) continue;
    const std::filesystem::path Output = Temp.Path() / (std::string("codes.") + Format);
    ASSERT_EQ(RunTool({"--batch", "-", "-f", Format, "--layout", "2", "-o", Output.string()}, Codes).Status, 0);
    const TRun Read = RunTool({"--read", Output.string(), "-f", "info"});
    ASSERT_EQ(Read.Status, 0) << Read.Err;
    const std::vector<std::string> Found = Lines(Read.Out);
    ASSERT_EQ(Found.size(), 3U) << Read.Out;
    const char* const Expected[] = {"{\"name\":\"QR_1\",", "{\"name\":\"部屋 101\",", "{\"name\":\"Pump-7\","};
    const char* const Texts[] = {"\"text\":\"Hello\",", "\"text\":\"会議室\\u000a101\",", "\"text\":\"0123456789\","};
    for (std::size_t I = 0; I < 3; ++I) {
      EXPECT_EQ(Found[I].rfind(Expected[I], 0), 0U) << Found[I];
      EXPECT_NE(Found[I].find(Texts[I]), std::string::npos) << Found[I];
    }
  }
}

TEST(CliBatch, ACsvSavedByExcelInJapanIsReadAsShiftJIS) {
  const TTempDirectory Temp("qrcode-batch-sjis");
  // name,text / 会議室,会議室 A-301 / 受付,ｳｹﾂｹ 1F in code page 932.
  const std::string Csv =
      "name,text\r\n\x89\xEF\x8B\x63\x8E\xBA,\x89\xEF\x8B\x63\x8E\xBA A-301\r\n\x8E\xF3\x95\x74,\xB3\xB9\xC2\xB9 "
      "1F\r\n";
  const TRun R = RunTool({"--batch", WriteBatch(Temp, Csv, u8"codes.csv"), "-f", "info"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_NE(R.Err.find("read as Shift JIS"), std::string::npos) << R.Err;
  const std::vector<std::string> Written = Lines(R.Out);
  ASSERT_EQ(Written.size(), 2U) << R.Out;
  EXPECT_EQ(Written[0].rfind("{\"name\":\"会議室\",", 0), 0U) << Written[0];
  EXPECT_NE(Written[0].find("\"filtered\":\"会議室 A-301\""), std::string::npos) << Written[0];
  EXPECT_NE(Written[1].find("\"filtered\":\"ｳｹﾂｹ 1F\""), std::string::npos) << Written[1];

  // A line that is neither, after the first Shift JIS one, is refused by its number.
  const TRun Broken = RunTool({"--batch", WriteBatch(Temp, Csv + "X,\x82\r\n", u8"broken.csv"), "-f", "info"});
  EXPECT_EQ(Broken.Status, 2);
  EXPECT_NE(Broken.Err.find("broken.csv:4: not valid Shift JIS"), std::string::npos) << Broken.Err;
  // A UTF-8 file is said nothing of.
  const TRun Utf8 = RunTool({"--batch", WriteBatch(Temp, "name,text\r\n会議室,A\r\n", u8"utf8.csv"), "-f", "info"});
  EXPECT_EQ(Utf8.Status, 0) << Utf8.Err;
  EXPECT_EQ(Utf8.Err, "");
}

// A CSV saved outside UTF-8 is read in the code page it was saved in,
// decided on the whole file: Japanese text shows as kana and kanji, Western
// text as its letters, never as a katakana run glued to them.
TEST(CliBatch, CsvFilesSavedOutsideUtf8AreReadInTheirCodePage) {
  const TTempDirectory Temp("qrcode-batch-charset");
  const auto Filtered = [](const TRun& R) {
    std::vector<std::string> Texts;
    for (const std::string& Line : Lines(R.Out)) {
      const std::size_t From = Line.find("\"filtered\":\"") + 12;
      Texts.push_back(Line.substr(From, Line.find("\",\"units\"") - From));
    }
    return Texts;
  };
  for (const TSavedText& Saved : SavedTexts) {
    SCOPED_TRACE(std::string(Saved.Text));
    const TRun R =
        RunTool({"--batch", WriteBatch(Temp, "name,text\r\nR1," + std::string(Saved.Saved) + "\r\n"), "-f", "info"});
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(Filtered(R), std::vector<std::string>{std::string(Saved.Text)});
    EXPECT_NE(R.Err.find(Saved.Japanese ? "read as Shift JIS" : "read as Windows-1252"), std::string::npos) << R.Err;
  }

  // The first line that is not ASCII does not decide alone: ﾄﾖﾀ (ÄÖÀ in
  // Windows-1252) before Japanese lines, Don’t (Don稚t in Shift JIS) before
  // Western ones.
  const TRun Japanese =
      RunTool({"--batch", WriteBatch(Temp, "name,text\nA,\xC4\xD6\xC0\nB,\x89\xEF\x8B\x63\x8E\xBA\n"), "-f", "info"});
  EXPECT_EQ(Filtered(Japanese), (std::vector<std::string>{"ﾄﾖﾀ", "会議室"})) << Japanese.Err;
  const TRun Western = RunTool({"--batch",
                                WriteBatch(Temp,
                                           "name,text\nA,Don\x92t\nB,K\xF6ln\nC,\xC9"
                                           "cole\n"),
                                "-f", "info"});
  EXPECT_EQ(Filtered(Western), (std::vector<std::string>{"Don’t", "Köln", "École"})) << Western.Err;

  // --input-encoding says what the file cannot; a byte-order mark still wins.
  struct TGiven {
    const char* Name;
    std::string File;
    std::string Text;
  };
  const TGiven Given[] = {
      {"shift-jis", "A\t\xC4\xD6\xC0\n", "ﾄﾖﾀ"},
      {"CP932", "A\ta\x93\xFA\n", "a日"},
      {"windows-1252", "A\t\x89\xEF\n", "‰ï"},
      {"latin-1", "A\t\x80 5\n", "€ 5"},
      {"utf-8", "A\t\xC3\xA9\n", "é"},
      {"shift-jis",
       "\xEF\xBB\xBF"
       "A\t\xC3\xA9\n",
       "é"},
  };
  for (const TGiven& G : Given) {
    SCOPED_TRACE(G.Name);
    const TRun R = RunTool({"--batch", WriteBatch(Temp, G.File), "--input-encoding", G.Name, "-f", "info"});
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(Filtered(R), std::vector<std::string>{G.Text});
    EXPECT_EQ(R.Err, "") << "what the user said is not said back";
  }
  const TRun NotShiftJIS =
      RunTool({"--batch", WriteBatch(Temp, "A\t\xFF\n"), "--input-encoding", "shift-jis", "-f", "info"});
  EXPECT_EQ(NotShiftJIS.Status, 2);
  EXPECT_NE(NotShiftJIS.Err.find(":1: not valid Shift JIS"), std::string::npos) << NotShiftJIS.Err;
  const TRun Unknown = RunTool({"--batch", WriteBatch(Temp, "A\tx\n"), "--input-encoding", "ebcdic"});
  EXPECT_EQ(Unknown.Status, 2);
  EXPECT_NE(Unknown.Err.find("expected utf-8, shift-jis or windows-1252"), std::string::npos) << Unknown.Err;
}
