// qrcode-cli --read: the block files the project writes, read back to their
// text in both geometries, with and without background, at any scale; and
// files that hold no readable symbol.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/CliRunTool.h"
#include "dxf/NumberText.h"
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

}  // namespace

TEST(CliRead, EveryBlockFileReadsBackToItsText) {
  const TTempDirectory Temp("qrcode-cli-read");
  const std::string Text = "品番 QR-42 https://example.com/";
  for (const char* Geometry : {"modules", "rectangles"})
    for (const char* Background : {"white", "none"})
      for (double Scale : {1.0, 2.5, 1000.0}) {
        const std::string Style = std::string(Geometry) + ", " + Background + ", scale " + FormatShortest(Scale);
        SCOPED_TRACE(Style);
        const std::vector<std::string> Options = {"--geometry", Geometry, "--background", Background, "-v", "4", "-l", "Q"};
        std::vector<std::string> Dxf = {"-f", "dxf", Text}, Lsp = {"-f", "lsp", "--name", "QR 'tag'", "--scale",
                                                                   FormatShortest(Scale), Text};
        Dxf.insert(Dxf.begin(), Options.begin(), Options.end());
        Lsp.insert(Lsp.begin(), Options.begin(), Options.end());
        const std::string DxfFile = Written(Temp.Path() / "block.dxf", Scaled(RunTool(Dxf).Out, Scale));
        const std::string LspFile = Written(Temp.Path() / "block.lsp", RunTool(Lsp).Out);

        const TRun FromDxf = RunTool({"--read", DxfFile});
        EXPECT_EQ(FromDxf.Status, 0) << FromDxf.Err;
        EXPECT_EQ(FromDxf.Out, "*Model_Space\tversion 4-Q\t" + FormatShortest(41 * Scale) + " units\t" + Text + "\n");
        const TRun FromScript = RunTool({"--read", LspFile, "-f", "info"});
        EXPECT_EQ(FromScript.Status, 0) << FromScript.Err;
        EXPECT_EQ(FromScript.Out, "{\"name\":\"QR 'tag'\",\"version\":4,\"level\":\"Q\",\"size\":" +
                                      FormatShortest(41 * Scale) + ",\"text\":\"" + Text + "\"}\n");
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
      {"no squares", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n", "no QR symbol in the file"},
      {"a damaged symbol", Damaged, "block *Model_Space:"},
      {"not a drawing", "just some text\r\n", "neither a DXF file nor a block script"},
      {"a truncated file", Good.substr(0, Good.size() / 3), "block *Model_Space:"},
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
