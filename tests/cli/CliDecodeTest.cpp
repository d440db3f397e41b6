// qrcode-cli's symbols read back by zbar, and the real program with its
// standard streams in a POSIX shell.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "cli/CliRunTool.h"
#include "support/CommandRun.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"
#include "support/ZbarDecode.h"

namespace {

// Dark is '1' and every other character counts as light. The side comes from the number of rows
// and the width is not checked, so the rows must form a square. A row one character short still
// works, because index size() of a const std::string reads as the null character, which is light.
std::optional<std::string> DecodeRows(const std::vector<std::string>& Rows) {
  return DecodeGrid(static_cast<int>(Rows.size()), [&](int R, int C) {
    return Rows[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] == '1';
  });
}

// The modules an SVG's path paints (each subpath a rectangle
// "Mx yhWvHh-Wz"), on a grid of the viewBox's side.
struct TSvgPainted {
  // Stays empty when the SVG has no viewBox, so a caller asserts on it before decoding.
  std::vector<std::string> Grid;
  int Paths = 0;
  bool Overlaps = false;  // some module painted twice
  // Height in modules of the tallest rectangle. The value 1 proves that each subpath stays within
  // a single row.
  std::size_t TallestPath = 0;
};
// Collects every rectangle subpath in the whole text with a regular expression instead of parsing
// the XML. For example "M4 6h7v1h-7z" paints columns 4 to 10 of row 6. Anything drawn in another
// form is passed over, so a change in how the path is written shows up as missing modules.
TSvgPainted PaintSvg(const std::string& Svg) {
  TSvgPainted Painted;
  std::smatch Box;
  // The delimiter "re" is needed because the pattern itself contains a parenthesis followed by a
  // quote, which would end a plain raw string early.
  if (!std::regex_search(Svg, Box, std::regex(R"re(viewBox="0 0 (\d+) (\d+)")re"))) return Painted;
  // Only the first of the two viewBox numbers is used, since the symbol is taken to be square.
  const std::size_t Side = std::stoul(Box[1]);
  Painted.Grid.assign(Side, std::string(Side, '0'));
  const std::regex Rectangle(R"(M(\d+) (\d+)h(\d+)v(\d+)h-(\d+)z)");
  for (auto It = std::sregex_iterator(Svg.begin(), Svg.end(), Rectangle); It != std::sregex_iterator(); ++It) {
    const std::size_t Height = std::stoul((*It)[4]);
    Painted.TallestPath = std::max(Painted.TallestPath, Height);
    ++Painted.Paths;
    for (std::size_t Y = 0; Y < Height; ++Y)
      for (std::size_t X = 0; X < std::stoul((*It)[3]); ++X) {
        // M gives x before y, so the second group selects the row and the first the column.
        char& Cell = Painted.Grid[std::stoul((*It)[2]) + Y][std::stoul((*It)[1]) + X];
        // Must run before the cell is set: at this point the cell still shows only what earlier
        // rectangles painted.
        Painted.Overlaps = Painted.Overlaps || Cell == '1';
        Cell = '1';
      }
  }
  return Painted;
}

// An SVG of one path of straight subpaths (M x y L x y ... z) filled by the
// even-odd rule, as its fill-rule says, onto the viewBox's module grid.
std::vector<std::string> PaintEvenOddSvg(const std::string& Svg) {
  std::smatch Found;
  // An empty grid is the answer for every form this reader does not understand; it then fails the
  // caller's comparison with the grid output instead of passing unnoticed.
  if (!std::regex_search(Svg, Found, std::regex(R"re(viewBox="0 0 (\d+) (\d+)")re"))) return {};
  const std::size_t Side = std::stoul(Found[1]);
  // The attributes must stand in exactly this order, with d directly after fill-rule, or the path
  // is not found.
  const std::string Marker = "fill-rule=\"evenodd\" d=\"";
  const std::size_t Start = Svg.find(Marker);
  if (Start == std::string::npos) return {};
  const std::size_t From = Start + Marker.size();
  const std::string Path = Svg.substr(From, Svg.find('"', From) - From);
  // Each vertical edge flips the cells left of it on the rows it spans.
  std::vector<std::vector<int>> Flips(Side, std::vector<int>(Side + 1, 0));
  // Subpaths "M x y", corners "L x y", each closed by "z".
  std::vector<std::vector<std::pair<long, long>>> Loops;
  // Stream extraction skips blanks and a number ends at the next letter, so "M4 4L11 4" and a
  // version with more spaces read the same.
  std::istringstream In(Path);
  for (char Command; In >> Command;) {
    // The closing command carries no coordinates. Trying to read two numbers after it would put
    // the stream into a failed state and end the loop after the first subpath.
    if (Command == 'z') continue;
    long X = 0, Y = 0;
    In >> X >> Y;
    if (Command == 'M') Loops.emplace_back();
    // A corner before any M has no loop to belong to, so the path is rejected.
    if (Loops.empty()) return {};
    Loops.back().emplace_back(X, Y);
  }
  for (const auto& Loop : Loops) {
    for (std::size_t I = 0; I < Loop.size(); ++I) {
      const auto [X0, Y0] = Loop[I];
      // The modulo joins the last corner to the first, which supplies the edge that "z" only
      // implies.
      const auto [X1, Y1] = Loop[(I + 1) % Loop.size()];
      // Horizontal edges are skipped: a scan along the middle of a row of cells crosses only
      // vertical ones.
      if (X0 != X1) continue;
      // The upper end is left out, so two edges that meet at a corner never both count for the
      // same row. An edge from y 4 to y 7 touches rows 4, 5 and 6.
      for (long Y = std::min(Y0, Y1); Y < std::max(Y0, Y1); ++Y) {
        Flips[static_cast<std::size_t>(Y)][0] ^= 1;
        // Flips at 0 and at X0 together toggle the cells 0 to X0 - 1 once the row is summed. With
        // edges at x 4 and x 11 the two flips at 0 cancel, leaving the cells 4 to 10 painted. An
        // edge at x 0 cancels itself, and one on the right border lands in the extra column that
        // each row of Flips has.
        Flips[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X0)] ^= 1;
      }
    }
  }
  std::vector<std::string> Grid(Side, std::string(Side, '0'));
  for (std::size_t Y = 0; Y < Side; ++Y) {
    int Inside = 0;
    for (std::size_t X = 0; X < Side; ++X) {
      // A running exclusive-or turns the stored flips into the inside state of each cell, which is
      // the even-odd rule.
      Inside ^= Flips[Y][X];
      if (Inside) Grid[Y][X] = '1';
    }
  }
  return Grid;
}

// Level bits and mask read from the first copy of the format information.
std::pair<int, int> FormatOf(const std::vector<std::string>& Rows, int QuietZone) {
  // Pairs of column and row, in order from bit 0 to bit 14. The lists jump over row 6 and column
  // 6, which hold the timing patterns. The quiet zone is added to both coordinates when they are
  // used.
  const int Coordinates[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                  {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  int Word = 0;
  for (int I = 0; I < 15; ++I)
    if (Rows[static_cast<std::size_t>(Coordinates[I][1] + QuietZone)]
            [static_cast<std::size_t>(Coordinates[I][0] + QuietZone)] == '1')
      Word |= 1 << I;
  // The QR standard combines the format word with this constant by exclusive-or, so the same
  // operation removes it. The level is then in bits 13 and 14 and the mask in bits 10 to 12. The
  // ten bits below are error correction and are not checked. For example, data bits 11010 give
  // level bits 3 and mask 2.
  Word ^= 0x5412;
  return {Word >> 13, (Word >> 10) & 7};
}

}  // namespace

// Runs each case twice with the same options, once for the info line and once for the modules, and
// then compares the two through the format bits in the symbol itself.
TEST(Cli, GridAndInfoDescribeTheSameSymbol) {
  struct TCase {
    std::vector<std::string> Options;
    std::string Text;
    std::string Info;
    int QuietZone;
  };
  // Info is a regular expression for the text between the braces. The sizes include the quiet zone
  // on both sides: version 1 has 21 modules, so 29 with a zone of 4 and 21 with 0; version 3 has
  // 29, so 37. In the last case 40 bytes exceed the 26 that version 2 holds at level M but fit the
  // 42 of version 3, so --grow must stop there.
  const TCase Cases[] = {
      {{"-l", "M"},
       "01234567",
       R"("version":1,"level":"M","mask":\d,"mode":"numeric","encoding":0,"size":29,"filtered":"01234567","units":29)",
       4},
      {{"-l", "Q", "--quiet-zone", "0"},
       "AC-42",
       R"("version":1,"level":"Q","mask":\d,"mode":"alphanumeric","encoding":0,"size":21,"filtered":"AC-42","units":21)",
       0},
      {{"-v", "3"},
       "caf\xC3\xA9",
       R"("version":3,"level":"M","mask":\d,"mode":"byte","encoding":3,"size":37,"filtered":"café","units":37)",
       4},
      {{"--encoding", "5", "-l", "H"},
       "\"q\"\n",
       R"("version":1,"level":"H","mask":\d,"mode":"byte","encoding":5,"size":29,"filtered":"\\"q\\"\\u000a","units":29)",
       4},
      {{"-v", "1", "--grow"},
       std::string(40, 'a'),
       R"("version":3,"level":"M","mask":\d,"mode":"byte","encoding":3,"size":37,"filtered":"a+","units":37)",
       4},
  };
  // The standard's level bits are not in order of strength: L is 1, M is 0, Q is 3 and H is 2. The
  // index is the position in "LMQH".
  const int LevelBits[4] = {1, 0, 3, 2};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    std::vector<std::string> Arguments = C.Options;
    // The double dash ends the options, so a text is never taken for one.
    Arguments.insert(Arguments.end(), {"-f", "info", "--", C.Text});
    const TRun Info = RunTool(Arguments);
    ASSERT_EQ(Info.Status, 0) << Info.Err;
    // regex_match must cover the entire output, so extra text or a missing final line break fails.
    // The mask may be any digit here, as its value is checked against the modules further down.
    EXPECT_TRUE(std::regex_match(Info.Out, std::regex("\\{" + C.Info + "\\}\n"))) << Info.Out;

    Arguments = C.Options;
    Arguments.insert(Arguments.end(), {"-f", "grid", "--", C.Text});
    const TRun Grid = RunTool(Arguments);
    ASSERT_EQ(Grid.Status, 0) << Grid.Err;
    const std::vector<std::string> Rows = Lines(Grid.Out);
    // The offset 7 is the length of the searched key with its quotes and colon; stoi stops at the
    // comma after the number.
    const int Size = std::stoi(Info.Out.substr(Info.Out.find("\"size\":") + 7));
    ASSERT_EQ(Rows.size(), static_cast<std::size_t>(Size));
    for (const std::string& Row : Rows) ASSERT_EQ(Row.size(), static_cast<std::size_t>(Size));
    const auto [Level, Mask] = FormatOf(Rows, C.QuietZone);
    EXPECT_EQ(Mask, Info.Out[Info.Out.find("\"mask\":") + 7] - '0');
    const char LevelName = Info.Out[Info.Out.find("\"level\":\"") + 9];
    EXPECT_EQ(Level, LevelBits[std::string("LMQH").find(LevelName)]);
    // Only asks that zbar finds a symbol; the decoded text is compared in other tests.
    EXPECT_TRUE(DecodeRows(Rows));
  }
}

// Both the CR LF inside the text and the last LF must reach the symbol; stripping a final line
// break, as a shell's command substitution does, would fail here.
TEST(Cli, StandardInputKeepsItsFinalLineBreak) {
  const TRun R = RunTool({"-f", "grid"}, "line one\r\nline two\n");
  ASSERT_EQ(R.Status, 0);
  EXPECT_EQ(DecodeRows(Lines(R.Out)), "line one\r\nline two\n");
  // With --allow-empty an empty input still yields a symbol, the smallest version, reported with
  // encoding 4.
  const TRun Empty = RunTool({"-f", "info", "--allow-empty"}, "");
  EXPECT_NE(Empty.Out.find(R"("version":1,"level":"M")"), std::string::npos);
  EXPECT_NE(Empty.Out.find(R"("encoding":4)"), std::string::npos);
}

// A code that would hold nothing, or a size that is no finite number, is
// refused with a word, never written with exit 0.
TEST(Cli, NothingToEncodeAndSizesBeyondNumbers) {
  const std::string Cli = QRCODE_CLI_PATH;
  struct TCase {
    const char* Command;
    const char* Says;
  };
  // 1e308 is itself a finite double, whose largest value is about 1.8e308, so that case is about a
  // size computed from the scale and not about reading the option.
  const TCase Cases[] = {
      {" --encoding 2 hello", "the encoding dropped every character"},
      {" ''", "the text is empty"},
      {" -f info < /dev/null", "the text is empty"},
      {" -f info --scale 1e308 Hello", "no finite number"},
      {" -f info --scale 1 --plot-scale 1e-307 Hello", "no finite number"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Command);
    const TCommandRun Run = RunCommand(Cli + C.Command + " 2>&1");
    EXPECT_EQ(Run.Status, 2) << Run.Output;
    EXPECT_NE(Run.Output.find(C.Says), std::string::npos) << Run.Output;
    // The info line contains this key, so its absence shows that no description was printed beside
    // the error.
    EXPECT_EQ(Run.Output.find("\"version\""), std::string::npos) << Run.Output;
  }
  // The counterpart to the refused empty input above: the same command succeeds once the option
  // permits it.
  EXPECT_EQ(RunCommand(Cli + " --allow-empty -f info < /dev/null").Status, 0);
}

TEST(Cli, TextAndSvgDecode) {
  const std::string Text = "https://example.com/日";
  // Half blocks: the glyph's lit halves are light modules.
  const TRun Terminal = RunTool({Text});
  ASSERT_EQ(Terminal.Status, 0);
  std::vector<std::string> Rows;
  // Each line of terminal text carries two rows of modules, one in the upper and one in the lower
  // half of its characters.
  for (const std::string& Line : Lines(Terminal.Out)) {
    std::string Upper, Lower;
    for (std::size_t I = 0; I < Line.size();) {
      // A space lights neither half, so both modules are dark. It is one byte long, while the
      // block characters take three in UTF-8, hence the different steps.
      if (Line[I] == ' ') {
        Upper += '1', Lower += '1', ++I;
        continue;
      }
      const std::string Glyph = Line.substr(I, 3);
      // The upper half is lit by the upper half block and by the full block; the lower half, on
      // the next line, by the lower half block and the full block.
      Upper += (Glyph == "\u2580" || Glyph == "\u2588") ? '0' : '1';
      Lower += (Glyph == "\u2584" || Glyph == "\u2588") ? '0' : '1';
      I += 3;
    }
    Rows.push_back(Upper);
    // Rows are added in pairs, so their number is even. If the symbol has an odd side there is one
    // row more than a row has characters, a case DecodeRows tolerates.
    Rows.push_back(Lower);
  }
  EXPECT_EQ(DecodeRows(Rows), Text);

  const TRun Svg = RunTool({"-f", "svg", Text});
  ASSERT_EQ(Svg.Status, 0);
  const TSvgPainted Painted = PaintSvg(Svg.Out);
  ASSERT_FALSE(Painted.Grid.empty()) << "a viewBox";
  EXPECT_GT(Painted.Paths, 0);
  EXPECT_EQ(Painted.TallestPath, 1U) << "one subpath per run of a row";
  // Five opening brackets are expected: the declaration, svg, rect, path and the closing svg tag.
  // Subtracting 2 gives 3, so a second path element would fail.
  EXPECT_EQ(std::count(Svg.Out.begin(), Svg.Out.end(), '<') - 2, 3) << "xml declaration, svg, rect, one path";
  EXPECT_EQ(DecodeRows(Painted.Grid), Text);
}

TEST(Cli, ProcessExitStatus) {
  // The real program, with its standard streams.
  const std::string Cli = QRCODE_CLI_PATH;
  struct TCase {
    const char* Why;
    std::string Command;
    int Status;
  };
  // A pipeline's exit status is that of its last command, so the program's own status is seen and
  // not that of head, tr or printf. Status 1 stands for text that is too long and 2 for unusable
  // input. Octal 377 is the byte 0xFF, which never occurs in UTF-8.
  const TCase Cases[] = {
      {"written", "'" + Cli + "' -f grid HELLO >/dev/null", 0},
      {"10 MB of text does not fit", "head -c 10000000 /dev/zero | tr '\\0' a | '" + Cli + "' 2>/dev/null", 1},
      {"bytes that are not UTF-8", "printf 'a\\377' | '" + Cli + "' 2>/dev/null", 2},
  };
  for (const TCase& C : Cases) {
    const int Raw = std::system(C.Command.c_str());
    // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only after
    // WIFEXITED has held.
    ASSERT_TRUE(WIFEXITED(Raw)) << C.Why;
    EXPECT_EQ(WEXITSTATUS(Raw), C.Status) << C.Why;
  }
}

TEST(Cli, StandardInputThatCannotBeRead) {
  // The real program, its standard input a directory or closed.
  const std::string Cli = QRCODE_CLI_PATH;
  struct TCase {
    const char* Why;
    std::string Command;
    const char* Message;
  };
  // No text argument is given, so the program has to read standard input. The shell can open "/"
  // but reading it fails, and "<&-" starts the program without descriptor 0. Neither may be
  // mistaken for an empty text.
  const TCase Cases[] = {
      {"a directory", "'" + Cli + "' -f grid < /", "cannot read standard input: Is a directory"},
      {"a closed descriptor", "'" + Cli + "' -f grid <&-", "cannot read standard input: Bad file descriptor"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    // std::system gives back only a status, so the message goes through a file. The process id
    // keeps test processes that run at the same time apart.
    const std::string ErrFile = std::filesystem::temp_directory_path() / ("qrcode-cli-err-" + std::to_string(getpid()));
    const int Raw = std::system((C.Command + " >/dev/null 2>'" + ErrFile + "'").c_str());
    ASSERT_TRUE(WIFEXITED(Raw));
    EXPECT_EQ(WEXITSTATUS(Raw), 2);
    const std::string Message = FileText(ErrFile);
    EXPECT_NE(Message.find(C.Message), std::string::npos) << Message;
    std::filesystem::remove(ErrFile);
  }
}

TEST(Cli, PngIsOneBitGreyscaleAndDecodes) {
  struct TCase {
    std::vector<std::string> Options;
    std::string Text;
    std::size_t ModulePixels;
  };
  // The first case passes no options, so it also fixes the default of 8 pixels to a module.
  const TCase Cases[] = {
      {{}, "HELLO", 8},
      {{"--module-px", "3", "-l", "H"}, "日本語 and more text", 3},
      {{"--module-px", "1", "--quiet-zone", "10"}, "https://example.com/", 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    std::vector<std::string> Arguments = C.Options;
    Arguments.push_back("--");
    Arguments.push_back(C.Text);
    // The shared arguments contain the double dash and the text, after which no option would be
    // recognised, so the format has to come first in both lists.
    std::vector<std::string> Png = {"-f", "png"}, Grid = {"-f", "grid"};
    Png.insert(Png.end(), Arguments.begin(), Arguments.end());
    Grid.insert(Grid.end(), Arguments.begin(), Arguments.end());
    const TRun R = RunTool(Png);
    ASSERT_EQ(R.Status, 0) << R.Err;
    // The signature takes 8 bytes and the IHDR chunk 25 (length, type, 13 bytes of data,
    // checksum). Within it the bit depth is at offset 24 and the colour type at 25, so both reads
    // below stay in range.
    ASSERT_GT(R.Out.size(), 33u);
    EXPECT_EQ(R.Out.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(R.Out[24], 1) << "bit depth";
    EXPECT_EQ(R.Out[25], 0) << "greyscale";
    png_image Image{};
    // libpng's simplified interface requires a zeroed structure with the version set before the
    // first call.
    Image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&Image, R.Out.data(), R.Out.size()));
    // Must be set after the header is read and before the size is computed, because PNG_IMAGE_SIZE
    // depends on the format. libpng then expands each one-bit pixel to a byte of 0 or 255.
    Image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> Pixels(PNG_IMAGE_SIZE(Image));
    // A row stride of 0 means rows without padding, which the index Y * width + X below relies on.
    ASSERT_TRUE(png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr));
    // Every pixel is its module of the grid output, ModulePixels to a side.
    const std::vector<std::string> Rows = Lines(RunTool(Grid).Out);
    ASSERT_EQ(Image.width, Rows.size() * C.ModulePixels);
    ASSERT_EQ(Image.height, Image.width);
    // Mismatches are counted, so a wrong image gives one failure and not one for each pixel.
    int Wrong = 0;
    for (std::size_t Y = 0; Y < Image.height; ++Y)
      for (std::size_t X = 0; X < Image.width; ++X)
        Wrong += Pixels[Y * Image.width + X] != (Rows[Y / C.ModulePixels][X / C.ModulePixels] == '1' ? 0 : 255);
    EXPECT_EQ(Wrong, 0);
    // At one pixel to a module only the pixel comparison applies; decoding is tried from 3 pixels
    // up.
    if (C.ModulePixels >= 3) {
      const auto Decoded = DecodePixels(static_cast<int>(Image.width), static_cast<int>(Image.height), Pixels);
      ASSERT_TRUE(Decoded.has_value());
      EXPECT_EQ(*Decoded, C.Text);
    }
  }
}

TEST(Cli, SvgOfEveryStyleDecodes) {
  const std::string Text = "STYLE 42";
  for (const auto& Style :
       std::vector<std::vector<std::string>>{{"--geometry", "rectangles"},
                                             {"--background", "none"},
                                             {"--geometry", "rectangles", "--background", "none"}}) {
    std::vector<std::string> Arguments = {"-f", "svg", Text};
    // The style options go in front, as the text is already at the end.
    Arguments.insert(Arguments.begin(), Style.begin(), Style.end());
    const TRun Svg = RunTool(Arguments);
    ASSERT_EQ(Svg.Status, 0);
    // PaintSvg only understands rectangle subpaths, so every style tried here must still write
    // them.
    const TSvgPainted Painted = PaintSvg(Svg.Out);
    ASSERT_FALSE(Painted.Grid.empty()) << "a viewBox";
    EXPECT_FALSE(Painted.Overlaps) << "no overlap";
    EXPECT_EQ(DecodeRows(Painted.Grid), Text);
    const bool White = Svg.Out.find("<rect") != std::string::npos;
    // The background rectangle must be present exactly when the style does not contain "none".
    EXPECT_EQ(White, std::find(Style.begin(), Style.end(), "none") == Style.end());
  }
}

// The hatch as an SVG: one path, filled even-odd, that paints the symbol's
// grid exactly.
TEST(Cli, SvgHatchIsOneEvenOddPath) {
  // The smallest symbol, the first one that carries version information blocks, and the largest.
  for (const char* Version : {"1", "7", "40"}) {
    SCOPED_TRACE(Version);
    const std::string Text = "HATCH";
    const TRun Svg = RunTool({"-f", "svg", "--geometry", "hatch", "-v", Version, Text});
    ASSERT_EQ(Svg.Status, 0);
    EXPECT_EQ(std::count(Svg.Out.begin(), Svg.Out.end(), '<') - 2, 3) << "xml declaration, svg, rect, one path";
    const std::vector<std::string> Grid = PaintEvenOddSvg(Svg.Out);
    const TRun Modules = RunTool({"-f", "grid", "-v", Version, Text});
    std::string Painted;
    // Adding a line break to each row rebuilds the grid format, so the two can be compared byte
    // for byte.
    for (const std::string& Row : Grid) Painted += Row + "\n";
    EXPECT_EQ(Painted, Modules.Out);
    EXPECT_EQ(DecodeRows(Grid), Text);
  }
}

// A device or a named pipe given as the output is written into, never
// removed to make a file in its place (which would, for the superuser,
// destroy /dev/null).
TEST(Cli, OutputIntoDeviceOrPipe) {
  const TRun Null = RunTool({"-f", "dxf", "-o", "/dev/null", "x"});
  EXPECT_EQ(Null.Status, 0) << Null.Err;
  // Had the program replaced the device, this path would now be a regular file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

  const TTempDirectory Temp("qrcode-cli-fifo");
  const std::filesystem::path Fifo = Temp.Path() / "pipe";
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  std::string Received;
  // Opening a named pipe blocks until the other end is opened too, so reading and writing need
  // separate threads. FileText returns when the writer closes the pipe.
  std::thread Reader([&] { Received = FileText(Fifo); });
  const TRun Piped = RunTool({"-f", "grid", "-o", Fifo.string(), "x"});
  // Joining comes before any look at Received, which the thread writes without a lock.
  Reader.join();
  EXPECT_EQ(Piped.Status, 0) << Piped.Err;
  EXPECT_EQ(Received, RunTool({"-f", "grid", "x"}).Out);
  EXPECT_TRUE(std::filesystem::is_fifo(Fifo));
}

// A disk that fills up: the error names the file and the system's reason,
// and the file that was there stays whole, with no file cut short beside it
// (the output's size limited by the shell, the signal for it ignored, so
// the write fails as on a full disk).
TEST(Cli, OutputThatDoesNotFit) {
  // Linux fails every write to this device with "no space left", whatever the size.
  const TRun Full = RunTool({"-f", "dxf", "-o", "/dev/full", "x"});
  EXPECT_EQ(Full.Status, 2);
  EXPECT_NE(Full.Err.find("cannot write '/dev/full': No space left on device"), std::string::npos) << Full.Err;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

  const TTempDirectory Temp("qrcode-cli-full");
  const std::filesystem::path Batch = Temp.Path() / "codes.txt", Output = Temp.Path() / "codes.dxf";
  {
    // The enclosing block closes the stream, so the list is fully on disk before the program reads
    // it. Each line is a name, a tab and the text.
    std::ofstream File(Batch);
    for (int I = 0; I < 200; ++I) File << "QR_" << I << "\tcode number " << I << "\n";
  }
  // The pass without an old file must come first: nothing removes the old drawing afterwards, and
  // that pass checks that the output does not exist.
  for (const bool OldFile : {false, true}) {
    for (const std::string& Arguments : {"-v 10 -f dxf -o '" + Output.string() + "' x",
                                         "--batch '" + Batch.string() + "' -f dxf -o '" + Output.string() + "'"}) {
      SCOPED_TRACE(Arguments + (OldFile ? " over an old file" : ""));
      // The temporary stream is destroyed at the end of the statement, so the old content is
      // written and closed before the command starts.
      if (OldFile) std::ofstream(Output, std::ios::binary) << "the old drawing";
      // An ignored signal stays ignored across exec, as does the file size limit. Without the
      // trap, SIGXFSZ would end the program before it could report the failed write.
      const std::string Command =
          "trap '' XFSZ; ulimit -f 64; exec " + std::string(QRCODE_CLI_PATH) + " " + Arguments + " 2>&1";
      const TCommandRun Run = RunCommand(Command);
      EXPECT_EQ(Run.Status, 2) << Run.Output;
      EXPECT_NE(Run.Output.find("cannot write '" + Output.string() + "': File too large"), std::string::npos)
          << Run.Output;
      if (OldFile)
        EXPECT_EQ(FileText(Output), "the old drawing");
      else
        EXPECT_FALSE(std::filesystem::exists(Output));
      // Nothing but the batch and the old file.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Temp.Path()), {}), OldFile ? 2 : 1);
    }
  }
}

// The same on a real full disk: a 64 KB tmpfs in a mount namespace of its
// own (root only; skipped where the system does not allow it).
TEST(Cli, FullDiskKeepsTheOldOutput) {
  const TTempDirectory Temp("qrcode-cli-tmpfs");
  const std::string Small = (Temp.Path() / "small").string(), Cli = QRCODE_CLI_PATH;
  std::filesystem::create_directory(Small);
  // A trial mount in a namespace that ends with the command, so nothing remains mounted whether it
  // works or not.
  if (RunCommand("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs " + Small + "' 2>&1").Status != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  // The whole sequence shares one shell because the mount is visible only inside its namespace.
  // The reference copy goes to the parent folder, outside the small disk, so it takes none of its
  // space. The script is wrapped in single quotes below and so may contain none itself.
  const std::string Script = "mount -t tmpfs -o size=64k tmpfs " + Small + " && " + Cli + " -f svg -o " + Small +
                             "/old.dxf Hello && cp " + Small + "/old.dxf " + Small + "/../before.svg && " + Cli +
                             " -v 30 -f dxf -o " + Small + "/old.dxf Hello; echo \"status $?\"; cmp " + Small +
                             "/old.dxf " + Small + "/../before.svg && echo kept; ls " + Small;
  const TCommandRun Run = RunCommand("unshare -m sh -c '" + Script + "' 2>&1");
  EXPECT_NE(Run.Output.find("cannot write '" + Small + "/old.dxf': No space left on device"), std::string::npos)
      << Run.Output;
  // One string checks three things in order: the exit status, the unchanged old file (cmp is
  // silent when files match) and a listing with no other file in it.
  EXPECT_NE(Run.Output.find("status 2\nkept\nold.dxf\n"), std::string::npos) << Run.Output;
}

// A folder is never an output, empty or not; the reason is the real one.
TEST(Cli, FolderIsNoOutput) {
  const TTempDirectory Temp("qrcode-cli-folder");
  std::filesystem::create_directory(Temp.Path() / "empty");
  std::filesystem::create_directories(Temp.Path() / "full" / "inside");
  // Both kinds are tried because removing a folder as if it were a file succeeds when it is empty
  // and fails when it is not.
  for (const char* Name : {"empty", "full"}) {
    SCOPED_TRACE(Name);
    const std::string Path = (Temp.Path() / Name).string();
    const TCommandRun Run = RunCommand(std::string(QRCODE_CLI_PATH) + " -f svg -o '" + Path + "' Hello 2>&1");
    EXPECT_EQ(Run.Status, 2) << Run.Output;
    EXPECT_NE(Run.Output.find("cannot write '" + Path + "': is a folder"), std::string::npos) << Run.Output;
    EXPECT_TRUE(std::filesystem::is_directory(Path));
  }
  // Here the parent folder is missing, so the system's own reason is expected instead of the one
  // for folders.
  const std::string Missing = (Temp.Path() / "no-such-folder" / "qr.svg").string();
  const TCommandRun Run = RunCommand(std::string(QRCODE_CLI_PATH) + " -f svg -o '" + Missing + "' Hello 2>&1");
  EXPECT_EQ(Run.Status, 2);
  EXPECT_NE(Run.Output.find("No such file or directory"), std::string::npos) << Run.Output;
}

// What --read writes goes where -o says, and a lost output is a failure;
// options that mean nothing to a reading are said, not ignored.
TEST(Cli, ReadingWritesWhereAskedAndSaysWhatItCannotUse) {
  const TTempDirectory Temp("qrcode-cli-read-out");
  const std::string Cli = QRCODE_CLI_PATH, Drawing = (Temp.Path() / "qr.dxf").string(),
                    List = (Temp.Path() / "list.txt").string();
  ASSERT_EQ(RunCommand(Cli + " -f dxf -o '" + Drawing + "' Hello").Status, 0);
  for (const char* Format : {"", " -f info"}) {
    SCOPED_TRACE(Format);
    // Short output can wait in a buffer until the program ends, so the failure may only appear at
    // the last flush and must still reach the exit status.
    const TCommandRun Full = RunCommand(Cli + " --read '" + Drawing + "'" + Format + " > /dev/full 2>/dev/null");
    EXPECT_EQ(Full.Status, 2);
    const TCommandRun ToFile = RunCommand(Cli + " --read '" + Drawing + "'" + Format + " -o '" + List + "' 2>&1");
    EXPECT_EQ(ToFile.Status, 0) << ToFile.Output;
    // With -o, neither the result nor any remark may appear on the terminal.
    EXPECT_EQ(ToFile.Output, "");
    EXPECT_NE(FileText(List).find("Hello"), std::string::npos) << FileText(List);
  }
  // Format info was accepted above but svg is not. Each refusal has to name --read and print
  // nothing of the drawing's content.
  for (const char* Unused : {"-f svg", "-l H", "--scale 2", "--encoding 4", "-v 3", "--name X"}) {
    SCOPED_TRACE(Unused);
    const TCommandRun Run = RunCommand(Cli + " --read '" + Drawing + "' " + Unused + " 2>&1");
    EXPECT_EQ(Run.Status, 2) << Run.Output;
    EXPECT_EQ(Run.Output.find("Hello"), std::string::npos) << Run.Output;
    EXPECT_NE(Run.Output.find("--read"), std::string::npos) << Run.Output;
  }
}

// Readers guess the character set of bytes without an ECI designator: the
// automatic encoding writes Latin texts that a guess would take for Shift
// JIS, Big5 or UTF-8 as UTF-8 with ECI (7), every other text as before:
// ISO-8859-1 (3), or UTF-8 (4) for a text beyond it.
TEST(Cli, LatinTextsReadAsTheyWereTyped) {
  const TTempDirectory Temp("qrcode-cli-latin");
  const std::string Cli = QRCODE_CLI_PATH, Drawing = (Temp.Path() / "qr.dxf").string();
  // The text is put between single quotes for the shell, so no case may contain one.
  const auto Run = [&](const std::string& Options, const std::string& Text) {
    return RunCommand(Cli + " " + Options + " -- '" + Text + "'");
  };
  struct TCase {
    std::string Text;
    char Encoding;
  };
  // In ISO-8859-1 "Ã©" is the bytes C3 A9, which are also valid UTF-8 for "é", so it needs the
  // designator. In "café" the single high byte E9 comes last, and as the start of an unfinished
  // sequence it fits none of the three guesses, so it stays 3.
  const TCase Cases[] = {
      {"ÄÖÜ GmbH", '7'},    {"ÉÉ", '7'},
      {"ÜÖ-Straße", '7'},   {"Größe", '7'},
      {"São Paulo", '7'},   {"£100", '7'},
      {"Ã©", '7'},          {"naïve façade", '7'},
      {"café", '3'},        {"Zürich", '3'},
      {"résumé", '3'},      {"Ærø", '3'},
      {"plain ascii", '3'}, {"日本語のテキスト", '4'},
      {"QRコード", '4'},    {"Привет", '4'},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    const TCommandRun Svg = Run("-f svg", Case.Text);
    ASSERT_EQ(Svg.Status, 0);
    const TSvgPainted Painted = PaintSvg(Svg.Output);
    // Calls DecodeGrid directly because DecodeRows cannot pass the extra arguments. The text must
    // come back as typed whichever encoding was chosen.
    EXPECT_EQ(
        DecodeGrid(
            static_cast<int>(Painted.Grid.size()),
            [&](int R, int C) { return Painted.Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] == '1'; },
            4, 3, TZbarData::Text),
        Case.Text);
    const std::string Info = Run("-f info", Case.Text).Output;
    EXPECT_NE(Info.find(std::string("\"encoding\":") + Case.Encoding), std::string::npos) << Info;
    // For 3 and 4, naming the encoding explicitly must give the same SVG byte for byte as the
    // automatic choice.
    if (Case.Encoding != '7') {
      EXPECT_EQ(Svg.Output, Run(std::string("-f svg --encoding ") + Case.Encoding, Case.Text).Output) << "as before";
    }
    ASSERT_EQ(Run("-f dxf -o '" + Drawing + "'", Case.Text).Status, 0);
    // The tab before and the line break after make the whole text match, not just a part of a
    // longer one.
    EXPECT_NE(RunCommand(Cli + " --read '" + Drawing + "'").Output.find("\t" + Case.Text + "\n"), std::string::npos);
  }
}

// The script's messages follow the language of the program that writes
// them: the user's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG as gettext reads
// them) or the one --lang names; a Japanese system gets the design's line.
TEST(Cli, ScriptMessagesInTheUsersLanguage) {
  const std::string Cli = QRCODE_CLI_PATH;
  // The doubled backslash leaves a literal \n inside the script's string, while the \r\n at the
  // end is the script's real line ending.
  const std::string Japanese = "    (princ \"\\nブロックの作成に失敗しました.\")\r\n",
                    English = "    (princ \"\\nThe block could not be created.\")\r\n";
  struct TCase {
    const char* Environment;
    const char* Arguments;
    // A reference, not a copy: the address is compared further down to tell which language a case
    // expects.
    const std::string& Line;
  };
  // As in gettext, LANGUAGE is ignored while the locale is C, and otherwise its first entry
  // outranks LANG. The last two cases show --lang overriding the environment in both directions.
  const TCase Cases[] = {
      {"LANG=ja_JP.UTF-8", "", Japanese},
      {"LANG=en_US.UTF-8", "", English},
      {"LANG=C", "", English},
      {"LANG=C LANGUAGE=ja", "", English},
      {"LANG=de_DE.UTF-8 LANGUAGE=ja:de", "", Japanese},
      {"LANG=C", "--lang ja", Japanese},
      {"LANG=ja_JP.UTF-8", "--lang en", English},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Environment) + " " + C.Arguments);
    // Clears the variables that outrank LANG, so the settings of whoever runs the tests cannot
    // change the result.
    const TCommandRun Script = RunCommand("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE " + std::string(C.Environment) +
                                          " " + Cli + " -f lsp " + C.Arguments + " HELLO");
    ASSERT_EQ(Script.Status, 0);
    EXPECT_NE(Script.Output.find(C.Line), std::string::npos) << Script.Output.substr(0, 400);
    // A batch script's two messages too.
    const TCommandRun Batch = RunCommand("printf 'QR\\tHELLO\\n' | env -u LC_ALL -u LC_MESSAGES -u LANGUAGE " +
                                         std::string(C.Environment) + " " + Cli + " --batch - -f lsp " + C.Arguments);
    ASSERT_EQ(Batch.Status, 0);
    // Works only because both are the same object, not merely equal strings.
    const bool InJapanese = &C.Line == &Japanese;
    EXPECT_NE(Batch.Output.find(InJapanese ? "\" 個のブロックを作成しました.\"" : "\" blocks were created.\""),
              std::string::npos);
    // The second string, "QR", is the name given before the tab in the batch line.
    EXPECT_NE(Batch.Output.find(InJapanese ? "\"\\nブロックの作成に失敗しました: \" \"QR\""
                                           : "\"\\nThe block could not be created: \" \"QR\""),
              std::string::npos);
  }
}
