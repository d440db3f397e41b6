"""Drawings of symbols other encoders made: segno (its ECI symbols) and
qrencode (its structured-append symbols), black boxes through their public
interfaces; ezdxf draws the dark modules as SOLIDs one unit wide. Writes the drawings into FOLDER and prints one line per
drawing: its file name, a tab, and the text a reader must show as a JSON
string (UTF-8, quotes and backslashes escaped).
    other_encoders.py eci|parts|names|micro FOLDER
eci:
- eci-<encoding>.dxf: a text in each character set segno writes with an
  ECI header, in byte mode (not code page 437: segno gives it designator
  1, which the assignments give to ISO-8859-1).
parts (structured append, each part a block QR_<position> placed side by
side in model space):
- parts-whole.dxf: the three parts of one UTF-8 message, cut inside
  characters, placed in the order 2, 3, 1;
- parts-missing.dxf: parts 1 and 3 of them;
- parts-parity.dxf: parts 1 and 2 of them and part 3 of another message
  of three.
names (a code in a block of a name beyond ASCII, placed in model space; the
line gives the name a reader must show):
- names-<release>-<code page>.dxf: R2000 (the name in the code page) and
  R2018 (the name in UTF-8, whatever the code page says) with each of
  ANSI_932, ANSI_936, ANSI_949, ANSI_950, ANSI_1250 and ANSI_1252.
micro (segno's Micro QR symbols; the line gives the version):
- micro-M<n>.dxf: a Micro QR symbol of version M1 to M4 alone;
- micro-beside.dxf (M3): one beside a QR Code of the text "BESIDE"."""
import json
import os
import re
import subprocess
import sys
import tempfile

import ezdxf
import segno

ECI_TEXTS = [
    ("iso-8859-1", "Ça coûte"), ("iso-8859-2", "Łódź Żółć"), ("iso-8859-3", "Ħaġar"), ("iso-8859-4", "Ķīļa"),
    ("iso-8859-5", "Привет"), ("iso-8859-6", "مرحبا"), ("iso-8859-7", "Γειά σου"), ("iso-8859-8", "שלום"),
    ("iso-8859-9", "İstanbul ğ"), ("iso-8859-10", "Ŋŧ ðá"), ("iso-8859-11", "สวัสดี"), ("iso-8859-13", "Ąžuolas"),
    ("iso-8859-14", "Ŵŷ ẁ"), ("iso-8859-15", "Prix 5 €"), ("iso-8859-16", "Șț ș"), ("shift_jis", "日本語ｶﾅ"),
    ("cp1250", "Łódź"), ("cp1251", "Привет"), ("cp1252", "Don’t – 5 €"), ("cp1256", "مرحبا"),
    ("utf-16-be", "Grüß 🙂"), ("utf-8", "Grüß 🙂"), ("ascii", "plain text"), ("big5", "繁體"), ("euc-kr", "한국어"),
    ("gbk", "简体中文"), ("gb18030", "简体𠀀")
]


def draw(space, matrix, x=0.0, y=0.0):
    """The dark modules of matrix (rows of truth values) as SOLIDs."""
    for r, row in enumerate(matrix):
        for c, dark in enumerate(row):
            if dark:
                space.add_solid([(x + c, y - r), (x + c + 1, y - r), (x + c, y - r - 1), (x + c + 1, y - r - 1)])


def eci(folder):
    for encoding, text in ECI_TEXTS:
        symbol = segno.make(text, encoding=encoding, eci=True, mode="byte", micro=False)
        name = f"eci-{encoding}.dxf"
        doc = ezdxf.new("R2010")
        draw(doc.modelspace(), symbol.matrix)
        doc.saveas(f"{folder}/{name}")
        print(f"{name}\t{json.dumps(text, ensure_ascii=False)}")


MESSAGE = "部屋 301 の点検記録: 2026-12-17 担当 山田 / Room 301 inspected"
OTHER = "Another message of three parts, written for another room: 302 / 部屋 302 の点検記録"


def qrencode_parts(folder, text, count):
    """The count structured-append symbols qrencode (a black box, through
    its command line) makes of text as 8-bit data at the version that
    gives that many, as module matrices."""
    for version in range(1, 41):
        matrices = qrencode_version_parts(folder, text, version)
        if len(matrices) == count:
            return matrices
    raise ValueError(f"no version cuts the text into {count} parts")


def qrencode_version_parts(folder, text, version):
    with tempfile.TemporaryDirectory(dir=folder) as work:
        subprocess.run(["qrencode", "-S", "-8", "-v", str(version), "-l", "L", "-m", "0", "-t", "ASCII", "-o",
                        f"{work}/part.txt", text], check=True)
        matrices = []
        for name in sorted(os.listdir(work)):
            rows = [line.rstrip("\n") for line in open(f"{work}/{name}", encoding="ascii") if line.strip()]
            matrices.append([[row[2 * c] == "#" for c in range(len(row) // 2)] for row in rows])
        return matrices


def parts_drawing(folder, name, parts):
    doc = ezdxf.new("R2010")
    for i, (position, matrix) in enumerate(parts):
        draw(doc.blocks.new(f"QR_{position}"), matrix)
        doc.modelspace().add_blockref(f"QR_{position}", (40 * i, 0))
    doc.saveas(f"{folder}/{name}")


def parts(folder):
    whole = qrencode_parts(folder, MESSAGE, 3)
    other = qrencode_parts(folder, OTHER, 3)
    parts_drawing(folder, "parts-whole.dxf", [(2, whole[1]), (3, whole[2]), (1, whole[0])])
    print(f"parts-whole.dxf\t{json.dumps(MESSAGE, ensure_ascii=False)}")
    parts_drawing(folder, "parts-missing.dxf", [(1, whole[0]), (3, whole[2])])
    print("parts-missing.dxf\t-")
    parts_drawing(folder, "parts-parity.dxf", [(1, whole[0]), (2, whole[1]), (3, other[2])])
    print("parts-parity.dxf\t-")


NAMES = {"ANSI_932": "QR_表示", "ANSI_936": "二维码_房间", "ANSI_949": "큐알_방", "ANSI_950": "二維碼_房間",
         "ANSI_1250": "QR_Łódź", "ANSI_1252": "QR_Größe"}
CODECS = {"ANSI_932": "cp932", "ANSI_936": "cp936", "ANSI_949": "cp949", "ANSI_950": "cp950", "ANSI_1250": "cp1250",
          "ANSI_1252": "cp1252"}


def names(folder):
    matrix = segno.make("NAME", micro=False).matrix
    for release in ("R2000", "R2018"):
        for code_page, name in NAMES.items():
            doc = ezdxf.new(release)
            doc.encoding = CODECS[code_page]
            draw(doc.blocks.new(name), matrix)
            doc.modelspace().add_blockref(name, (0, 0))
            file = f"names-{release}-{code_page}.dxf"
            doc.saveas(f"{folder}/{file}")
            # ezdxf names only some code pages in the header: the others
            # are written in as their CAD applications write them.
            data = open(f"{folder}/{file}", "rb").read()
            header = re.search(rb"\$DWGCODEPAGE\r?\n *3\r?\n([^\r\n]*)", data)
            data = data[:header.start(1)] + code_page.encode() + data[header.end(1):]
            open(f"{folder}/{file}", "wb").write(data)
            print(f"{file}\t{json.dumps(name, ensure_ascii=False)}")


def micro(folder):
    for version, text in (("M1", "123"), ("M2", "ABC12"), ("M3", "abc1234"), ("M4", "micro qr code")):
        symbol = segno.make(text, version=version, micro=True)
        doc = ezdxf.new("R2010")
        draw(doc.modelspace(), symbol.matrix)
        doc.saveas(f"{folder}/micro-{version}.dxf")
        print(f"micro-{version}.dxf\t{version}")
    doc = ezdxf.new("R2010")
    draw(doc.modelspace(), segno.make("BESIDE", micro=False).matrix)
    draw(doc.modelspace(), segno.make("abc1234", version="M3", micro=True).matrix, x=60)
    doc.saveas(f"{folder}/micro-beside.dxf")
    print("micro-beside.dxf\tM3")


if __name__ == "__main__":
    {"eci": eci, "parts": parts, "names": names, "micro": micro}[sys.argv[1]](sys.argv[2])
