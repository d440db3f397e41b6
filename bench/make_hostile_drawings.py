"""Writes the drawings that are hostile to reading, into the folder given:
- separate.dxf: 256,000 unit SOLIDs 10 units apart in model space, as a
  building's drawing holds filled shapes;
- far.dxf: the same, 1e10 units from the origin;
- touching.dxf: 10 M touching unit SOLIDs (a floor of tiles), 3,163 a row;
- hatches.dxf: 1,000 solid hatches of two unit squares 3,999 apart (with
  ezdxf, as CAD applications write hatches).
    make_hostile_drawings.py FOLDER"""
import sys

import ezdxf


def pairs(*items):
    return "".join(f"{code:>3}\r\n{value}\r\n" for code, value in items)


def solids(count, offset):
    side = int(count ** 0.5) + 1
    out = [pairs((0, "SECTION"), (2, "ENTITIES"))]
    for i in range(count):
        x, y = offset + 10.0 * (i % side), offset + 10.0 * (i // side)
        out.append(pairs((0, "SOLID"), (8, "0"), (10, x), (20, y + 1), (30, 0.0), (11, x + 1), (21, y + 1), (31, 0.0),
                         (12, x), (22, y), (32, 0.0), (13, x + 1), (23, y), (33, 0.0)))
    out.append(pairs((0, "ENDSEC"), (0, "EOF")))
    return "".join(out)


def touching(path, count):
    side = int(count ** 0.5) + 1
    with open(path, "w", encoding="ascii", newline="") as out:
        out.write(pairs((0, "SECTION"), (2, "ENTITIES")))
        chunk = []
        for i in range(count):
            x, y = i % side, i // side
            chunk.append(f"0\nSOLID\n8\n0\n10\n{x}\n20\n{y + 1}\n11\n{x + 1}\n21\n{y + 1}\n"
                         f"12\n{x}\n22\n{y}\n13\n{x + 1}\n23\n{y}\n")
            if len(chunk) == 100000:
                out.write("".join(chunk))
                chunk = []
        out.write("".join(chunk))
        out.write(pairs((0, "ENDSEC"), (0, "EOF")))


def main(folder):
    open(f"{folder}/separate.dxf", "w", encoding="ascii", newline="").write(solids(256000, 0.0))
    open(f"{folder}/far.dxf", "w", encoding="ascii", newline="").write(solids(256000, 1e10))
    touching(f"{folder}/touching.dxf", 10_000_000)
    doc = ezdxf.new("R2010")
    space = doc.modelspace()
    for i in range(1000):
        hatch = space.add_hatch(color=250)
        for a in (0.0, 3999.0):
            x = 10000.0 * i + a
            hatch.paths.add_polyline_path([(x, a), (x + 1, a), (x + 1, a + 1), (x, a + 1)], is_closed=True)
    doc.saveas(f"{folder}/hatches.dxf")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
