"""Writes a batch file for qrcode-cli --batch: COUNT lines name<TAB>text,
texts of 20 to 210 characters (versions 2 to 10 at level M), a mix of part
labels, URLs and Japanese room names, from a fixed seed."""
import random
import sys


def main(count, seed=20261215):
    rng = random.Random(seed)
    words = ["pump", "valve", "room", "floor", "panel", "duct", "beam", "door", "lamp", "fan"]
    kana = "アイウエオカキクケコサシスセソタチツテトナニヌネノ会議室機械設備配管電気"
    out = sys.stdout
    for i in range(count):
        length = rng.randint(21, 210)
        kind = i % 3
        if kind == 0:
            text = "https://example.com/parts/" + "-".join(rng.choice(words) for _ in range(40))
        elif kind == 1:
            text = " ".join(rng.choice(words).upper() + str(rng.randint(0, 999)) for _ in range(40))
        else:
            text = "".join(rng.choice(kana) for _ in range(max(10, length // 3)))
        out.write("QR_%05d\t%s\n" % (i, text[:length]))
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), *(int(a) for a in sys.argv[2:])))
