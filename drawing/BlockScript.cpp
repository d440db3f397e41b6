/*
 * Writes the AutoLISP that defines a QR block with entmake and, for a single block, inserts it and
 * hands it to the user to place. EmitBlockDefinition is the shared core: it sends BLOCK, the
 * background, the modules and ENDBLK to a sink. Its lines read the LISP variables bk, wh, black
 * and white, so ScriptColourLine has to run before them, as EmitBlockScript arranges. Names reach
 * the core already escaped and converted, since they are put between quotes as they are.
 */
#include "drawing/BlockScript.h"

#include "drawing/HatchGroups.h"
#include "drawing/Outlines.h"
#include "text/NumberText.h"
#include "platform/AnsiText.h"

namespace {

void AppendPoint(std::string& Line, const TDxfPoint3D& Point) {
  AppendFixed1(Line, Point.X);
  Line.push_back(' ');
  AppendFixed1(Line, Point.Y);
  Line.push_back(' ');
  AppendFixed1(Line, Point.Z);
}

// The corners as the script's SOLID lines end: (cons 10 (list P1)) ... ))))
void AppendCorners(std::string& Line, const TModuleSquare& Square) {
  const TDxfPoint3D* Corners[4] = {&Square.P1, &Square.P2, &Square.P3, &Square.P4};
  for (int K = 0; K < 4; ++K) {
    Line +=
        K == 0 ? "(cons 10 (list " : (K == 1 ? " (cons 11 (list " : (K == 2 ? " (cons 12 (list " : " (cons 13 (list "));
    AppendPoint(Line, *Corners[K]);
    Line += "))";
  }
  // Closes the (list and the (entmake that the caller's text opened, so nothing may be added to
  // the line after the corners.
  Line += "))";
}

std::string Ansi(const std::u16string& Text) { return ToAnsi(Text); }

// One group as an element of an entmake list: (cons code value), a point
// as (list code x y [z]).
void AppendLispGroup(std::string& Line, const THatchGroup& Group) {
  const std::string Code = std::to_string(Group.Code);
  if (const auto* I = std::get_if<std::int32_t>(&Group.Value)) {
    Line += "(cons " + Code + " " + std::to_string(*I) + ")";
  } else if (const auto* D = std::get_if<double>(&Group.Value)) {
    Line += "(cons " + Code + " ";
    AppendFixed1(Line, *D);
    Line += ")";
  } else if (const auto* S = std::get_if<std::string>(&Group.Value)) {
    // The text goes in unescaped, so it must already be valid inside a LISP literal.
    Line += "(cons " + Code + " \"" + *S + "\")";
  } else if (const auto* P = std::get_if<std::vector<double>>(&Group.Value)) {
    // A point needs list, as cons takes just two arguments: code 10 with 1 and 2 gives (list 10
    // 1.0 2.0).
    Line += "(list " + Code;
    for (const double V : *P) {
      Line.push_back(' ');
      AppendFixed1(Line, V);
    }
    Line += ")";
  } else if (const auto* E = std::get_if<TLispExpression>(&Group.Value)) {
    // Written without quotes, so that LISP evaluates it when the script runs; the hatch's colours
    // come from bk and black this way.
    Line += "(cons " + Code + " " + E->Text + ")";
  }
}

// The hatch as one entmake over several lines: the entity's groups, then a
// line per boundary path, then the closing groups.
void EmitHatchEntmake(const TQRCodeSymbol& Symbol, const TTextSink& Sink) {
  const std::vector<THatchGroup> Groups =
      HatchGroups(SymbolOutlines(Symbol), {{62, TLispExpression{"bk"}}, {420, TLispExpression{"black"}}});
  std::string Line = "  (entmake (list";
  for (const THatchGroup& Group : Groups) {
    // Codes 92 and 75 begin a boundary path and the closing groups. Breaking the line before them
    // is harmless, because a LISP list may run over several lines.
    if (Group.Code == 92 || Group.Code == 75) {
      Sink(Line);
      Line = "   ";
    }
    Line.push_back(' ');
    AppendLispGroup(Line, Group);
  }
  // The loop sends a line when the next one begins, so the last is still pending here and takes
  // the two closing parentheses.
  Sink(Line + "))");
}

// A module line with its CR LF, coordinates of up to four characters.
constexpr std::size_t MaxModuleLine = 240;

}  // namespace

std::filesystem::path ScriptPath(const std::filesystem::path& ExecutableDirectory) {
  return ExecutableDirectory / ScriptFileName;
}

// Backslash and quote are doubled or prefixed so that the literal neither ends early nor changes:
// a"b\c becomes a\"b\\c.
std::u16string LispEscaped(const std::u16string& Text) {
  std::u16string Out;
  Out.reserve(Text.size() + 8);
  for (char16_t C : Text) {
    switch (C) {
      case u'\\': Out += u"\\\\"; break;
      case u'"': Out += u"\\\""; break;
      case u'\n': Out += u"\\n"; break;
      case u'\r': Out += u"\\r"; break;
      case u'\t': Out += u"\\t"; break;
      default:
        if (C < 0x20 || C == 0x7F) {
          Out.push_back(u'\\');
          // Three octal digits, padded with zeros, so that a digit following in the text is not
          // read as part of the code: U+001B gives \033 and U+007F gives \177.
          Out.push_back(static_cast<char16_t>(u'0' + ((C >> 6) & 7)));
          Out.push_back(static_cast<char16_t>(u'0' + ((C >> 3) & 7)));
          Out.push_back(static_cast<char16_t>(u'0' + (C & 7)));
        } else {
          Out.push_back(C);
        }
    }
  }
  return Out;
}

void EmitBlockDefinition(const TQRCodeSymbol& Symbol, std::string_view Name, const TTextSink& Sink,
                         const TColumnHook& OnColumn, const TBlockStyle& Style) {
  Sink("  (entmake (list (cons 0 \"BLOCK\") (cons 2 \"" + std::string(Name) +
       "\") (cons 8 \"0\") (cons 10 (list 0.0 0.0 0.0)) (cons 70 0)))");
  std::string Background = "  (entmake (list (cons 0 \"SOLID\") (cons 8 \"0\") (cons 62 wh)(cons 420 white)";
  AppendCorners(Background, BackgroundSquare(Symbol.Columns(), Symbol.Rows()));
  if (Style.Background) Sink(Background);
  if (Style.Geometry == TBlockGeometry::Hatch) {
    if (OnColumn) OnColumn(0, Symbol.Columns());
    EmitHatchEntmake(Symbol, Sink);
    Sink("  (entmake (list (cons 0 \"ENDBLK\")))");
    return;
  }

  EmitSquareColumns(Symbol, Style.Geometry, Sink, OnColumn, MaxModuleLine,
                    [](std::string& Item, const TModuleSquare& Square) {
                      // Modules of one item are separated by CR LF with none at the end, as the
                      // sink's receiver ends the item itself.
                      if (!Item.empty()) Item += "\r\n";
                      Item += "  (entmake (list (cons 0 \"SOLID\") (cons 8 \"0\") (cons 62 bk) (cons 420 black) ";
                      AppendCorners(Item, Square);
                    });

  // AutoCAD creates the block when ENDBLK arrives; without it the entities sent so far would
  // define nothing.
  Sink("  (entmake (list (cons 0 \"ENDBLK\")))");
}

void EmitBlockScript(const TQRCodeSymbol& Symbol, const std::u16string& BlockName, double Scale, const TTextSink& Sink,
                     const TColumnHook& OnColumn, const TBlockStyle& Style, std::u16string_view NotMade) {
  const std::string Name = Ansi(LispEscaped(BlockName));
  const std::string ScaleText = FormatShortest(Scale);
  // The defun and its closing parenthesis at the end are both LISP comments, so the body runs as
  // soon as the file is loaded.
  Sink(";;(defun makeQRblock(  / bk wh black white elast elast2)");
  Sink(ScriptColourLine);
  EmitBlockDefinition(Symbol, Name, Sink, OnColumn, Style);
  // If the definition failed, the message is printed and the whole progn, with its insertion, is
  // skipped.
  Sink(" (if (not (tblsearch \"BLOCK\" \"" + Name + "\"))");
  Sink(Ansi(u"    (princ \"\\n" + LispEscaped(std::u16string(NotMade)) + u"\")"));
  Sink("   (progn");
  Sink("      (setvar \"CMDECHO\" 0)");
  Sink("      (setq elast (entlast))");
  Sink("      (command \"_-INSERT\" \"" + Name + "\" \"0,0\" " + ScaleText + " " + ScaleText + " 0)");
  Sink("      (setq elast2 (entlast))");
  // The last entity before and after the insertion is compared. If they are equal nothing was
  // inserted, and going on would copy and erase an older entity of the drawing.
  Sink("      (if (not (equal elast elast2))");
  Sink("        (progn");
  // The insert is copied with base point 0,0 and erased, then pasted, so that the user picks where
  // it goes.
  Sink("          (command \"_COPYBASE\" \"0,0\" elast2 \"\")");
  Sink("          (command \"_ERASE\" elast2 \"\")");
  Sink("          (setvar \"CMDECHO\" 1)");
  Sink("          (command \"_PASTECLIP\")");
  Sink("        )");
  Sink("      )");
  Sink("      (setvar \"CMDECHO\" 1)");
  Sink("    )");
  Sink("  )");
  Sink("  (princ)");
  Sink(";;)");
}

TLineList BuildBlockScript(const TQRCodeSymbol& Symbol, const std::u16string& BlockName, double Scale,
                           const TColumnHook& OnColumn, const TBlockStyle& Style, std::u16string_view NotMade) {
  TLineList Lines;
  EmitBlockScript(
      Symbol, BlockName, Scale, [&](std::string_view Item) { Lines.emplace_back(Item); }, OnColumn, Style, NotMade);
  return Lines;
}

// A path needs the escaping for its backslashes: C:\QR\a.lsp is written "C:\\QR\\a.lsp". The
// (princ) hides the value load returns.
std::u16string LoadLine(const std::u16string& Path) { return u"(load \"" + LispEscaped(Path) + u"\")(princ)"; }

std::u16string LoadCommand(const std::u16string& Path) { return LoadLine(Path) + u"\r"; }
