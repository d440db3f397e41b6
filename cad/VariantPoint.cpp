/*
 * Converts points both ways between an automation array in X, Y, Z order and the DXF writer's
 * point struct.
 */
#include "cad/VariantPoint.h"

TDxfPoint3D VariantToPoint3D(const TVariant& Point) {
  const TVariant::TArray& Elements = Point.AsArray();
  // Elements past the third are ignored: {1, 2, 3, 4} gives the point (1, 2, 3).
  if (Elements.size() < 3) throw EVariantTypeCastError("A point needs three coordinates");
  return TDxfPoint3D{Elements[0].AsDouble(), Elements[1].AsDouble(), Elements[2].AsDouble()};
}

TVariant Point3DToVariant(const TDxfPoint3D& Point) { return TVariant::TArray{Point.X, Point.Y, Point.Z}; }
