"""Reads a DXF file of many blocks with ezdxf, an independent DXF library, in
its strict reader (whether it loads the file at all) and its recover mode,
which reads names and texts in the DXF unicode notation (\\U+XXXX) as
AutoCAD writes them; prints what the tests check: STRICT ok or the strict
reader's error, the audit's findings; per block its name
(as JSON) and its modules as rows of 0 and 1, painted from its SOLIDs
(colour 255 the background, which gives the size, colour 250 the dark
squares, of any size); then every INSERT and TEXT of model space."""
import json
import sys

import ezdxf
from ezdxf import recover


def corners(solid):
    points = [solid.dxf.get(name) for name in ("vtx0", "vtx1", "vtx2", "vtx3")]
    xs = [p.x for p in points]
    ys = [p.y for p in points]
    return min(xs), max(xs), min(ys), max(ys)


def paint(block):
    size = 0
    dark = []
    for entity in block:
        if entity.dxftype() != "SOLID":
            print("OTHER", entity.dxftype())
            continue
        x0, x1, y0, y1 = corners(entity)
        if entity.dxf.color == 255:
            size = int(round(x1 - x0))
        else:
            dark.append((x0, x1, y0, y1))
    if size == 0 and dark:  # no background: the squares' extent
        size = int(round(max(d[1] for d in dark)))
    rows = [["0"] * size for _ in range(size)]
    for x0, x1, y0, y1 in dark:
        for row in range(int(round(-y1)), int(round(-y0))):
            for column in range(int(round(x0)), int(round(x1))):
                rows[row][column] = "1"
    return ["".join(r) for r in rows]


def main(path):
    # The strict reader first: it takes a name only as the file's code page
    # writes it, never as \\U+XXXX in an R12 table.
    try:
        ezdxf.readfile(path)
        print("STRICT ok")
    except ezdxf.DXFError as error:
        print("STRICT", type(error).__name__)
    doc, auditor = recover.readfile(path)
    print("AUDIT", len(auditor.errors))
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        rows = paint(block)
        print("BLOCK", json.dumps(block.name), len(rows))
        for row in rows:
            print(row)
    for entity in doc.modelspace():
        if entity.dxftype() == "INSERT":
            print("INSERT", json.dumps(entity.dxf.name), repr(entity.dxf.insert.x), repr(entity.dxf.insert.y),
                  repr(entity.dxf.xscale))
        elif entity.dxftype() == "TEXT":
            print("TEXT", json.dumps(entity.dxf.text), repr(entity.dxf.insert.x), repr(entity.dxf.insert.y),
                  repr(entity.dxf.height))
        else:
            print("OTHER", entity.dxftype())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
