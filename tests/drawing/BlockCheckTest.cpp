/*
 * Expects the check made before writing to accept real symbols in two block styles, and to refuse
 * a spoiled list of squares for the right reason. The helpers build a symbol and list one square
 * for each dark module visited. Each spoiled case starts from a fresh list, so one alteration does
 * not carry over into the next.
 */
#include <gtest/gtest.h>

#include "drawing/BlockCheck.h"

#include <functional>
#include <memory>

namespace {

std::unique_ptr<TQRCodeSymbol> Symbol(const std::u16string& Text, std::int32_t QuietZone) {
  auto S = std::make_unique<TQRCodeSymbol>();
  S->BeginUpdate();
  S->SetQuietZone(QuietZone);
  S->SetData(Text);
  S->SetErrorCorrectionOrdinal(ecoQ);
  S->EndUpdate(true);
  return S;
}

std::vector<TModuleSquare> Squares(const TQRCodeSymbol& S) {
  std::vector<TModuleSquare> Out;
  VisitDarkModules(S, {}, [&](std::int32_t R, std::int32_t C) { Out.push_back(ModuleSquare(R, C)); });
  return Out;
}

}  // namespace

TEST(BlockCheck, EveryStyleOfRealSymbolsPasses) {
  for (const char16_t* Text : {u"HELLO", u"日本語 https://example.com/", u"0123456789"})
    for (std::int32_t Quiet : {4, 0})
      for (const TBlockStyle Style : {TBlockStyle{}, TBlockStyle{false, TBlockGeometry::Rectangles}})
        EXPECT_NO_THROW(CheckBlockBeforeWriting(*Symbol(Text, Quiet), Style));
}

TEST(BlockCheck, SquaresThatAreNotTheSymbolAreRefused) {
  const std::unique_ptr<TQRCodeSymbol> Made = Symbol(u"CHECK", 4);
  const TQRCodeSymbol& S = *Made;
  struct TCase {
    const char* Why;
    std::function<void(std::vector<TModuleSquare>&)> Spoil;
    TWord Wrong;
  };
  // Row 0, column 0 lies in the quiet zone of four modules, so a square there covers a light
  // module whatever the text is. The first three cases change which modules are painted, the last
  // two the shape or place of one square, hence the two expected words.
  const TCase Cases[] = {
      {"a module missing", [](auto& Q) { Q.pop_back(); }, TWord::BlockCheckPainted},
      {"a module twice", [](auto& Q) { Q.push_back(Q.front()); }, TWord::BlockCheckPainted},
      {"a light module painted", [](auto& Q) { Q.push_back(ModuleSquare(0, 0)); }, TWord::BlockCheckPainted},
      {"corners out of order", [](auto& Q) { std::swap(Q[0].P1, Q[0].P4); }, TWord::BlockCheckOffGrid},
      {"off the grid",
       [](auto& Q) {
         Q[0].P1.X += 0.5;
         Q[0].P3.X += 0.5;
       },
       TWord::BlockCheckOffGrid},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    std::vector<TModuleSquare> Q = Squares(S);
    C.Spoil(Q);
    try {
      CheckSquares(S, Q);
      ADD_FAILURE() << "passed";
    } catch (const EBlockCheckError& Error) {
      // The general failure is the outer word and the reason is its single inner word, so a
      // refusal for another reason still fails the case.
      EXPECT_EQ(Error.Said().Kind, TWord::BlockCheckFailed);
      ASSERT_EQ(Error.Said().Inner.size(), 1u);
      EXPECT_EQ(Error.Said().Inner[0].second.Kind, C.Wrong);
    }
  }
}
