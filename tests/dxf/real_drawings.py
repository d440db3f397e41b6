"""Makes drawings that hold a QR Code the way other programs and real
drawings do, with ezdxf, an independent DXF library, from a module grid
(qrcode-cli -f grid: one line per row, 1 dark, the quiet zone included).
Each drawing is written into FOLDER under the name given below; every one
must read as the symbol's text and nothing else.
    real_drawings.py GRID FOLDER
- columns.dxf: the code beside nine 600 x 600 column squares;
- framed.dxf: the code inside a frame of four thin SOLID strips;
- thirds.dxf: modules of 1/3 unit, corners written with 6 decimals;
- points.dxf: modules of 25.4/72 mm, corners written with 6 decimals;
- enlarged.dxf: every module drawn 1 % larger, to hide the seams;
- background.dxf: a background of colour 7 with true-colour white under the
  modules, as other programs write it;
- squares.dxf: each module a closed LWPOLYLINE square of half a module
  whose width, half a module, fills it;
- squares3.dxf, squaresfar.dxf: the same squares of modules of 25.4/72 mm,
  their coordinates rounded to 3 decimals, near the origin and at survey
  coordinates around 2e7;
- rows.dxf: each run of dark modules in a row one LWPOLYLINE segment a
  module wide;
- r12.dxf: the same rows as R12 POLYLINEs of VERTEXes with a width;
- traces.dxf: each module a TRACE;
- touching.dxf (read apart: three codes): the code three times in a row,
  the first two touching, the third two modules from the second;
- nested.dxf (read apart: placements): the code in block INNER, placed at
  (10,20) in MID, placed at (100,0) turned 90 degrees in OUTER, placed at
  (1000,1000); and INNER as a MINSERT of 2 rows 100 apart and 3 columns
  200 apart at (5000,0);
- extrusions.dxf (read apart: placements): INNER placed with extrusions
  (0,0,2) at (0,0), (0,0,-3) at (-30,40), and (0,0.6,0.8), a tilted plane,
  at (100,50) of its own plane;
- layouts.dxf (read apart: several codes): the code in model space, in
  each of three layouts "A1-1", "A1-2", "詳細図" at the same coordinates,
  and as block QR_TITLE placed at (100,100) in each layout and at (500,0)
  in model space.
- ringorder.dxf (read, and said): each module a SOLID whose corners go
  round the square, which CAD applications draw as two triangles;
- truecolour.dxf: every module a SOLID, the dark ones true-colour black
  and the light ones true-colour white (group 420 only);
- ringfinders.dxf: the finder patterns each a closed LWPOLYLINE 6 x 6 of
  width 1 around a 3 x 3 SOLID, the other modules SOLIDs;
- turned-<angle>.dxf (1, 30, 210 degrees): the code as block QR, inserted
  at (500,300) turned by the angle and exploded by ezdxf (its SOLIDs now
  slanted); turned-kept.dxf: QR inserted at 30 degrees and an exploded copy
  beside it;
- inserts.dxf: each dark module an INSERT of block M, a unit square
  whose base point is its centre;
- triangles.dxf: each dark module two 3-corner SOLIDs, triangles along
  its diagonal;
- dots.dxf: the finder patterns' modules SOLIDs, every other dark module
  a CIRCLE of radius 0.4 on its centre;
- hatchdots.dxf: the finder patterns' modules one solid HATCH of square
  paths, every other dark module a circle path of another HATCH (a whole
  arc edge, or two corners bulged by half circles, by turns);
- turned-hatch.dxf, turned-squares.dxf, turned-rows.dxf: block QR drawn
  as one HATCH of a square path per dark module, as squares.dxf's
  polylines, as rows.dxf's, inserted at (500,300) turned by 30 degrees and
  exploded;
- floorplan.dxf: the code among room fills: solid hatches of whole rooms,
  pattern hatches, a hatch of two small squares far apart, walls."""
import sys

import ezdxf


def dark_modules(grid_path):
    rows = [line.strip() for line in open(grid_path, encoding="ascii") if line.strip()]
    return [(r, c) for r, row in enumerate(rows) for c, cell in enumerate(row) if cell == "1"]


def solid(space, left, bottom, width, height, digits=None):
    def p(x, y):
        return (round(x, digits), round(y, digits)) if digits is not None else (x, y)
    space.add_solid([p(left, bottom + height), p(left + width, bottom + height), p(left, bottom),
                     p(left + width, bottom)])


def code(space, modules, unit, digits=None, grow=0.0, x=0.0, y=0.0):
    for r, c in modules:
        solid(space, x + c * unit - grow, y - (r + 1) * unit - grow, unit + 2 * grow, unit + 2 * grow, digits)


def drawing(folder, name, fill):
    doc = ezdxf.new("R2010")
    fill(doc.modelspace())
    doc.saveas(f"{folder}/{name}")


def main(grid_path, folder):
    modules = dark_modules(grid_path)

    def columns(space):
        code(space, modules, 1.0)
        for i in range(9):
            solid(space, 1000 + 2000 * (i % 3), -1000 - 2000 * (i // 3), 600, 600)

    def framed(space):
        code(space, modules, 1.0)
        for left, bottom, width, height in ((-40, 40, 120, 0.5), (-40, -80, 120, 0.5), (-40, -80, 0.5, 120.5),
                                            (79.5, -80, 0.5, 120.5)):
            solid(space, left, bottom, width, height)

    def floorplan(space):
        code(space, modules, 10.0, x=5000, y=5000)
        for i, (left, bottom) in enumerate(((0, 0), (4000, 0), (0, 4000))):
            room = space.add_hatch(color=8)
            room.paths.add_polyline_path([(left, bottom), (left + 3500, bottom), (left + 3500, bottom + 3500),
                                          (left, bottom + 3500)], is_closed=True)
            tiles = space.add_hatch(color=250)
            tiles.set_pattern_fill("ANSI31", scale=50)
            tiles.paths.add_polyline_path([(left + 100, bottom + 100), (left + 1100, bottom + 100),
                                           (left + 1100, bottom + 1100), (left + 100, bottom + 1100)], is_closed=True)
            space.add_line((left, bottom), (left + 3500, bottom))
        far = space.add_hatch(color=250)
        for a in (0.0, 3999.0):
            far.paths.add_polyline_path([(9000 + a, a), (9001 + a, a), (9001 + a, a + 1), (9000 + a, a + 1)],
                                        is_closed=True)
        for left in range(0, 8000, 500):
            solid(space, left, -300, 200, 200)

    drawing(folder, "columns.dxf", columns)
    drawing(folder, "framed.dxf", framed)
    drawing(folder, "thirds.dxf", lambda space: code(space, modules, 1 / 3, digits=6))
    drawing(folder, "points.dxf", lambda space: code(space, modules, 25.4 / 72, digits=6))
    drawing(folder, "enlarged.dxf", lambda space: code(space, modules, 1.0, grow=0.005))
    drawing(folder, "floorplan.dxf", floorplan)

    def background(space):
        side = max(max(r, c) for r, c in modules) + 1 + 4
        under = space.add_solid([(0, 0), (side, 0), (0, -side), (side, -side)], dxfattribs={"color": 7})
        under.rgb = (255, 255, 255)
        code(space, modules, 1.0)

    drawing(folder, "background.dxf", background)

    def squares(space):
        for r, c in modules:
            space.add_lwpolyline([(c + 0.25, -r - 0.25), (c + 0.75, -r - 0.25), (c + 0.75, -r - 0.75),
                                  (c + 0.25, -r - 0.75)], close=True, dxfattribs={"const_width": 0.5})

    def runs():
        dark = set(modules)
        for r in range(max(r for r, _ in modules) + 1):
            c = 0
            while c <= max(c for _, c in modules):
                if (r, c) in dark:
                    end = c
                    while (r, end) in dark:
                        end += 1
                    yield r, c, end
                    c = end
                else:
                    c += 1

    def rows(space):
        for r, c, end in runs():
            space.add_lwpolyline([(c, -r - 0.5), (end, -r - 0.5)], dxfattribs={"const_width": 1.0})

    def traces(space):
        for r, c in modules:
            space.add_trace([(c, -r), (c + 1, -r), (c, -r - 1), (c + 1, -r - 1)])

    def ring_order(space):
        for r, c in modules:
            space.add_solid([(c, -r), (c + 1, -r), (c + 1, -r - 1), (c, -r - 1)])

    def rounded_squares(x, y):
        unit, quarter = 25.4 / 72, 25.4 / 72 / 4

        def fill(space):
            for r, c in modules:
                left, top = x + c * unit, y - r * unit
                points = [(left + quarter, top - quarter), (left + 3 * quarter, top - quarter),
                          (left + 3 * quarter, top - 3 * quarter), (left + quarter, top - 3 * quarter)]
                space.add_lwpolyline([(round(px, 3), round(py, 3)) for px, py in points], close=True,
                                     dxfattribs={"const_width": round(2 * quarter, 3)})
        return fill

    drawing(folder, "squares3.dxf", rounded_squares(123.4567, -89.0123))
    drawing(folder, "squaresfar.dxf", rounded_squares(20345678.9012, 20123456.7891))
    drawing(folder, "ringorder.dxf", ring_order)

    def true_colour(space):
        dark = set(modules)
        side = max(max(r, c) for r, c in modules) + 1
        for r in range(4, side):
            for c in range(4, side):
                square = space.add_solid([(c, -r), (c + 1, -r), (c, -r - 1), (c + 1, -r - 1)])
                square.rgb = (0, 0, 0) if (r, c) in dark else (255, 255, 255)

    def ring_finders(space):
        side = max(max(r, c) for r, c in modules) + 1 - 4  # without the quiet zones
        corners = [(4, 4), (4, side - 3), (side - 3, 4)]
        inside = lambda r, c: any(top <= r < top + 7 and left <= c < left + 7 for top, left in corners)
        for r, c in modules:
            if not inside(r, c):
                solid(space, c, -(r + 1), 1, 1)
        for top, left in corners:
            space.add_lwpolyline([(left + 0.5, -top - 0.5), (left + 6.5, -top - 0.5), (left + 6.5, -top - 6.5),
                                  (left + 0.5, -top - 6.5)], close=True, dxfattribs={"const_width": 1.0})
            solid(space, left + 2, -(top + 5), 3, 3)

    for angle in (1, 30, 210):
        doc = ezdxf.new("R2010")
        code(doc.blocks.new("QR"), modules, 1.0)
        doc.modelspace().add_blockref("QR", (500, 300), dxfattribs={"rotation": angle}).explode()
        doc.saveas(f"{folder}/turned-{angle}.dxf")
    doc = ezdxf.new("R2010")
    code(doc.blocks.new("QR"), modules, 1.0)
    doc.modelspace().add_blockref("QR", (0, 0), dxfattribs={"rotation": 30})
    doc.modelspace().add_blockref("QR", (200, 0), dxfattribs={"rotation": 30}).explode()
    doc.saveas(f"{folder}/turned-kept.dxf")
    doc = ezdxf.new("R2010")
    square = doc.blocks.new("M", base_point=(0.5, -0.5))
    solid(square, 0, -1, 1, 1)
    for r, c in modules:
        doc.modelspace().add_blockref("M", (c + 0.5, -r - 0.5))
    doc.saveas(f"{folder}/inserts.dxf")

    def triangles(space):
        for r, c in modules:
            space.add_solid([(c, -r), (c + 1, -r), (c, -r - 1)])
            space.add_solid([(c + 1, -r), (c + 1, -r - 1), (c, -r - 1)])

    drawing(folder, "triangles.dxf", triangles)
    def dots(space):
        side = max(max(r, c) for r, c in modules) + 1 - 4
        corners = [(4, 4), (4, side - 3), (side - 3, 4)]
        for r, c in modules:
            if any(top <= r < top + 7 and left <= c < left + 7 for top, left in corners):
                solid(space, c, -(r + 1), 1, 1)
            else:
                space.add_circle((c + 0.5, -r - 0.5), 0.4)

    drawing(folder, "dots.dxf", dots)

    def hatch_dots(space):
        side = max(max(r, c) for r, c in modules) + 1 - 4
        corners = [(4, 4), (4, side - 3), (side - 3, 4)]
        squares, circles = space.add_hatch(color=7), space.add_hatch(color=7)
        for i, (r, c) in enumerate(modules):
            if any(top <= r < top + 7 and left <= c < left + 7 for top, left in corners):
                squares.paths.add_polyline_path([(c, -r), (c + 1, -r), (c + 1, -r - 1), (c, -r - 1)],
                                                is_closed=True)
            elif i % 2 == 0:
                circles.paths.add_edge_path().add_arc((c + 0.5, -r - 0.5), 0.4, 0, 360)
            else:
                circles.paths.add_polyline_path([(c + 0.1, -r - 0.5, 1), (c + 0.9, -r - 0.5, 1)], is_closed=True)

    drawing(folder, "hatchdots.dxf", hatch_dots)

    def module_hatch(space):
        hatch = space.add_hatch(color=7)
        for r, c in modules:
            hatch.paths.add_polyline_path([(c, -r), (c + 1, -r), (c + 1, -r - 1), (c, -r - 1)], is_closed=True)

    for name, form in (("hatch", module_hatch), ("squares", squares), ("rows", rows)):
        doc = ezdxf.new("R2010")
        form(doc.blocks.new("QR"))
        doc.modelspace().add_blockref("QR", (500, 300), dxfattribs={"rotation": 30}).explode()
        doc.saveas(f"{folder}/turned-{name}.dxf")
    drawing(folder, "truecolour.dxf", true_colour)
    drawing(folder, "ringfinders.dxf", ring_finders)
    drawing(folder, "squares.dxf", squares)
    drawing(folder, "rows.dxf", rows)
    drawing(folder, "traces.dxf", traces)
    doc = ezdxf.new("R12")
    for r, c, end in runs():
        doc.modelspace().add_polyline2d([(c, -r - 0.5), (end, -r - 0.5)],
                                        dxfattribs={"default_start_width": 1.0, "default_end_width": 1.0})
    doc.saveas(f"{folder}/r12.dxf")

    def touching(space):
        width = max(c for _, c in modules) - min(c for _, c in modules) + 1
        for x in (0, width, 2 * width + 2):
            code(space, modules, 1.0, x=x)

    drawing(folder, "touching.dxf", touching)

    doc = ezdxf.new("R2010")
    code(doc.blocks.new("INNER"), modules, 1.0)
    doc.blocks.new("MID").add_blockref("INNER", (10, 20))
    doc.blocks.new("OUTER").add_blockref("MID", (100, 0), dxfattribs={"rotation": 90})
    doc.modelspace().add_blockref("OUTER", (1000, 1000))
    doc.modelspace().add_blockref("INNER", (5000, 0)).grid(size=(2, 3), spacing=(100, 200))
    doc.saveas(f"{folder}/nested.dxf")

    doc = ezdxf.new("R2010")
    code(doc.blocks.new("INNER"), modules, 1.0)
    doc.modelspace().add_blockref("INNER", (0, 0), dxfattribs={"extrusion": (0, 0, 2)})
    doc.modelspace().add_blockref("INNER", (-30, 40), dxfattribs={"extrusion": (0, 0, -3)})
    doc.modelspace().add_blockref("INNER", (100, 50), dxfattribs={"extrusion": (0, 0.6, 0.8)})
    doc.saveas(f"{folder}/extrusions.dxf")

    doc = ezdxf.new("R2010")
    code(doc.modelspace(), modules, 1.0)
    title = doc.blocks.new("QR_TITLE")
    code(title, modules, 1.0)
    for name in ("A1-1", "A1-2", "詳細図"):
        layout = doc.layouts.new(name)
        code(layout, modules, 1.0)
        layout.add_blockref("QR_TITLE", (100, 100))
    doc.modelspace().add_blockref("QR_TITLE", (500, 0))
    doc.saveas(f"{folder}/layouts.dxf")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
