#pragma once
// Points between the automation value type and the DXF writer.

#include "cad/Variant.h"
#include "dxf/MakeR12Dxf_V.h"

// X, Y and Z from elements 0, 1 and 2 of an array variant, each converted to
// a floating value. Raises EVariantTypeCastError when the value is not an
// array of at least three elements or an element is no number.
TDxfPoint3D VariantToPoint3D(const TVariant& Point);
// The automation form of a point: an array of three doubles.
TVariant Point3DToVariant(const TDxfPoint3D& Point);
