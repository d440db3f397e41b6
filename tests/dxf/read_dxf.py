"""Reads DXF files with ezdxf, an independent DXF library, and prints what
the tests check: the drawing version, the audit's findings and every
entity of model space, SOLIDs with layer, linetype, colour and corners."""
import sys

import ezdxf


def main(paths):
    for path in paths:
        print("FILE", path)
        doc = ezdxf.readfile(path)
        print("VERSION", doc.dxfversion)
        auditor = doc.audit()
        print("AUDIT", len(auditor.errors), len(auditor.fixes))
        for error in auditor.errors:
            print("ERROR", error.message)
        for entity in doc.modelspace():
            if entity.dxftype() != "SOLID":
                print("OTHER", entity.dxftype())
                continue
            corners = [entity.dxf.get(name) for name in ("vtx0", "vtx1", "vtx2", "vtx3")]
            print("SOLID", entity.dxf.layer, entity.dxf.linetype, entity.dxf.color,
                  " ".join("%r %r %r" % (c.x, c.y, c.z) for c in corners))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
