"""Makes a drawing as another program would from one of our block files,
with ezdxf, an independent DXF library: the symbol's SOLIDs copied into
model space three times side by side (turned 90 degrees, mirrored, as
they are), and once into a block QR_B inserted turned 180 degrees at scale
2; saved as the DXF version given (R2000 or R2018).
    transform_dxf.py IN.dxf OUT.dxf AC1015|AC1032"""
import sys

import ezdxf
from ezdxf.math import Matrix44


def main(source, target, version):
    solids = [e for e in ezdxf.readfile(source).modelspace() if e.dxftype() == "SOLID"]
    doc = ezdxf.new(version)
    space = doc.modelspace()
    block = doc.blocks.new(name="QR_B")
    moves = [Matrix44.z_rotate(1.5707963267948966),
             Matrix44.scale(-1, 1, 1) @ Matrix44.translate(100, 0, 0),
             Matrix44.translate(200, 0, 0)]
    for solid in solids:
        for move in moves:
            copy = solid.copy()
            copy.transform(move)
            space.add_entity(copy)
        block.add_entity(solid.copy())
    space.add_blockref("QR_B", (0, -200), dxfattribs={"rotation": 180, "xscale": 2, "yscale": 2})
    doc.saveas(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
