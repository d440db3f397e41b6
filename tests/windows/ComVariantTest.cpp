// Our automation values through COM's VARIANT and back.

#include <gtest/gtest.h>

#include "cad/VariantPoint.h"
#include "cad/windows/ComVariant.h"

TEST(ComVariant, ValuesComeBackAsTheyWent) {
  const TVariant Values[] = {
      TVariant(),
      TVariant(std::int32_t{-7}),
      TVariant(2.5),
      TVariant(u"日本 \"QR\""),
      TVariant(u""),
      Point3DToVariant({3, -5, 0}),
      TVariant(TVariant::TArray{TVariant(u"a"), TVariant(std::int32_t{1})}),
  };
  // The first element decides how an array is compared: the point's numbers one by one as doubles,
  // the array starting with text as a whole, like the plain values.
  for (const TVariant& Value : Values) {
    const TComVariant Com(Value);
    const TVariant Back = FromComVariant(*Com.Get());
    // Numbers in an array travel as doubles.
    if (Value.IsArray() && !Value.AsArray().empty() &&
        !std::holds_alternative<std::u16string>(Value.AsArray()[0].Value())) {
      // Sizes must match first, as the loop indexes both arrays.
      ASSERT_EQ(Back.AsArray().size(), Value.AsArray().size());
      for (std::size_t I = 0; I < Back.AsArray().size(); ++I)
        EXPECT_EQ(Back.AsArray()[I].AsDouble(), Value.AsArray()[I].AsDouble());
    } else {
      EXPECT_EQ(Back, Value);
    }
  }
}

TEST(ComVariant, PointsAreArraysOfThreeDoubles) {
  const TComVariant Point(Point3DToVariant({1, -29, 0}));
  ASSERT_EQ(Point.Get()->vt, VT_ARRAY | VT_R8);
  // -1 is neither of the expected bounds, so a call that fails and writes nothing can't pass.
  LONG Low = -1, High = -1;
  SafeArrayGetLBound(Point.Get()->parray, 1, &Low);
  SafeArrayGetUBound(Point.Get()->parray, 1, &High);
  EXPECT_EQ(Low, 0);
  EXPECT_EQ(High, 2);

  // COM marks an argument left out as VT_ERROR with DISP_E_PARAMNOTFOUND; it carries no value, so
  // converting it back must throw.
  VARIANT Omitted;
  SetOmitted(Omitted);
  EXPECT_EQ(Omitted.vt, VT_ERROR);
  EXPECT_EQ(Omitted.scode, DISP_E_PARAMNOTFOUND);
  EXPECT_THROW(FromComVariant(Omitted), EVariantTypeCastError);
}
