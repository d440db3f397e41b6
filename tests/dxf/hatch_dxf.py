"""Hatches through ezdxf, an independent DXF library.
    hatch_dxf.py audit FILE.dxf SIDE
        audits the file; prints "errors N", then the first HATCH filled by
        the even-odd rule at each module (rows top first, '1' dark) of the
        SIDE x SIDE grid whose top-left corner is the origin.
    hatch_dxf.py make GRID.txt OUT.dxf AC1015|AC1032
        draws a module grid (qrcode-cli -f grid) as another program would:
        in model space one hatch with a polyline path per dark module, and
        in a block QR_E one hatch with a path of four line edges per dark
        module, inserted once."""
import sys

import ezdxf


def vertices(path):
    if path.type == ezdxf.entities.BoundaryPathType.POLYLINE:
        return [(v[0], v[1]) for v in path.vertices]
    return [(edge.start[0], edge.start[1]) for edge in path.edges]


def audit(name, side):
    doc = ezdxf.readfile(name)
    auditor = doc.audit()
    print("errors", len(auditor.errors))
    hatch = [e for e in doc.modelspace() if e.dxftype() == "HATCH"][0]
    width = height = side
    # Each vertical edge flips the modules left of it on the rows it spans.
    flips = [[0] * (width + 1) for _ in range(height)]
    for path in hatch.paths:
        loop = vertices(path)
        for (x0, y0), (x1, y1) in zip(loop, loop[1:] + loop[:1]):
            if abs(x0 - x1) > 1e-9:
                continue
            column = int(round(x0))
            for row in range(int(round(-max(y0, y1))), int(round(-min(y0, y1)))):
                flips[row][0] ^= 1
                flips[row][column] ^= 1
    for row in flips:
        inside, line = 0, []
        for column in range(width):
            inside ^= row[column]
            line.append("1" if inside else "0")
        print("".join(line))
    return 0


def make(grid_name, target, version):
    rows = [line.strip() for line in open(grid_name, encoding="ascii") if line.strip()]
    doc = ezdxf.new(version)
    space = doc.modelspace()
    block = doc.blocks.new(name="QR_E")
    polylines = space.add_hatch(color=7)
    edges = block.add_hatch(color=7)
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            if cell != "1":
                continue
            square = [(c, -r), (c + 1, -r), (c + 1, -r - 1), (c, -r - 1)]
            polylines.paths.add_polyline_path(square, is_closed=True)
            path = edges.paths.add_edge_path()
            for a, b in zip(square, square[1:] + square[:1]):
                path.add_line(a, b)
    space.add_blockref("QR_E", (0, -500))
    doc.saveas(target)
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "audit":
        sys.exit(audit(sys.argv[2], int(sys.argv[3])))
    sys.exit(make(sys.argv[2], sys.argv[3], sys.argv[4]))
