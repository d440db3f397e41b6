#include "drawing/DrawingReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <regex>

#include "drawing/BatchDrawing.h"
#include "platform/AnsiText.h"
#include "qrcode/ShiftJIS.h"
#include "qrcode/TextCodec.h"

namespace {

struct TRect {
  double Left, Top, Right, Bottom;  // y grows upward: Top > Bottom
  bool Dark;
};

struct TGroup {
  std::string Name;
  std::vector<TRect> Rects;
  double Scale = 1;
};

bool ParseNumber(std::string_view Text, double& Value) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r')) Text.remove_suffix(1);
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return Ec == std::errc() && Ptr == Text.data() + Text.size() && std::isfinite(Value);
}

// Four corners of an axis-aligned rectangle, in any order; nothing else.
bool MakeRect(const double X[4], const double Y[4], bool Dark, TRect& Rect) {
  Rect = {*std::min_element(X, X + 4), *std::max_element(Y, Y + 4), *std::max_element(X, X + 4), *std::min_element(Y, Y + 4), Dark};
  if (!(Rect.Right > Rect.Left) || !(Rect.Top > Rect.Bottom)) return false;
  for (int I = 0; I < 4; ++I)
    if ((X[I] != Rect.Left && X[I] != Rect.Right) || (Y[I] != Rect.Top && Y[I] != Rect.Bottom)) return false;
  return true;
}

std::vector<std::string_view> Lines(std::string_view Bytes) {
  std::vector<std::string_view> Out;
  std::size_t Start = 0;
  while (Start <= Bytes.size()) {
    std::size_t End = Bytes.find('\n', Start);
    if (End == std::string_view::npos) End = Bytes.size();
    std::string_view Line = Bytes.substr(Start, End - Start);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    Out.push_back(Line);
    Start = End + 1;
  }
  return Out;
}

std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

std::string Latin1ToUTF8(std::string_view Bytes) {
  std::u16string Text;
  for (char B : Bytes) Text.push_back(static_cast<char16_t>(static_cast<unsigned char>(B)));
  return UTF16ToUTF8(Text);
}

// A DXF name as a person reads it, from the drawing's code page.
std::string DxfNameText(const std::string& Raw, const std::string& CodePage) {
  std::string Text;
  if (CodePage == "ANSI_932")
    if (const std::optional<std::u16string> Wide = ShiftJISToUTF16(Raw)) Text = UTF16ToUTF8(*Wide);
  if (Text.empty()) Text = UTF8ToUTF16(Raw) ? Raw : Latin1ToUTF8(Raw);
  return ShownDxfName(Text);
}

// An ASCII DXF: group codes and values in pairs of lines.
bool ReadDxf(std::string_view Bytes, std::vector<TGroup>& Groups, std::string& Problem) {
  const std::vector<std::string_view> L = Lines(Bytes);
  std::map<std::string, std::size_t> Index;
  const auto GroupOf = [&](const std::string& Name) -> TGroup& {
    const auto [It, New] = Index.try_emplace(Name, Groups.size());
    if (New) Groups.push_back({Name, {}, 1});
    return Groups[It->second];
  };
  std::string Section, Block, CodePage;
  bool Seen = false;
  for (std::size_t I = 0; I + 1 < L.size();) {
    double CodeValue = 0;
    if (!ParseNumber(L[I], CodeValue)) {
      Problem = "line " + std::to_string(I + 1) + " is no DXF group code";
      return false;
    }
    const std::string Value(Trimmed(L[I + 1]));
    I += 2;
    // The header variable $DWGCODEPAGE: its value follows in group 3.
    if (CodeValue == 9 && Value == "$DWGCODEPAGE" && I + 1 < L.size() && Trimmed(L[I]) == "3")
      CodePage = std::string(Trimmed(L[I + 1]));
    if (CodeValue != 0) continue;
    Seen = true;
    if (Value == "SECTION" && I + 1 < L.size()) {
      Section = std::string(Trimmed(L[I + 1]));
      continue;
    }
    if (Value == "BLOCK") {
      for (std::size_t J = I; J + 1 < L.size() && Trimmed(L[J]) != "0"; J += 2)
        if (Trimmed(L[J]) == "2") Block = std::string(Trimmed(L[J + 1]));
      continue;
    }
    if (Value == "ENDBLK") {
      Block.clear();
      continue;
    }
    if (Value != "SOLID") continue;
    double X[4] = {}, Y[4] = {};
    int Colour = 256;
    for (; I + 1 < L.size() && Trimmed(L[I]) != "0"; I += 2) {
      double Code = 0, Number = 0;
      if (!ParseNumber(L[I], Code)) break;
      const int C = static_cast<int>(Code);
      if ((C >= 10 && C <= 13) || (C >= 20 && C <= 23) || C == 62) {
        if (!ParseNumber(L[I + 1], Number)) {
          Problem = "line " + std::to_string(I + 2) + " is no number";
          return false;
        }
        if (C >= 10 && C <= 13) X[C - 10] = Number;
        else if (C >= 20 && C <= 23) Y[C - 20] = Number;
        else Colour = static_cast<int>(Number);
      }
    }
    TRect Rect;
    if (!MakeRect(X, Y, Colour != 255, Rect)) continue;  // not a square of a symbol
    GroupOf(Section == "BLOCKS" && !Block.empty() ? Block : "*Model_Space").Rects.push_back(Rect);
  }
  if (!Seen) {
    Problem = "no DXF entities";
    return false;
  }
  for (TGroup& Group : Groups)
    if (Group.Name != "*Model_Space") Group.Name = DxfNameText(Group.Name, CodePage);
  return true;
}

std::string LispUnescaped(const std::string& Text) {
  std::string Out;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\\' && I + 1 < Text.size()) ++I;
    Out.push_back(Text[I]);
  }
  return Out;
}

// Our block script: the BLOCK line's name, the SOLID lines, the insertion scale.
bool ReadScript(std::string_view Bytes, std::vector<TGroup>& Groups) {
  static const std::regex Name(R"re(\(cons 0 "BLOCK"\) \(cons 2 "((?:[^"\\]|\\.)*)"\))re");
  static const std::regex Solid(
      R"(\(cons 62 (wh|bk)\) ?\(cons 420 (?:white|black)\) ?\(cons 10 \(list (\S+) (\S+) \S+\)\) \(cons 11 \(list (\S+) (\S+) \S+\)\) \(cons 12 \(list (\S+) (\S+) \S+\)\) \(cons 13 \(list (\S+) (\S+) \S+\)\)\)\)$)");
  static const std::regex Insert(R"re(\(command "_-INSERT" "(?:[^"\\]|\\.)*" "0,0" (\S+) \S+ 0\))re");
  bool Any = false;
  for (const std::string_view Line : Lines(Bytes)) {
    std::string Text(Line);
    // The script is in the system's code page, where a Shift JIS trail
    // byte may be 0x5C: the name's line is read as text first, in UTF-8,
    // whose bytes are never a backslash inside a character.
    if (Text.find("(cons 0 \"BLOCK\")") != std::string::npos)
      if (const std::optional<std::u16string> Wide = FromAnsiExact(Line)) Text = UTF16ToUTF8(*Wide);
    std::smatch M;
    if (std::regex_search(Text, M, Name)) {
      Groups.push_back({LispUnescaped(M[1]), {}, 1});
    } else if (std::regex_search(Text, M, Solid) && !Groups.empty()) {
      double X[4], Y[4];
      bool Numbers = true;
      for (int K = 0; K < 4; ++K) {
        Numbers = Numbers && ParseNumber(M[static_cast<std::size_t>(2 + 2 * K)].str(), X[K]) &&
                  ParseNumber(M[static_cast<std::size_t>(3 + 2 * K)].str(), Y[K]);
      }
      TRect Rect;
      if (Numbers && MakeRect(X, Y, M[1] == "bk", Rect)) Groups.back().Rects.push_back(Rect);
      Any = true;
    } else if (std::regex_search(Text, M, Insert) && !Groups.empty()) {
      double Scale = 1;
      if (ParseNumber(M[1].str(), Scale) && Scale > 0) Groups.back().Scale = Scale;
    }
  }
  return Any;
}

// The symbol of one group of squares, or the reason there is none.
bool ReadGroup(const TGroup& Group, TFoundSymbol& Found, std::string& Problem) {
  std::vector<TRect> Dark;
  for (const TRect& R : Group.Rects)
    if (R.Dark) Dark.push_back(R);
  if (Dark.empty()) {
    Problem = "no dark squares";
    return false;
  }
  double Left = Dark[0].Left, Right = Dark[0].Right, Top = Dark[0].Top, Bottom = Dark[0].Bottom, Unit = 0;
  for (const TRect& R : Dark) {
    Left = std::min(Left, R.Left);
    Right = std::max(Right, R.Right);
    Top = std::max(Top, R.Top);
    Bottom = std::min(Bottom, R.Bottom);
    const double Edge = std::min(R.Right - R.Left, R.Top - R.Bottom);
    Unit = Unit == 0 ? Edge : std::min(Unit, Edge);
  }
  // The finder patterns sit in three corners: the dark squares span the
  // symbol without its quiet zone.
  const double Across = (Right - Left) / Unit, Down = (Top - Bottom) / Unit;
  const auto Side = static_cast<std::int32_t>(std::lround(Across));
  const auto OnGrid = [&](double Value) { return std::abs(Value - std::round(Value)) < 1e-6; };
  if (!OnGrid(Across) || !OnGrid(Down) || std::lround(Down) != Side || Side < 21 || Side > 177) {
    Problem = "the squares span " + std::to_string(Across) + " x " + std::to_string(Down) + " modules: no QR Code";
    return false;
  }
  std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Side * Side), 0);
  for (const TRect& R : Dark) {
    const double C0 = (R.Left - Left) / Unit, C1 = (R.Right - Left) / Unit, R0 = (Top - R.Top) / Unit, R1 = (Top - R.Bottom) / Unit;
    if (!OnGrid(C0) || !OnGrid(C1) || !OnGrid(R0) || !OnGrid(R1)) {
      Problem = "a square is off the module grid";
      return false;
    }
    for (auto Row = std::lround(R0); Row < std::lround(R1); ++Row)
      for (auto Column = std::lround(C0); Column < std::lround(C1); ++Column)
        Modules[static_cast<std::size_t>(Row * Side + Column)] = 1;
  }
  std::string Why;
  const std::optional<TGridReading> Reading = ReadGrid(Side, Modules, &Why);
  if (!Reading) {
    Problem = Why;
    return false;
  }
  Found = {Group.Name, Unit * Group.Scale, Side, *Reading};
  return true;
}

}  // namespace

TDrawingRead ReadDrawing(std::string_view Bytes) {
  TDrawingRead Result;
  std::vector<TGroup> Groups;
  std::string Problem;
  if (!ReadScript(Bytes, Groups)) {
    Groups.clear();
    if (!ReadDxf(Bytes, Groups, Problem)) {
      Result.Problems.push_back("neither a DXF file nor a block script: " + Problem);
      return Result;
    }
  }
  for (const TGroup& Group : Groups) {
    if (Group.Rects.empty()) continue;
    TFoundSymbol Found;
    if (ReadGroup(Group, Found, Problem))
      Result.Symbols.push_back(std::move(Found));
    else
      Result.Problems.push_back("block " + Group.Name + ": " + Problem);
  }
  if (Result.Symbols.empty() && Result.Problems.empty()) Result.Problems.push_back("no QR symbol in the file");
  return Result;
}
