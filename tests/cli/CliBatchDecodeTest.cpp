// A batch DXF as independent tools read it: ezdxf reads the blocks, their
// names and the layout; zbar decodes each block, painted from its SOLIDs,
// back to the text of its line.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cli/CliRunTool.h"
#include "drawing/BatchDrawing.h"
#include "drawing/BlockName.h"
#include "support/CommandRun.h"
#include "support/FileText.h"
#include "support/JapaneseTexts.h"
#include "support/TempDirectory.h"
#include "support/ZbarDecode.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

// A JSON string as the reader prints it (json.dumps), back to UTF-8: only
// the escapes json.dumps writes for these names (\uXXXX of the BMP, \").
std::string FromJson(const std::string& Quoted) {
  std::string Out;
  for (std::size_t I = 1; I + 1 < Quoted.size(); ++I) {
    if (Quoted[I] != '\\') {
      Out += Quoted[I];
    } else if (Quoted[I + 1] == 'u') {
      const auto Code = static_cast<unsigned>(std::stoul(Quoted.substr(I + 2, 4), nullptr, 16));
      if (Code < 0x80) {
        Out += static_cast<char>(Code);
      } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
      } else {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
      }
      I += 5;
    } else {
      Out += Quoted[++I];
    }
  }
  return Out;
}

struct TBlockRead {
  std::string Name;
  std::vector<std::string> Rows;
};
struct TPlaced {
  std::string Name;
  double X, Y, Scale;
};

struct TDrawingRead {
  std::string Strict;  // "ok", or the strict reader's error
  std::string Audit;
  std::vector<TBlockRead> Blocks;
  std::vector<TPlaced> Inserts, Texts;
};

TDrawingRead ReadDrawing(const std::filesystem::path& Path) {
  std::istringstream Lines(RunCommand(std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_READ_BATCH_DXF_SCRIPT + " '" +
                                      Path.string() + "' 2>&1")
                               .Output);
  TDrawingRead Read;
  for (std::string Line; std::getline(Lines, Line);) {
    std::istringstream Fields(Line);
    std::string Kind, Name;
    Fields >> Kind;
    if (Kind == "STRICT") {
      Fields >> Read.Strict;
    } else if (Kind == "AUDIT") {
      Fields >> Read.Audit;
    } else if (Kind == "BLOCK") {
      Fields >> std::ws;
      std::getline(Fields, Name);
      Read.Blocks.push_back({FromJson(Name.substr(0, Name.rfind(' '))), {}});
    } else if (Kind == "INSERT" || Kind == "TEXT") {
      const std::size_t Close = Line.find("\" ", Kind.size() + 2);
      std::istringstream Numbers(Line.substr(Close + 2));
      TPlaced Placed{FromJson(Line.substr(Kind.size() + 1, Close + 1 - Kind.size() - 1)), 0, 0, 0};
      Numbers >> Placed.X >> Placed.Y >> Placed.Scale;
      (Kind == "INSERT" ? Read.Inserts : Read.Texts).push_back(Placed);
    } else if (!Read.Blocks.empty() && !Line.empty() && Line.find_first_not_of("01") == std::string::npos) {
      Read.Blocks.back().Rows.push_back(Line);
    } else {
      ADD_FAILURE() << "reader said: " << Line;
    }
  }
  return Read;
}

}  // namespace

TEST(CliBatchDecode, MixedBatchReadByEzdxfAndZbar) {
  struct TCode {
    const char* Name;
    const char* Text;
  };
  const TCode Codes[] = {
      {"QR_A", "Hello"},
      {"部屋 101", "会議室 101 (東棟)"},
      {"Pump-7", "0123456789012345678901234567890123456789"},
      {"LABEL", "HTTP://EXAMPLE.COM/PARTS/PUMP-7"},
      {"two lines", "first line\r\nsecond line"},
      {"QR_長い名前",
       "https://example.com/設備/配管/バルブ?id=12345&floor=3 — a text long enough for a larger version "
       "than its neighbours, so that the layout's cells follow the largest symbol"},
  };
  std::string Csv = "name,text\n";
  for (const TCode& Code : Codes) Csv += std::string(Code.Name) + ",\"" + Code.Text + "\"\n";

  const struct {
    const char* Why;
    std::vector<std::string> Options;
  } Runs[] = {
      {"the defaults", {}},
      {"Japanese smallest, rectangles, no background, scale 2.5",
       {"--encoding", "6", "--geometry", "rectangles", "--background", "none", "--scale", "2.5"}},
  };
  for (const auto& Run : Runs) {
    SCOPED_TRACE(Run.Why);
    const TTempDirectory Temp("qrcode-batch-decode");
    const std::filesystem::path Input = Temp.Path() / "codes.csv";
    std::ofstream(Input, std::ios::binary) << "\xEF\xBB\xBF" << Csv;
    const std::filesystem::path Output = Temp.Path() / "codes.dxf";
    std::vector<std::string> Arguments = {"--batch", Input.string(), "-f",           "dxf", "--layout",
                                          "4",       "-o",           Output.string()};
    Arguments.insert(Arguments.end(), Run.Options.begin(), Run.Options.end());
    const TRun Written = RunTool(Arguments);
    ASSERT_EQ(Written.Status, 0) << Written.Err;

    const TDrawingRead Read = ReadDrawing(Output);
    EXPECT_EQ(Read.Strict, "ok") << "ezdxf's strict reader refuses the file";
    EXPECT_EQ(Read.Audit, "0");
    ASSERT_EQ(Read.Blocks.size(), std::size(Codes));
    ASSERT_EQ(Read.Inserts.size(), std::size(Codes));
    ASSERT_EQ(Read.Texts.size(), std::size(Codes));
    // Without the background the painted extent ends with the last dark
    // column, four modules short of the symbol's side.
    const std::size_t Margin = Run.Options.empty() ? 0 : 4;
    std::size_t Largest = 0;
    for (const TBlockRead& Block : Read.Blocks) Largest = std::max(Largest, Block.Rows.size() + Margin);
    const double Scale = Run.Options.empty() ? 1.0 : 2.5;
    for (std::size_t I = 0; I < std::size(Codes); ++I) {
      SCOPED_TRACE(Codes[I].Name);
      const TBlockRead& Block = Read.Blocks[I];
      EXPECT_EQ(Block.Name, Codes[I].Name);
      const auto Size = static_cast<int>(Block.Rows.size());
      const std::optional<std::string> Decoded = DecodeGrid(Size, [&](int R, int C) {
        return Block.Rows[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] == '1';
      });
      // Encoding 6 writes what code page 932 holds as Shift JIS bytes, which
      // zbar hands back as they are; a text it does not hold goes as UTF-8
      // with its ECI.
      const TShiftJISResult ShiftJIS = UTF16ToShiftJIS(*UTF8ToUTF16(Codes[I].Text));
      const std::string Expected = Run.Options.empty() || !ShiftJIS.Complete ? Codes[I].Text : ShiftJIS.Bytes;
      EXPECT_EQ(Decoded.value_or("<not decoded>"), Expected);
      // Rows of four cells as wide as the largest symbol, the name beneath.
      const double Cell = static_cast<double>(Largest) * Scale;
      EXPECT_EQ(Read.Inserts[I].Name, Codes[I].Name);
      EXPECT_DOUBLE_EQ(Read.Inserts[I].X, static_cast<double>(I % 4) * Cell);
      EXPECT_DOUBLE_EQ(Read.Inserts[I].Y, -static_cast<double>(I / 4) * Cell * 1.2);
      EXPECT_DOUBLE_EQ(Read.Inserts[I].Scale, Scale);
      EXPECT_EQ(Read.Texts[I].Name, Codes[I].Name);
      EXPECT_DOUBLE_EQ(Read.Texts[I].X, Read.Inserts[I].X);
      EXPECT_LT(Read.Texts[I].Y, Read.Inserts[I].Y - Size * Scale) << "beneath its symbol";
      EXPECT_GT(Read.Texts[I].Y, Read.Inserts[I].Y - Cell * 1.2) << "within its cell";
    }
  }
}

// A drawing another program made from one of our block files (ezdxf, an
// independent DXF library, saving R2000 and R2018): the symbol turned 90
// degrees, mirrored and as it is, side by side in model space, and in a
// block inserted turned and scaled. --read finds each, which way it is
// drawn, and the block's placement.
TEST(CliBatchDecode, DrawingsResavedByAnotherProgramReadBack) {
  const TTempDirectory Temp("qrcode-read-resaved");
  const std::filesystem::path Source = Temp.Path() / "one.dxf";
  ASSERT_EQ(RunTool({"-f", "dxf", "-o", Source.string(), "EZDXF 2018"}).Status, 0);
  const std::string Bytes = "\"bytes\":\"455a4458462032303138\"";
  const std::vector<std::string> Expected = {
      "{\"name\":\"QR_B\",\"version\":1,\"level\":\"M\",\"size\":29,\"text\":\"EZDXF 2018\"," + Bytes +
          ",\"placements\":[{\"x\":0,\"y\":-200,\"xscale\":2,\"yscale\":2,\"rotation\":180}]}",
      // Model space's codes with the lower-left corner of their dark modules:
      // the block's span 4..25, -25..-4 turned about the origin, mirrored and
      // moved by 100, moved by 200.
      "{\"name\":\"*Model_Space\",\"version\":1,\"level\":\"M\",\"size\":29,\"text\":\"EZDXF 2018\"," + Bytes +
          ",\"rotation\":90,\"x\":4,\"y\":4}",
      "{\"name\":\"*Model_Space\",\"version\":1,\"level\":\"M\",\"size\":29,\"text\":\"EZDXF 2018\"," + Bytes +
          ",\"mirrored\":true,\"x\":75,\"y\":-25}",
      "{\"name\":\"*Model_Space\",\"version\":1,\"level\":\"M\",\"size\":29,\"text\":\"EZDXF 2018\"," + Bytes +
          ",\"x\":204,\"y\":-25}"};
  for (const char* Version : {"AC1015", "AC1032"}) {
    SCOPED_TRACE(Version);
    const std::filesystem::path Target = Temp.Path() / (std::string(Version) + ".dxf");
    const TCommandRun Made = RunCommand(std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_TRANSFORM_DXF_SCRIPT + " '" +
                                        Source.string() + "' '" + Target.string() + "' " + Version + " 2>&1");
    ASSERT_EQ(Made.Status, 0) << Made.Output;
    const TRun Read = RunTool({"--read", Target.string(), "-f", "info"});
    EXPECT_EQ(Read.Status, 0) << Read.Err;
    EXPECT_EQ(Lines(Read.Out), Expected);
  }
}

// A batch file that can be read only once (a named pipe, /dev/stdin, a
// shell's <(...)) is read once and held, as standard input is.
TEST(CliBatchDecode, FilesReadOnceArePipesToo) {
  const TTempDirectory Temp("qrcode-batch-pipe");
  const std::string Cli = QRCODE_CLI_PATH, Fifo = (Temp.Path() / "codes.fifo").string();
  const std::string Expected = RunCommand("printf 'A\\tone\\nB\\ttwo\\n' | " + Cli + " --batch - -f info").Output;
  ASSERT_NE(Expected.find("\"name\":\"B\""), std::string::npos) << Expected;
  const TCommandRun FromFifo = RunCommand("mkfifo '" + Fifo + "' && (printf 'A\\tone\\nB\\ttwo\\n' > '" + Fifo +
                                          "' &) && timeout 60 " + Cli + " --batch '" + Fifo + "' -f info 2>&1");
  EXPECT_EQ(FromFifo.Status, 0) << FromFifo.Output;
  EXPECT_EQ(FromFifo.Output, Expected);
  const TCommandRun FromStdin =
      RunCommand("printf 'A\\tone\\nB\\ttwo\\n' | " + Cli + " --batch /dev/stdin -f info 2>&1");
  EXPECT_EQ(FromStdin.Status, 0) << FromStdin.Output;
  EXPECT_EQ(FromStdin.Output, Expected);
}

// A spreadsheet's CSV saved in Windows-1252, from a pipe as from a file:
// read in its own letters and said once.
TEST(CliBatchDecode, WesternCsvReadInItsLetters) {
  const TTempDirectory Temp("qrcode-batch-1252");
  const std::string Cli = QRCODE_CLI_PATH, Csv = (Temp.Path() / "west.csv").string();
  // printf's octal escapes: ÄÖÜ are 304 326 334, ’ is 222.
  const std::string Bytes = "name,text\\r\\nR1,\\304\\326\\334 GmbH\\r\\nR2,Don\\222t panic\\r\\n";
  ASSERT_EQ(RunCommand("printf '" + Bytes + "' > '" + Csv + "'").Status, 0);
  for (const std::string& Run :
       {Cli + " --batch '" + Csv + "' -f info 2>&1", "printf '" + Bytes + "' | " + Cli + " --batch - -f info 2>&1"}) {
    SCOPED_TRACE(Run);
    const TCommandRun Read = RunCommand(Run);
    EXPECT_EQ(Read.Status, 0) << Read.Output;
    EXPECT_NE(Read.Output.find("read as Windows-1252"), std::string::npos) << Read.Output;
    EXPECT_NE(Read.Output.find("\"filtered\":\"ÄÖÜ GmbH\""), std::string::npos) << Read.Output;
    EXPECT_NE(Read.Output.find("\"filtered\":\"Don’t panic\""), std::string::npos) << Read.Output;
  }
}

// With --layout, every name stays inside its cell: at one text height a
// character at most (no glyph of a CAD font is wider than its height, a
// full-width kanji included), its text is no wider than the cell. Names
// from the Japanese corpus that a block name may carry.
TEST(CliBatchDecode, LayoutLabelsStayInTheirCells) {
  const TTempDirectory Temp("qrcode-batch-labels");
  std::string Codes;
  std::size_t Count = 0;
  for (const std::u16string& Text : JapaneseTexts()) {
    if (ForbiddenNameCharacter(Text) || !BatchDxfName(Text)) continue;
    Codes += UTF16ToUTF8(Text) + "\t" + UTF16ToUTF8(Text) + "\n";
    ++Count;
  }
  ASSERT_GE(Count, 40u);
  const std::filesystem::path Output = Temp.Path() / "labels.dxf";
  ASSERT_EQ(RunTool({"--batch", "-", "-f", "dxf", "--layout", "5", "-o", Output.string()}, Codes).Status, 0);
  const TDrawingRead Read = ReadDrawing(Output);
  ASSERT_EQ(Read.Texts.size(), Count);
  const double Cell = Read.Inserts[1].X - Read.Inserts[0].X;
  for (const TPlaced& Label : Read.Texts) {
    const std::u16string Name = *UTF8ToUTF16(Label.Name);
    std::size_t Characters = 0;
    for (char16_t C : Name) Characters += (C >= 0xDC00 && C <= 0xDFFF) ? 0 : 1;
    EXPECT_LE(static_cast<double>(Characters) * Label.Scale, Cell * (1 + 1e-12)) << Label.Name;
    EXPECT_LE(Label.Scale, Cell / 10 * (1 + 1e-12)) << "never larger than before";
  }
}

// One hatch per symbol: ezdxf audits the file clean and fills its loops to
// the symbol's module grid; --read reads it back; and hatches as another
// program draws them (polyline paths, edge paths of lines, in model space
// and in a block, DXF 2000 and 2018) read back too.
TEST(CliBatchDecode, HatchesAuditFillAndReadBack) {
  const TTempDirectory Temp("qrcode-hatch");
  const std::string Python = std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_HATCH_DXF_SCRIPT;
  struct TCase {
    const char* Version;
    const char* Level;
    const char* Background;
  };
  for (const TCase& C :
       {TCase{"1", "L", "white"}, TCase{"4", "M", "none"}, TCase{"10", "Q", "white"}, TCase{"40", "H", "white"}}) {
    SCOPED_TRACE(C.Version);
    const std::string Text = std::string("ハッチ ") + C.Version;
    const std::string Dxf = (Temp.Path() / "hatch.dxf").string(), Grid = (Temp.Path() / "grid.txt").string();
    const TRun Made = RunTool({"-f", "dxf", "--geometry", "hatch", "--background", C.Background, "-v", C.Version, "-l",
                               C.Level, "-o", Dxf, Text});
    ASSERT_EQ(Made.Status, 0) << Made.Err;
    const TRun Modules = RunTool({"-f", "grid", "-v", C.Version, "-l", C.Level, "-o", Grid, Text});
    ASSERT_EQ(Modules.Status, 0);
    const std::string Side = std::to_string(FileText(Grid).find('\n'));
    const TCommandRun Audit = RunCommand(Python + " audit '" + Dxf + "' " + Side + " 2>&1");
    ASSERT_EQ(Audit.Status, 0) << Audit.Output;
    EXPECT_EQ(Audit.Output, "errors 0\n" + FileText(Grid));
    const TRun Read = RunTool({"--read", Dxf});
    EXPECT_EQ(Read.Status, 0) << Read.Err;
    EXPECT_NE(Read.Out.find(std::string("version ") + C.Version + "-" + C.Level + "\t"), std::string::npos) << Read.Out;
    EXPECT_NE(Read.Out.find("\t" + Text + "\n"), std::string::npos) << Read.Out;
    for (const char* Release : {"AC1015", "AC1032"}) {
      const std::string Other = (Temp.Path() / (std::string(Release) + ".dxf")).string();
      const TCommandRun Drawn = RunCommand(Python + " make '" + Grid + "' '" + Other + "' " + Release + " 2>&1");
      ASSERT_EQ(Drawn.Status, 0) << Drawn.Output;
      const std::vector<std::string> Lines_ = Lines(RunTool({"--read", Other}).Out);
      ASSERT_EQ(Lines_.size(), 3u) << Release;  // the block, its placement, model space
      for (const std::size_t I : {std::size_t{0}, std::size_t{2}})
        EXPECT_NE(Lines_[I].find("\t" + Text), std::string::npos) << Lines_[I];
    }
  }
}
