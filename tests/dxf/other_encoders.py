"""Drawings of symbols another encoder made: segno (a black box, through its
public interface) makes each symbol, ezdxf draws its dark modules as SOLIDs
one unit wide. Writes the drawings into FOLDER and prints one line per
drawing: its file name, a tab, and the text a reader must show as a JSON
string (UTF-8, quotes and backslashes escaped).
    other_encoders.py eci FOLDER
- eci-<encoding>.dxf: a text in each character set segno writes with an
  ECI header, in byte mode (not code page 437: segno gives it designator
  1, which the assignments give to ISO-8859-1)."""
import json
import sys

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


if __name__ == "__main__":
    {"eci": eci}[sys.argv[1]](sys.argv[2])
