/*
 * Runs the command line through RunTool and checks the exit status, standard output and standard
 * error of runs that write codes as text, SVG, DXF, block scripts or info lines. Failing arguments
 * and input are mostly tried in one table; the other tests follow an option into the output, often
 * by comparing two runs that must give the same bytes or must differ. Warnings come on standard
 * error with status 0, so those tests check the message apart from the output. Tests that write
 * files make their own temporary directory, and no test needs what another left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cad/CadApplications.h"
#include "cli/CliRunTool.h"
#include "platform/AnsiText.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

namespace {

// A symbolic link, where the system and the user's rights allow one.
bool MadeLink(const std::filesystem::path& Target, const std::filesystem::path& Link) {
  // With an error code to fill, create_symlink reports a refusal instead of throwing, so the
  // caller can skip its test.
  std::error_code Error;
  std::filesystem::create_symlink(Target, Link, Error);
  return !Error;
}

}  // namespace

TEST(Cli, ExitStatusesAndMessages) {
  struct TCase {
    const char* Why;
    std::vector<std::string> Arguments;
    // Standard input for the run. It matters where the arguments hold no TEXT, as in the case with
    // no arguments at all, whose bad byte arrives this way.
    std::string Input;
    // 1 where the text does not fit the versions allowed, 2 for wrong arguments, text that is not
    // UTF-8, and files that cannot be read or written.
    int Status;
    const char* Message;
  };
  const TCase Cases[] = {
      {"too long for version 40",
       {"-l", "H", std::string(1300, 'x')},
       "",
       1,
       "Trying to store too many bytes: the text does not fit in any version at level H"},
      {"too long for the forced version",
       {"-v", "1", std::string(30, 'x')},
       "",
       1,
       "Trying to store too many bytes: the text does not fit in version 1 at level M (--grow tries the larger "
       "versions)"},
      {"too long for any version from the forced one",
       {"-v", "30", "--grow", "-l", "H", std::string(1300, 'x')},
       "",
       1,
       "does not fit in versions 30 to 40 at level H"},
      {"a folder as the batch file", {"--batch", ".", "-f", "info"}, "", 2, "cannot read '.': "},
      {"unknown option", {"--colour", "red", "x"}, "", 2, "unknown option '--colour'"},
      {"bad level", {"-l", "X", "x"}, "", 2, "invalid level 'X'"},
      {"a language the program does not speak",
       {"--lang", "de", "x"},
       "",
       2,
       "invalid language 'de': expected ja or en"},
      {"version out of range", {"--version=41", "x"}, "", 2, "invalid version '41'"},
      {"version not a number", {"-v", "4a", "x"}, "", 2, "invalid version '4a'"},
      {"encoding out of range", {"--encoding", "8", "x"}, "", 2, "invalid encoding '8'"},
      {"quiet zone out of range", {"--quiet-zone", "101", "x"}, "", 2, "invalid quiet zone '101'"},
      {"bad format", {"-f", "gif", "x"}, "", 2, "invalid format 'gif'"},
      {"bad background", {"--background", "black", "x"}, "", 2, "invalid background 'black': expected white or none"},
      {"bad geometry",
       {"--geometry=runs", "x"},
       "",
       2,
       "invalid geometry 'runs': expected modules, rectangles or hatch"},
      {"bad plot scale", {"--plot-scale", "0", "x"}, "", 2, "invalid plot scale '0'"},
      {"missing value", {"x", "-o"}, "", 2, "option '-o' needs a value"},
      {"two texts", {"a", "b"}, "", 2, "more than one TEXT"},
      {"standard input not UTF-8", {}, "ab\xFF", 2, "not valid UTF-8"},
      {"argument not UTF-8", {"\xC3("}, "", 2, "not valid UTF-8"},
      {"unwritable output, with the reason",
       {"-o", "/nonexistent-dir/qr.svg", "x"},
       "",
       2,
       "cannot write '/nonexistent-dir/qr.svg': No such file or directory"},
      {"blank block name", {"-f", "lsp", "--name", " \t", "x"}, "", 2, "blank block name"},
      {"block name too long", {"-f", "lsp", "--name", std::string(256, 'n'), "x"}, "", 2, "longer than 255"},
      {"module size out of range", {"-f", "svg", "--module-px", "0", "x"}, "", 2, "invalid module size '0'"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TRun R = RunTool(C.Arguments, C.Input);
    EXPECT_EQ(R.Status, C.Status);
    // Only a part of the message is looked for, so a case may leave out the program's prefix or a
    // reason that differs between systems, as the folder case does after its colon.
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
    // Exactly one newline: a failure is told in a single line, with no usage text after it and no
    // second message.
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 1) << "one line";
    // Nothing may reach standard output on failure, or a caller that pipes it would take a partial
    // result for a code.
    EXPECT_EQ(R.Out, "");
  }
  const TRun Help = RunTool({"--help"});
  EXPECT_EQ(Help.Status, 0);
  EXPECT_NE(Help.Out.find("Usage: qrcode-cli"), std::string::npos);
  // --read-cad's names: every application of the table that can be reached.
  for (const TCadApplication& Each : CadApplications)
    if (!Each.ProgId.empty()) {
      EXPECT_NE(Help.Out.find(Each.Name), std::string::npos) << Each.Name;
    }
}

TEST(Cli, OutputFile) {
  const TTempDirectory Temp("qrcode-cli-output");
  // A Japanese name: the argument is UTF-8 and the file takes exactly that name.
  for (const char* Name : {"out.txt", "出力ファイル.txt"}) {
    SCOPED_TRACE(Name);
    // A path built from char8_t takes its bytes as UTF-8. Built from plain char, it would go
    // through the system's narrow encoding on Windows and the Japanese name would come out wrong.
    const std::u8string Utf8Name(reinterpret_cast<const char8_t*>(Name));
    const std::filesystem::path Path = Temp.Path() / std::filesystem::path(Utf8Name);
    const std::u8string Argument = Path.u8string();
    const TRun R = RunTool({"-f", "grid", "-o", std::string(Argument.begin(), Argument.end()), "X"});
    ASSERT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(R.Out, "");
    // The expected bytes come from a second run without -o, so the file must hold just what
    // standard output would have shown.
    EXPECT_EQ(FileText(Path), RunTool({"-f", "grid", "X"}).Out);
  }
}

TEST(Cli, BlockFiles) {
  const TRun Script = RunTool({"-f", "lsp", "--scale", "2.5", "--name", "My 'QR' 日本", "HELLO"});
  ASSERT_EQ(Script.Status, 0) << Script.Err;
  // The script is in the system's code page.
  EXPECT_NE(Script.Out.find(ToAnsi(u"(cons 2 \"My 'QR' 日本\")")), std::string::npos);
  // A name the CAD application would refuse is refused here, naming the character.
  for (const char* Bad : {"My \"QR\"", "a;b", "x=1", "tab\there"}) {
    // Double quote, semicolon, equals sign and tab are refused, while the spaces, single quotes
    // and Japanese characters of the name above pass.
    const TRun R = RunTool({"-f", "lsp", "--name", Bad, "HELLO"});
    EXPECT_EQ(R.Status, 2) << Bad;
    EXPECT_NE(R.Err.find("which block names may not hold"), std::string::npos) << R.Err;
  }
  // The value of --scale stands twice after the insertion point, once for each axis, and the last
  // 0 is not scaled.
  EXPECT_NE(Script.Out.find("\"0,0\" 2.5 2.5 0)\r\n"), std::string::npos);
  EXPECT_TRUE(Script.Out.ends_with(";;)\r\n"));

  // Without --name the block is named from the text: the slash, colon, question mark, dot and line
  // end are left out and QR_ is put in front, which gives QR_abcde.
  const TRun Proposed = RunTool({"-f", "lsp", "--", "a/b:c?d.e\r\n"});
  EXPECT_NE(Proposed.Out.find("(cons 2 \"QR_abcde\")"), std::string::npos) << "the window's proposed name";
  EXPECT_NE(Proposed.Out.find(" 1 1 0)\r\n"), std::string::npos) << "scale 1 by default";

  const TRun Dxf = RunTool({"-f", "dxf", "HELLO"});
  ASSERT_EQ(Dxf.Status, 0);
  EXPECT_TRUE(Dxf.Out.starts_with("  0\r\nSECTION\r\n"));
  EXPECT_TRUE(Dxf.Out.ends_with("  0\r\nEOF\r\n"));
  const auto LineCount = std::count(Dxf.Out.begin(), Dxf.Out.end(), '\n');
  // The file must have 54 lines plus a whole number of 34s. A single line added or lost anywhere
  // breaks the sum, which would also put DXF's pairs of code and value out of step.
  EXPECT_EQ((LineCount - 54) % 34, 0);

  // Besides text that is no number, this covers a decimal comma, an empty value, infinity, both
  // zeros and a negative scale. 1e-320 is above zero but below the smallest normal double, about
  // 2.2e-308, and is refused as well.
  for (const char* Bad : {"abc", "1,5", "", "inf", "0", "-0", "1e-320", "-2"}) {
    const TRun R = RunTool({"-f", "lsp", "--scale", Bad, "x"});
    EXPECT_EQ(R.Status, 2) << Bad;
    EXPECT_NE(R.Err.find("invalid scale"), std::string::npos);
  }
}

TEST(Cli, OutputDashAndLinks) {
  EXPECT_EQ(RunTool({"-o", "-", "-f", "grid", "x"}).Out, RunTool({"-f", "grid", "x"}).Out) << "-o - is standard output";

  // A link at the output path is replaced, never written through.
  const TTempDirectory Temp("qrcode-cli-link");
  const std::filesystem::path& Directory = Temp.Path();
  std::ofstream(Directory / "target") << "keep me";
  // The skip returns from the test, so the check of "-o -" has to come before it to run on systems
  // without links.
  if (!MadeLink(Directory / "target", Directory / "out.lsp")) GTEST_SKIP() << "this system makes no symbolic links";
  for (const char* Format : {"lsp", "grid"}) {
    SCOPED_TRACE(Format);
    const TRun R = RunTool({"-f", Format, "-o", (Directory / "out.lsp").string(), "x"});
    EXPECT_EQ(R.Status, 0) << R.Err;
    // Both checks are needed: the first shows that the output path now holds a file of its own,
    // the second that the link's target was left as it was.
    EXPECT_FALSE(std::filesystem::is_symlink(Directory / "out.lsp"));
    EXPECT_EQ(FileText(Directory / "target"), "keep me");
    // The run has put a plain file at out.lsp, and create_symlink fails on a path that exists. A
    // new link is made beside it and renamed over it, so the next format starts from a link again.
    std::filesystem::create_symlink(Directory / "target", Directory / "link");
    std::filesystem::rename(Directory / "link", Directory / "out.lsp");
  }
}

TEST(Cli, DroppedCharacters) {
  struct TCase {
    std::vector<std::string> Arguments;
    // Null where nothing is dropped; standard error must then be empty.
    const char* Message;
  };
  // Characters are counted, not bytes or UTF-16 units: in "a日😀" the emoji takes four bytes in
  // UTF-8 but counts as one, so 2 of 3 are dropped. Encoding 1 keeps only the digits of "a1b2c",
  // which loses 3 of 5. Lower-case "hello" loses all 5 in encoding 2, and --allow-empty lets that
  // run end with status 0.
  const TCase Cases[] = {
      {{"--encoding", "1", "a1b2c"}, "encoding 1 dropped 3 of 5 characters"},
      {{"--encoding", "3", "a日😀"}, "encoding 3 dropped 2 of 3 characters"},
      {{"--encoding", "2", "AB"}, nullptr},
      {{"--encoding", "2", "--allow-empty", "hello"}, "encoding 2 dropped 5 of 5 characters"},
  };
  for (const TCase& C : Cases) {
    const TRun R = RunTool(C.Arguments);
    EXPECT_EQ(R.Status, 0);
    if (C.Message)
      EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
    else
      EXPECT_EQ(R.Err, "");
  }
}

TEST(Cli, SvgSizeInvertedTextAndProgramVersion) {
  const TRun Svg = RunTool({"-f", "svg", "HELLO"});
  EXPECT_NE(Svg.Out.find("width=\"232\" height=\"232\" viewBox=\"0 0 29 29\""), std::string::npos) << "29 modules x 8";
  // The same 29 modules at 20 pixels each: 29 x 20 = 580.
  const TRun Large = RunTool({"-f", "svg", "--module-px", "20", "HELLO"});
  EXPECT_NE(Large.Out.find("width=\"580\" height=\"580\""), std::string::npos);

  // Inverted, the glyphs draw the dark modules: each half block swaps with
  // its complement, and the two outputs together cover every cell once.
  const std::string Normal = RunTool({"HELLO"}).Out, Inverted = RunTool({"--invert", "HELLO"}).Out;
  EXPECT_NE(Normal, Inverted);
  // A line of half blocks covers two rows of modules, so the first line lies wholly inside the
  // margin of four. Its 29 columns are 21 modules and 4 of margin on each side.
  EXPECT_EQ(Inverted.substr(0, Inverted.find('\n')), std::string(29, ' ')) << "the light top margin draws nothing";
  const TRun Version = RunTool({"-V"});
  // The number is written out here and has to change together with the program's version.
  EXPECT_EQ(Version.Out, "qrcode-cli 1.31\n");
  EXPECT_EQ(RunTool({"--program-version"}).Out, Version.Out);
  EXPECT_EQ(RunTool({"--version"}).Out, Version.Out) << "without a value, as command-line tools take it";
  EXPECT_EQ(RunTool({"-v"}).Out, Version.Out);
  // With a value, --version chooses the symbol's version instead of printing the program's.
  // Position 1 is right behind the opening brace, so this also holds "version" as the first field.
  EXPECT_EQ(RunTool({"--version", "3", "-f", "info", "HELLO"}).Out.find("\"version\":3"), 1u) << "the symbol's";

  // Names are taken in any case, as levels are; a block name or an
  // insertion scale for a format that draws no block is said.
  EXPECT_EQ(RunTool({"-f", "SVG", "HELLO"}).Out, Svg.Out);
  const TRun Unused = RunTool({"-f", "svg", "--name", "QR_X", "--scale", "2", "HELLO"});
  EXPECT_EQ(Unused.Status, 0);
  // The options that do not apply only bring warnings: the drawing must stay the same to the byte.
  EXPECT_EQ(Unused.Out, Svg.Out);
  EXPECT_NE(Unused.Err.find("warning: --name names the block"), std::string::npos) << Unused.Err;
  EXPECT_NE(Unused.Err.find("warning: --scale is the block's insertion scale"), std::string::npos) << Unused.Err;
}

TEST(Cli, BackgroundAndGeometryOfTheBlockFiles) {
  const auto Count = [](const std::string& Text, const std::string& Part) {
    std::size_t N = 0;
    // The search goes on one character after each hit, so the loop ends when find returns npos; an
    // empty Part is not meant for it.
    for (std::size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++N;
    return N;
  };
  const std::string Modules = RunTool({"-f", "lsp", "HELLO"}).Out;
  const std::string Bare = RunTool({"-f", "lsp", "--background", "none", "HELLO"}).Out;
  const std::string Merged = RunTool({"-f", "lsp", "--geometry", "rectangles", "HELLO"}).Out;
  EXPECT_EQ(Modules, RunTool({"-f", "lsp", "--background", "white", "--geometry", "modules", "HELLO"}).Out)
      << "the defaults spelled out";
  EXPECT_EQ(Count(Modules, "(cons 62 wh)"), 1u);
  EXPECT_EQ(Count(Bare, "(cons 62 wh)"), 0u);
  // Leaving out the background takes away the one white SOLID and must not touch the dark ones.
  EXPECT_EQ(Count(Bare, "(cons 62 bk)"), Count(Modules, "(cons 62 bk)"));
  EXPECT_EQ(Count(Merged, "(cons 62 wh)"), 1u);
  EXPECT_LT(Count(Merged, "(cons 62 bk)") * 2, Count(Modules, "(cons 62 bk)")) << "fewer than half the squares";

  const std::string Dxf = RunTool({"-f", "dxf", "HELLO"}).Out;
  const std::string DxfMerged = RunTool({"-f", "dxf", "--geometry", "rectangles", "--background", "none", "HELLO"}).Out;
  EXPECT_EQ(Count(Dxf, " 62\r\n255\r\n"), 1u);
  EXPECT_EQ(Count(DxfMerged, " 62\r\n255\r\n"), 0u);
  // With no background, each SOLID of the DXF is a dark rectangle, so they can be counted without
  // looking at colour. The script must merge the same modules into as many rectangles.
  EXPECT_EQ(Count(DxfMerged, "SOLID\r\n"), Count(Merged, "(cons 62 bk)"));
}

TEST(Cli, PrintedSize) {
  struct TCase {
    std::vector<std::string> Arguments;
    const char* Sizes;  // the end of the info line
    // Whether the warning for modules under 0.3 mm is expected. The milder one for modules under
    // 0.4 mm is checked after the loop.
    bool Warned;
  };
  // The symbol is 29 modules wide with its margin. At scale 2.5 that is 29 x 2.5 = 72.5 units;
  // plotted at 1:10 a module prints 2.5 / 10 = 0.25 mm and the symbol 7.25 mm. Scale 3 gives
  // exactly 0.3 mm, which is not under the limit. Without --plot-scale no printed size is stated
  // and nothing is warned of.
  const TCase Cases[] = {
      {{"-f", "info", "HELLO"}, ",\"units\":29}\n", false},
      {{"-f", "info", "--scale", "2.5", "HELLO"}, ",\"units\":72.5}\n", false},
      {{"-f", "info", "--scale", "2.5", "--plot-scale", "10", "HELLO"},
       ",\"units\":72.5,\"plot_scale\":10,\"module_mm\":0.25,\"symbol_mm\":7.25}\n",
       true},
      {{"-f", "info", "--scale", "3", "--plot-scale", "10", "HELLO"},
       ",\"units\":87,\"plot_scale\":10,\"module_mm\":0.3,\"symbol_mm\":8.7}\n",
       false},
      {{"-f", "info", "--scale", "4", "--plot-scale", "10", "HELLO"},
       ",\"units\":116,\"plot_scale\":10,\"module_mm\":0.4,\"symbol_mm\":11.6}\n",
       false},
  };
  for (const TCase& C : Cases) {
    const TRun R = RunTool(C.Arguments);
    EXPECT_EQ(R.Status, 0);
    EXPECT_TRUE(R.Out.ends_with(C.Sizes)) << R.Out;
    // Compared as two truth values, so a warning that appears where none is expected fails too.
    EXPECT_EQ(R.Err.find("under 0.3 mm: many scanners will fail") != std::string::npos, C.Warned) << R.Err;
  }
  // Between 0.3 and 0.4 mm a module: phones may fail on small prints.
  EXPECT_NE(RunTool({"-f", "info", "--scale", "3", "--plot-scale", "10", "HELLO"})
                .Err.find("warning: a module prints 0.3 mm wide, under 0.4 mm: small prints may not scan"),
            std::string::npos);
  // The batch warns as the single code does, once for all its codes.
  const TRun Batch =
      RunTool({"--batch", "-", "-f", "info", "--scale", "2.5", "--plot-scale", "10"}, "A\tONE\nB\tTWO\n");
  EXPECT_EQ(Batch.Status, 0) << Batch.Err;
  // The whole of standard error is compared, so a second copy of the warning for code B would
  // fail.
  EXPECT_EQ(Lines(Batch.Err),
            (std::vector<std::string>{
                "qrcode-cli: warning: a module prints 0.25 mm wide, under 0.3 mm: many scanners will fail"}));
  // Where --plot-scale changes nothing, it says so.
  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{"-f", "lsp", "--plot-scale", "10", "-o", "-", "HELLO"},
        std::vector<std::string>{"-f", "dxf", "--plot-scale", "10", "-o", "-", "HELLO"},
        std::vector<std::string>{"--batch", "-", "-f", "dxf", "--plot-scale", "10", "-o", "-"}}) {
    // The input is for the batch case, which reads its names and texts from standard input; the
    // other two have their TEXT as an argument.
    const TRun R = RunTool(Arguments, "A\tONE\n");
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_NE(R.Err.find("warning: --plot-scale changes nothing here"), std::string::npos) << R.Err;
  }
}

TEST(Cli, JapaneseSmallestEncoding) {
  const std::string Address = "〒105-0011 東京都港区芝公園4丁目2-8 電話03-3433-5111";
  const TRun Smallest = RunTool({"-f", "info", "--encoding", "6", Address});
  const TRun Automatic = RunTool({"-f", "info", Address});
  ASSERT_EQ(Smallest.Status, 0) << Smallest.Err;
  // Reads the number after the first colon, which works only while "version" is the first field of
  // the info line; stoi stops at the comma behind it.
  const auto VersionOf = [](const std::string& Info) { return std::stoi(Info.substr(Info.find(':') + 1)); };
  // Strictly smaller: the address has to save at least one whole version, not just a few bits.
  EXPECT_LT(VersionOf(Smallest.Out), VersionOf(Automatic.Out));
  EXPECT_NE(Smallest.Out.find("\"encoding\":6"), std::string::npos) << Smallest.Out;
  // The filtered text equals the address, so the smaller symbol is not won by leaving characters
  // out.
  EXPECT_NE(Smallest.Out.find("\"filtered\":\"" + Address + "\""), std::string::npos) << "nothing dropped";
  // Block files pass the check before writing (the reader reads Shift JIS).
  EXPECT_EQ(RunTool({"-f", "lsp", "--encoding", "6", Address}).Status, 0);
  EXPECT_EQ(RunTool({"-f", "dxf", "--encoding", "6", "--geometry", "rectangles", Address}).Status, 0);
}

// A DXF block file stays at one unit a module whatever --scale says (the CAD
// application scales it when it inserts it): the same bytes, and a warning.
TEST(Cli, ScaleOfADxfBlockFileIsAppliedAtInsertion) {
  const TRun Plain = RunTool({"-f", "dxf", "HELLO"});
  const TRun Scaled = RunTool({"-f", "dxf", "--scale", "2.5", "HELLO"});
  EXPECT_EQ(Scaled.Status, 0);
  EXPECT_EQ(Scaled.Out, Plain.Out);
  EXPECT_NE(Scaled.Err.find("warning: --scale does not change a DXF block file"), std::string::npos) << Scaled.Err;
  // Without --scale there is no warning, so the one above comes from the option and not from the
  // format.
  EXPECT_EQ(Plain.Err, "");
}
