// Points between the automation value type and the DXF writer.

#include <gtest/gtest.h>

#include "cad/VariantPoint.h"

// Converts automation arrays to DXF points and back, covering mixed element types, empty elements
// and values that must be refused.
TEST(VariantPoint, Conversions) {
  const TDxfPoint3D P = VariantToPoint3D(TVariant::TArray{TVariant(std::int32_t{3}), TVariant(-5.5), TVariant(u" 2 ")});
  EXPECT_EQ(P.X, 3.0);
  EXPECT_EQ(P.Y, -5.5);
  EXPECT_EQ(P.Z, 2.0);
  // Empty elements count as 0, and a fourth element is accepted.
  const TDxfPoint3D Empty = VariantToPoint3D(TVariant::TArray{TVariant(), TVariant(), TVariant(), TVariant(9.0)});
  EXPECT_EQ(Empty.X, 0.0);
  const TDxfPoint3D Back = VariantToPoint3D(Point3DToVariant({1, -2, 0}));
  EXPECT_EQ(Back.Y, -2.0);

  // Refused with a cast error: no array at all, only two elements, text that is no number, and an
  // array as an element.
  const TVariant Bad[] = {TVariant(), TVariant(1.0), TVariant(TVariant::TArray{TVariant(1.0), TVariant(2.0)}),
                          TVariant(TVariant::TArray{TVariant(u"x"), TVariant(1.0), TVariant(1.0)}),
                          TVariant(TVariant::TArray{TVariant(TVariant::TArray{}), TVariant(1.0), TVariant(1.0)})};
  for (const TVariant& V : Bad) EXPECT_THROW(VariantToPoint3D(V), EVariantTypeCastError);
}
