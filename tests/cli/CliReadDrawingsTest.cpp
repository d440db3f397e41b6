// qrcode-cli --read on drawings that hold a code the way other programs
// and real drawings do (made with ezdxf): other rounding, enlarged modules,
// and everything else a drawing holds, which is left out without a word.

#include <gtest/gtest.h>

#include <fstream>

#include "cli/CliRunTool.h"
#include "support/CommandRun.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

TEST(CliReadDrawings, CodesAmongOtherShapesAndOtherRounding) {
  const TTempDirectory Temp("qrcode-read-drawings");
  const std::string Text = "ROOM 301 / 3F";
  const TRun Grid = RunTool({"-f", "grid", "-v", "3", "-l", "M", Text});
  ASSERT_EQ(Grid.Status, 0) << Grid.Err;
  std::ofstream(Temp.Path() / "grid.txt", std::ios::binary) << Grid.Out;
  const TCommandRun Made = RunCommand(std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_REAL_DRAWINGS_SCRIPT + " '" +
                                      (Temp.Path() / "grid.txt").string() + "' '" + Temp.Path().string() + "' 2>&1");
  ASSERT_EQ(Made.Status, 0) << Made.Output;
  // The real program, as a user starts it; standard error apart.
  // Version 3 is 29 modules, 37 with the quiet zone; sizes to six
  // significant digits, without the drawing's rounding.
  const std::pair<const char*, const char*> Drawings[] = {
      {"columns.dxf", "37"},   {"framed.dxf", "37"},     {"thirds.dxf", "12.3333"}, {"points.dxf", "13.0528"},
      {"enlarged.dxf", "37"},  {"floorplan.dxf", "370"}, {"background.dxf", "37"},  {"squares.dxf", "37"},
      {"rows.dxf", "37"},      {"r12.dxf", "37"},        {"traces.dxf", "37"},      {"squares3.dxf", ""},
      {"squaresfar.dxf", ""},  {"truecolour.dxf", "37"}, {"ringfinders.dxf", "37"}, {"inserts.dxf", "37"},
      {"triangles.dxf", "37"}, {"dots.dxf", "37"},       {"hatchdots.dxf", "37"}};
  for (const auto& [Name, Size] : Drawings) {
    SCOPED_TRACE(Name);
    const std::string Errors = (Temp.Path() / "errors.txt").string();
    const TCommandRun Read = RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / Name).string() +
                                        "' -f info 2>'" + Errors + "'");
    EXPECT_EQ(Read.Status, 0);
    EXPECT_EQ(FileText(Errors), "");
    EXPECT_EQ(Lines(Read.Output).size(), 1u) << Read.Output;
    // Sizes to six digits, except where the drawing's rounding shows in them.
    const std::string Sized = *Size ? "\"size\":" + std::string(Size) + "," : "";
    EXPECT_NE(Read.Output.find(Sized + "\"text\":\"" + Text + "\""), std::string::npos) << Read.Output;
  }

  // SOLIDs whose corners go round the square print as bow ties: read, and said.
  const TCommandRun RingOrder = RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" +
                                           (Temp.Path() / "ringorder.dxf").string() + "' -f info 2>&1");
  EXPECT_EQ(RingOrder.Status, 2);
  EXPECT_NE(RingOrder.Output.find("\"text\":\"" + Text + "\""), std::string::npos) << RingOrder.Output;
  EXPECT_NE(RingOrder.Output.find("\"bowtie\":true"), std::string::npos) << RingOrder.Output;
  EXPECT_NE(RingOrder.Output.find("block *Model_Space: SOLIDs with their corners in ring order"), std::string::npos)
      << RingOrder.Output;

  // A code turned by any angle and exploded: its slanted squares read turned
  // back, where ezdxf put them (the dark modules' lower left (4,-33) of the
  // block turned about its insertion point); beside the block it came from.
  const std::pair<const char*, const char*> Turned[] = {
      {"turned-1.dxf", "\"rotation\":1,\"x\":504.575"},        {"turned-30.dxf", "\"rotation\":30,\"x\":519.964"},
      {"turned-210.dxf", "\"rotation\":210,\"x\":469.421"},    {"turned-hatch.dxf", "\"rotation\":30,\"x\":519.964"},
      {"turned-squares.dxf", "\"rotation\":30,\"x\":519.964"}, {"turned-rows.dxf", "\"rotation\":30,\"x\":519.964"}};
  for (const auto& [Name, Where] : Turned) {
    SCOPED_TRACE(Name);
    const TCommandRun Read =
        RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / Name).string() + "' -f info 2>&1");
    EXPECT_EQ(Read.Status, 0) << Read.Output;
    EXPECT_NE(Read.Output.find("\"name\":\"*Model_Space\""), std::string::npos) << Read.Output;
    EXPECT_NE(Read.Output.find(Where), std::string::npos) << Read.Output;
  }
  const TCommandRun Kept =
      RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / "turned-kept.dxf").string() + "'");
  EXPECT_EQ(Kept.Status, 0);
  EXPECT_NE(Kept.Output.find("*Model_Space\tversion 3-M, turned 30°\t37 units\t" + Text), std::string::npos)
      << Kept.Output;

  // Codes closer than their quiet zones, told apart by their finder patterns.
  const TCommandRun Touching =
      RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / "touching.dxf").string() + "'");
  EXPECT_EQ(Touching.Status, 0);
  const std::string Line = "*Model_Space\tversion 3-M\t37 units\t" + Text;
  EXPECT_EQ(Lines(Touching.Output), (std::vector<std::string>{Line, Line, Line}));
  // Each where it stands: the grid's dark modules start 4 modules in (the
  // quiet zone) and end 33 down; the codes 0, 29 and 60 modules along.
  const TCommandRun Where =
      RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / "touching.dxf").string() + "' -f info");
  const std::vector<std::string> Info = Lines(Where.Output);
  ASSERT_EQ(Info.size(), 3u) << Where.Output;
  for (std::size_t I = 0; I < Info.size(); ++I) {
    const std::string X = std::to_string(4 + std::vector<int>{0, 29, 60}[I]);
    EXPECT_NE(Info[I].find(",\"x\":" + X + ",\"y\":-33}"), std::string::npos) << Info[I];
  }

  // Placements through blocks inside blocks, and a MINSERT's array.
  const TCommandRun Nested =
      RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / "nested.dxf").string() + "'");
  EXPECT_EQ(Nested.Status, 0);
  EXPECT_EQ(Lines(Nested.Output),
            (std::vector<std::string>{"INNER\tversion 3-M\t37 units\t" + Text, "\tat 1080,1010 scale 1,1 rotation 90°",
                                      "\tat 5000,0 scale 1,1 rotation 0°", "\tat 5200,0 scale 1,1 rotation 0°",
                                      "\tat 5400,0 scale 1,1 rotation 0°", "\tat 5000,100 scale 1,1 rotation 0°",
                                      "\tat 5200,100 scale 1,1 rotation 0°", "\tat 5400,100 scale 1,1 rotation 0°"}));

  // Extrusions of any length, and a tilted one listed where ezdxf's OCS puts
  // its point (-100,-40) and said.
  const TCommandRun Extrusions =
      RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / "extrusions.dxf").string() + "'");
  EXPECT_EQ(Extrusions.Status, 0);
  EXPECT_EQ(Lines(Extrusions.Output),
            (std::vector<std::string>{"INNER\tversion 3-M\t37 units\t" + Text, "\tat 0,0 scale 1,1 rotation 0°",
                                      "\tat 30,40 scale -1,1 rotation 0°",
                                      "\tat -100,-40 scale 1,1 rotation 0°, in a plane tilted from the drawing's"}));

  // Codes in paper-space layouts, each read apart and named by its layout.
  const TCommandRun Layouts =
      RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / "layouts.dxf").string() + "'");
  EXPECT_EQ(Layouts.Status, 0);
  const std::string Code = "\tversion 3-M";
  EXPECT_EQ(
      Lines(Layouts.Output),
      (std::vector<std::string>{
          "QR_TITLE" + Code + "\t37 units\t" + Text, "\tat 100,100 scale 1,1 rotation 0° in layout A1-1",
          "\tat 100,100 scale 1,1 rotation 0° in layout A1-2", "\tat 100,100 scale 1,1 rotation 0° in layout 詳細図",
          "\tat 500,0 scale 1,1 rotation 0°", "*Model_Space" + Code + "\t37 units\t" + Text,
          "*Paper_Space0" + Code + ", layout A1-1\t37 units\t" + Text,
          "*Paper_Space1" + Code + ", layout A1-2\t37 units\t" + Text,
          "*Paper_Space2" + Code + ", layout 詳細図\t37 units\t" + Text}));
}

// Symbols another encoder (segno) wrote with an ECI header for every
// character set it names one for: each text read in its own set.
TEST(CliReadDrawings, EveryCharacterSetAnEciNames) {
  const TTempDirectory Temp("qrcode-read-eci");
  const TCommandRun Made = RunCommand(std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_OTHER_ENCODERS_SCRIPT +
                                      " eci '" + Temp.Path().string() + "' 2>&1");
  ASSERT_EQ(Made.Status, 0) << Made.Output;
  const std::vector<std::string> Drawings = Lines(Made.Output);
  ASSERT_GE(Drawings.size(), 25u) << Made.Output;
  for (const std::string& Line : Drawings) {
    const std::string Name = Line.substr(0, Line.find('\t')), Text = Line.substr(Line.find('\t') + 1);
    SCOPED_TRACE(Name);
    const std::string Errors = (Temp.Path() / "errors.txt").string();
    const TCommandRun Read = RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / Name).string() +
                                        "' -f info 2>'" + Errors + "'");
    EXPECT_EQ(Read.Status, 0) << FileText(Errors);
    EXPECT_NE(Read.Output.find(",\"text\":" + Text + ","), std::string::npos) << Read.Output;
  }
}

// Structured append as another encoder (qrencode) writes it: the parts of
// one message joined into its text wherever they stand, and a message
// that cannot be joined said (exit 2).
TEST(CliReadDrawings, StructuredAppendJoinedOrSaid) {
  const TTempDirectory Temp("qrcode-read-parts");
  const TCommandRun Made = RunCommand(std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_OTHER_ENCODERS_SCRIPT +
                                      " parts '" + Temp.Path().string() + "' 2>&1");
  ASSERT_EQ(Made.Status, 0) << Made.Output;
  const std::string Message = "部屋 301 の点検記録: 2026-12-17 担当 山田 / Room 301 inspected";
  ASSERT_NE(Made.Output.find(Message), std::string::npos) << Made.Output;
  const auto Read = [&](const std::string& Name, const std::string& Options) {
    return RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / Name).string() + "' " + Options +
                      " 2>&1");
  };

  const TCommandRun Whole = Read("parts-whole.dxf", "");
  EXPECT_EQ(Whole.Status, 0) << Whole.Output;
  for (const char* Part : {"QR_2\tversion 2-L, part 2 of 3\t33 units\t", "QR_3\tversion 2-L, part 3 of 3\t33 units\t",
                           "QR_1\tversion 2-L, part 1 of 3\t33 units\t"})
    EXPECT_NE(Whole.Output.find(Part + Message + "\n\tjoined from QR_1, QR_2, QR_3\n"), std::string::npos)
        << Whole.Output;
  const TCommandRun Info = Read("parts-whole.dxf", "-f info");
  EXPECT_EQ(Info.Status, 0);
  EXPECT_NE(Info.Output.find("\"text\":\"" + Message + "\""), std::string::npos) << Info.Output;
  EXPECT_NE(Info.Output.find(",\"part\":1,\"parts\":3,\"joined\":[\"QR_1\",\"QR_2\",\"QR_3\"]"), std::string::npos)
      << Info.Output;

  const TCommandRun Missing = Read("parts-missing.dxf", "");
  EXPECT_EQ(Missing.Status, 2);
  EXPECT_EQ(Missing.Output.find(Message), std::string::npos) << "no part shows the whole message";
  EXPECT_NE(Missing.Output.find("block QR_1: part 1 of 3 of a structured-append message"), std::string::npos)
      << Missing.Output;
  EXPECT_NE(Missing.Output.find("part 2 is not in the drawing"), std::string::npos) << Missing.Output;

  const TCommandRun Parity = Read("parts-parity.dxf", "");
  EXPECT_EQ(Parity.Status, 2);
  EXPECT_NE(Parity.Output.find("parts of 3 with another parity are at block QR_3 (part 3"), std::string::npos)
      << Parity.Output;
}

// Block names as each release writes them: R2000 in the header's code page
// (Japanese, Chinese, Korean, Central European, Western), R2018 in UTF-8
// whatever the code page says.
TEST(CliReadDrawings, NamesAsTheFilesReleaseWritesThem) {
  const TTempDirectory Temp("qrcode-read-names");
  const TCommandRun Made = RunCommand(std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_OTHER_ENCODERS_SCRIPT +
                                      " names '" + Temp.Path().string() + "' 2>&1");
  ASSERT_EQ(Made.Status, 0) << Made.Output;
  const std::vector<std::string> Drawings = Lines(Made.Output);
  ASSERT_EQ(Drawings.size(), 12u) << Made.Output;
  for (const std::string& Line : Drawings) {
    const std::string Name = Line.substr(0, Line.find('\t')), Quoted = Line.substr(Line.find('\t') + 1);
    SCOPED_TRACE(Name);
    const TCommandRun Read =
        RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / Name).string() + "' -f info");
    EXPECT_EQ(Read.Status, 0);
    EXPECT_EQ(Read.Output.rfind("{\"name\":" + Quoted + ",", 0), 0u) << Read.Output;
  }
}

// Micro QR symbols (segno's) are found and said, not read, alone or beside
// a QR Code, which reads as ever.
TEST(CliReadDrawings, MicroQRSymbolsAreSaid) {
  const TTempDirectory Temp("qrcode-read-micro");
  const TCommandRun Made = RunCommand(std::string(QRCODE_SYSTEM_PYTHON) + " " + QRCODE_OTHER_ENCODERS_SCRIPT +
                                      " micro '" + Temp.Path().string() + "' 2>&1");
  ASSERT_EQ(Made.Status, 0) << Made.Output;
  const std::vector<std::string> Drawings = Lines(Made.Output);
  ASSERT_EQ(Drawings.size(), 5u) << Made.Output;
  for (const std::string& Line : Drawings) {
    const std::string Name = Line.substr(0, Line.find('\t')), Version = Line.substr(Line.find('\t') + 1);
    SCOPED_TRACE(Name);
    const std::string Side = std::to_string(9 + 2 * (Version[1] - '0'));
    const TCommandRun Read =
        RunCommand(std::string(QRCODE_CLI_PATH) + " --read '" + (Temp.Path() / Name).string() + "' 2>&1");
    EXPECT_EQ(Read.Status, 2);
    EXPECT_NE(Read.Output.find("a Micro QR symbol (" + Version + ", " + Side + " x " + Side + " modules)"),
              std::string::npos)
        << Read.Output;
    EXPECT_EQ(Read.Output.find("BESIDE") != std::string::npos, Name == "micro-beside.dxf") << Read.Output;
  }
}
