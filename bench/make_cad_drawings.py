"""Writes the drawings that bench/windows/ComTiming.cpp reads through the
stand-in CAD application, into the folder given:
- six.dxf: 6 codes of version 5 at level M, one solid a dark module (some
  3,900 SOLIDs), as an office drawing holds a few codes;
- furnished.dxf: 5 such codes among 1,000 furniture blocks (40 lines and
  2 texts each), each placed once in model space, as a floor plan holds them.
The codes come from qrcode-cli --batch (its path the second argument)."""
import pathlib
import subprocess
import sys


def batch(cli, folder, count, name):
    csv = folder / (name + ".csv")
    csv.write_text("name,text,level,version\n" +
                   "".join(f"QR_{i},ROOM {i} / FLOOR 3,M,5\n" for i in range(count)))
    dxf = folder / (name + ".dxf")
    subprocess.run([cli, "--batch", str(csv), "-f", "dxf", "--layout", "3", "-o", str(dxf)], check=True)
    return dxf.read_bytes().decode("ascii")


def pairs(*items):
    return "".join(f"{code:>3}\r\n{value}\r\n" for code, value in items)


def furniture(count):
    blocks, inserts = [], []
    for b in range(count):
        name = f"CHAIR_{b}"
        body = [pairs((0, "BLOCK"), (8, "0"), (2, name), (70, 0), (10, 0.0), (20, 0.0), (30, 0.0))]
        for k in range(40):
            body.append(pairs((0, "LINE"), (8, "FURN"), (10, k), (20, 0.0), (30, 0.0), (11, k), (21, 10.0), (31, 0.0)))
        for k in range(2):
            body.append(pairs((0, "TEXT"), (8, "FURN"), (10, 0.0), (20, k), (30, 0.0), (40, 2.5), (1, name)))
        body.append(pairs((0, "ENDBLK"), (8, "0")))
        blocks.append("".join(body))
        inserts.append(pairs((0, "INSERT"), (8, "FURN"), (2, name), (10, 100.0 * (b % 40)), (20, 100.0 * (b // 40)),
                             (30, 0.0)))
    return "".join(blocks), "".join(inserts)


def main(folder, cli):
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    batch(cli, folder, 6, "six")
    text = batch(cli, folder, 5, "furnished")
    blocks, inserts = furniture(1000)
    # Before the end of the BLOCKS section, and before the end of ENTITIES.
    blocks_end = text.index("  0\r\nENDSEC\r\n", text.index("BLOCKS"))
    text = text[:blocks_end] + blocks + text[blocks_end:]
    entities_end = text.index("  0\r\nENDSEC\r\n", text.index("ENTITIES"))
    text = text[:entities_end] + inserts + text[entities_end:]
    (folder / "furnished.dxf").write_bytes(text.encode("ascii"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
