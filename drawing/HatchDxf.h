#pragma once
// The QR block as one hatch: a DXF of release 2000 ("AC1015"), the first
// that carries a HATCH. Its model space holds what the block is made of, as
// the release 12 file's does: the background SOLID (colour 255) unless the
// style leaves it out, then one HATCH (colour 250, see HatchGroups.h) with a
// boundary path per outline of the dark modules. Header, the nine tables
// with their handles (block records for model and paper space), the two
// spaces' blocks, the entities and the objects' root dictionary.

#include "drawing/BlockStyle.h"
#include "drawing/ModuleSquare.h"
#include "qrcode/QRCodeSymbol.h"

// The file's items (one record each, lines joined by CR LF) to Sink.
void EmitHatchDxf(const TQRCodeSymbol& Symbol, const TTextSink& Sink, const TBlockStyle& Style = {});
