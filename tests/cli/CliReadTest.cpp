// qrcode-cli --read: the block files the project writes, read back to their
// text in both geometries, with and without background, at any scale; and
// files that hold no readable symbol.

#include <gtest/gtest.h>

#include <filesystem>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "cli/CliRunTool.h"
#include "text/NumberText.h"
#include "support/TempDirectory.h"

namespace {

std::string Written(const std::filesystem::path& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
  const std::u8string Name = Path.u8string();
  return std::string(Name.begin(), Name.end());
}

// The DXF with every corner coordinate multiplied by Factor.
std::string Scaled(const std::string& Dxf, double Factor) {
  std::vector<std::string> Lines = ::Lines(Dxf);
  std::string Out;
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    std::string Line = Lines[I];
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (I % 2 == 1) {
      const std::string Code = Lines[I - 1].substr(0, Lines[I - 1].find('\r'));
      const int C = std::stoi(Code);
      if ((C >= 10 && C <= 13) || (C >= 20 && C <= 23)) Line = FormatShortest(std::stod(Line) * Factor);
    }
    Out += Line + "\r\n";
  }
  return Out;
}

// Bytes as lower-case hex, as -f info shows a symbol's data.
std::string Hex(const std::string& Bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string Out;
  for (char B : Bytes) {
    Out += Digits[static_cast<unsigned char>(B) >> 4];
    Out += Digits[static_cast<unsigned char>(B) & 0xF];
  }
  return Out;
}

}  // namespace

TEST(CliRead, EveryBlockFileReadsBackToItsText) {
  const TTempDirectory Temp("qrcode-cli-read");
  const std::string Text = "品番 QR-42 https://example.com/";
  for (const char* Geometry : {"modules", "rectangles"})
    for (const char* Background : {"white", "none"})
      for (double Scale : {1.0, 2.5, 1000.0}) {
        const std::string Style = std::string(Geometry) + ", " + Background + ", scale " + FormatShortest(Scale);
        SCOPED_TRACE(Style);
        const std::vector<std::string> Options = {"--geometry", Geometry, "--background", Background,
                                                  "-v",         "4",      "-l",           "Q"};
        std::vector<std::string> Dxf = {"-f", "dxf", Text},
                                 Lsp = {"-f", "lsp", "--name", "QR 'tag'", "--scale", FormatShortest(Scale), Text};
        Dxf.insert(Dxf.begin(), Options.begin(), Options.end());
        Lsp.insert(Lsp.begin(), Options.begin(), Options.end());
        const std::string DxfFile = Written(Temp.Path() / "block.dxf", Scaled(RunTool(Dxf).Out, Scale));
        const std::string LspFile = Written(Temp.Path() / "block.lsp", RunTool(Lsp).Out);

        const TRun FromDxf = RunTool({"--read", DxfFile});
        EXPECT_EQ(FromDxf.Status, 0) << FromDxf.Err;
        EXPECT_EQ(FromDxf.Out, "*Model_Space\tversion 4-Q\t" + FormatShortest(41 * Scale) + " units\t" + Text + "\n");
        const TRun FromScript = RunTool({"--read", LspFile, "-f", "info"});
        EXPECT_EQ(FromScript.Status, 0) << FromScript.Err;
        EXPECT_EQ(FromScript.Out,
                  "{\"name\":\"QR 'tag'\",\"version\":4,\"level\":\"Q\",\"size\":" + FormatShortest(41 * Scale) +
                      ",\"text\":\"" + Text + "\",\"bytes\":\"" + Hex(Text) + "\"}\n");
      }
}

TEST(CliRead, FilesWithoutAReadableSymbol) {
  const TTempDirectory Temp("qrcode-cli-read-bad");
  const std::string Good = RunTool({"-f", "dxf", "HELLO"}).Out;
  // Squares of a symbol taken away until its level cannot correct it.
  std::string Damaged = Good;
  for (int I = 0; I < 40; ++I) {
    const std::size_t At = Damaged.rfind("SOLID\r\n");
    const std::size_t End = Damaged.find("  0\r\n", At);
    Damaged.erase(Damaged.rfind("  0\r\n", At), End - Damaged.rfind("  0\r\n", At));
  }
  struct TCase {
    const char* Why;
    std::string Bytes;
    const char* Message;
  };
  const TCase Cases[] = {
      {"no squares", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
       "no QR symbol in the file"},
      {"a damaged symbol", Damaged, "block *Model_Space:"},
      {"not a drawing", "just some text\r\n", "neither a DXF file nor a block script"},
      {"a truncated file", Good.substr(0, Good.size() / 3), "block *Model_Space:"},
      {"a file without its end", Good.substr(0, Good.rfind("  0\r\nEOF")), "the file ends early"},
      {"a DWG", std::string("AC1032\0\0\0\x1f\x8b binary\n", 18), "a DWG drawing: save it as a DXF"},
      {"a raster image of a code",
       "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nIMAGE\r\n  8\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
       "raster images (1) are not read"},
      {"an INSERT at scale 0",
       "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nINSERT\r\n  2\r\nQR\r\n 10\r\n0\r\n 20\r\n0\r\n 41\r\n0\r\n"
       "  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
       "line 14: an INSERT scale of 0"},
      {"an INSERT at scale 1e308",
       "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nINSERT\r\n  2\r\nQR\r\n 10\r\n0\r\n 20\r\n0\r\n 42\r\n1e308\r\n"
       "  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
       "line 14: an INSERT scale of 1e+308"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TRun R = RunTool({"--read", Written(Temp.Path() / "bad.dxf", C.Bytes)});
    EXPECT_EQ(R.Status, 2);
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
  }
  const TRun Missing = RunTool({"--read", (Temp.Path() / "missing.dxf").string()});
  EXPECT_EQ(Missing.Status, 2);
  EXPECT_NE(Missing.Err.find("cannot read"), std::string::npos) << Missing.Err;
  EXPECT_EQ(RunTool({"--read", "x.dxf", "TEXT"}).Status, 2) << "no text with --read";
}

// What --read shows is the text as typed, whatever the encoding wrote:
// Shift JIS (encoding 6), UTF-8 after a byte-order mark (5), UTF-8 after
// its ECI (7, and 6 for what Shift JIS cannot hold), ISO-8859-1 (3); and
// one line per symbol whatever the text holds.
TEST(CliRead, TextsComeBackAsTyped) {
  const TTempDirectory Temp("qrcode-cli-read-text");
  struct TCase {
    const char* Why;
    std::string Encoding;
    std::string Text;
    std::string Shown;
  };
  const TCase Cases[] = {
      {"kanji and Shift JIS bytes", "6", "会議室A-301", "会議室A-301"},
      {"the mark dropped", "5", "日本", "日本"},
      {"UTF-8 with ECI", "7", "価格 ¥1,200", "価格 ¥1,200"},
      {"encoding 6 without Shift JIS", "6", "会議室A 🏢 予約", "会議室A 🏢 予約"},
      {"ISO-8859-1", "3", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"control characters escaped", "0", "\x1B[31mred\a\r\nline\tend\\", "\\e[31mred\\a\\r\\nline\\tend\\\\"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const std::string File =
        Written(Temp.Path() / "code.dxf", RunTool({"-f", "dxf", "--encoding", C.Encoding, "--", C.Text}).Out);
    const TRun Read = RunTool({"--read", File});
    ASSERT_EQ(Read.Status, 0) << Read.Err;
    const std::vector<std::string> Got = Lines(Read.Out);
    ASSERT_EQ(Got.size(), 1u) << "one line: " << Read.Out;
    EXPECT_TRUE(Got[0].ends_with("\t" + C.Shown)) << Got[0];
  }
  // -f info: the text, and the bytes the symbol holds.
  const std::string File = Written(Temp.Path() / "code.dxf", RunTool({"-f", "dxf", "--encoding", "6", "日本"}).Out);
  const TRun Info = RunTool({"--read", File, "-f", "info"});
  EXPECT_NE(Info.Out.find("\"text\":\"日本\",\"bytes\":\"93fa967b\""), std::string::npos) << Info.Out;
}

// A name in a drawing's own code page reads as its characters: Shift JIS
// under $DWGCODEPAGE ANSI_932, a 0x5C trail byte (表) included.
TEST(CliRead, DxfNamesInTheDrawingsCodePage) {
  const TTempDirectory Temp("qrcode-cli-read-codepage");
  const std::string Block = RunTool({"-f", "dxf", "HELLO"}).Out;
  // The single-block file's SOLIDs, put into a named block.
  const std::size_t From = Block.find("SOLID") - 5, To = Block.rfind("  0\r\nENDSEC");
  const std::string Solids = Block.substr(From, To - From);
  const auto Drawing = [&](const std::string& CodePage, const std::string& Name) {
    return "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$DWGCODEPAGE\r\n  3\r\n" + CodePage +
           "\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  8\r\n0\r\n  2\r\n" + Name +
           "\r\n 70\r\n0\r\n" + Solids + "  0\r\nENDBLK\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  };
  struct TCase {
    const char* Why;
    std::string CodePage, Name, Shown;
  };
  const TCase Cases[] = {
      {"Shift JIS with a 0x5C trail byte", "ANSI_932", "\x95\x5C\x8E\xA6\x94\xC2", "表示板"},
      {"UTF-8 where the code page is not 932", "ANSI_1252", "会議室", "会議室"},
      {"the escapes of our own files", "ANSI_1252", "\\U+90E8\\U+5C4B", "部屋"},
      {"Latin-1 bytes", "ANSI_1252", "Caf\xE9", "Caf\xC3\xA9"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TRun Read =
        RunTool({"--read", Written(Temp.Path() / "named.dxf", Drawing(C.CodePage, C.Name)), "-f", "info"});
    ASSERT_EQ(Read.Status, 0) << Read.Err;
    EXPECT_TRUE(Read.Out.starts_with("{\"name\":\"" + C.Shown + "\",")) << Read.Out;
  }
}

// What cannot be read says the system's reason; a size that is no finite
// number is refused, never printed as "inf".
TEST(CliRead, ReasonsAndSizesOutOfRange) {
  const TTempDirectory Temp("qrcode-cli-read-reasons");
  const TRun Directory = RunTool({"--read", Temp.Path().string()});
  EXPECT_EQ(Directory.Status, 2);
  EXPECT_NE(Directory.Err.find(std::strerror(EISDIR)), std::string::npos) << Directory.Err;
  const TRun Missing = RunTool({"--read", (Temp.Path() / "missing.dxf").string()});
  EXPECT_EQ(Missing.Status, 2);
  EXPECT_NE(Missing.Err.find(std::strerror(ENOENT)), std::string::npos) << Missing.Err;

  // Modules of 7e306 units: every corner is finite (25 modules at most from
  // the origin), the size with the quiet zone (29 modules) is not.
  const std::string Huge =
      Written(Temp.Path() / "huge.dxf", Scaled(RunTool({"-f", "dxf", "--background", "none", "HELLO"}).Out, 7e306));
  const TRun Read = RunTool({"--read", Huge, "-f", "info"});
  EXPECT_EQ(Read.Status, 2);
  EXPECT_EQ(Read.Out.find("inf"), std::string::npos) << Read.Out;
  EXPECT_NE(Read.Err.find("too large to state"), std::string::npos) << Read.Err;
}

// The drawing open in a CAD application: Windows reaches it (tested there
// against the stand-in); here it is said that none can be, and the
// option's misuse is a usage error either way.
TEST(CliRead, ReadCadWhereNoApplicationCanBeReached) {
  struct TCase {
    std::vector<std::string> Arguments;
    const char* Error;
  };
  const TCase Cases[] = {
#ifndef _WIN32
      {{"--read-cad", "BricsCAD"}, "no CAD application can be reached on this system"},
#endif
      {{"--read-cad", "BricsCAD", "TEXT"}, "--read-cad takes no TEXT"},
      {{"--read-cad", ""}, "empty CAD application name"},
  };
  for (const TCase& C : Cases) {
    const TRun Run = RunTool(C.Arguments);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Out.empty());
    EXPECT_NE(Run.Err.find(C.Error), std::string::npos) << Run.Err;
  }
}

TEST(CliRead, EuropeanTextReadsBackAsWritten) {
  // The encoder writes these as ISO-8859-1 bytes without a designator,
  // the standard's default for byte mode; each byte string is valid Shift
  // JIS too.
  const TTempDirectory Temp("qrcode-cli-read-latin1");
  for (const std::string Text : {"Crème brûlée", "Ångström Öl", "£100 ±5°"}) {
    SCOPED_TRACE(Text);
    const std::string File = Written(Temp.Path() / "latin1.dxf", RunTool({"-f", "dxf", "--", Text}).Out);
    const TRun Read = RunTool({"--read", File, "-f", "info"});
    EXPECT_EQ(Read.Status, 0) << Read.Err;
    EXPECT_NE(Read.Out.find("\"text\":\"" + Text + "\""), std::string::npos) << Read.Out;
  }
}
