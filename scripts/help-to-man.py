"""Turns qrcode-cli's --help (standard input) into its man page, so that
the two are written once: qrcode-cli(1) in roff on standard output.
    qrcode-cli --help | help-to-man.py VERSION"""
import sys

COLUMN = 25  # where --help's descriptions start

EXAMPLES = [
    ("qrcode-cli -v 3 -l M 'ROOM 301' -f lsp -o makeQRCode.lsp",
     "the script that defines block QR_ROOM_301 and puts it on the cursor when loaded"),
    ("qrcode-cli -f dxf 'https://example.com/plan' -o plan.dxf", "a DXF file of the code's squares"),
    ("qrcode-cli -f png --module-px 10 'ROOM 301' -o room.png", "a picture of the code, 10 pixels a module"),
    ("qrcode-cli --batch /usr/share/doc/qrcode/部屋一覧.csv -f dxf --layout 10 -o rooms.dxf",
     "one DXF defining a block for each line of the list, inserted 10 to a row"),
    ("qrcode-cli --read drawing.dxf -f info", "the codes a drawing holds, one JSON line each"),
]


def escaped(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def main(version):
    lines = sys.stdin.read().split("\n")
    usage = [l.split(":", 1)[1].strip() if l.startswith("Usage:") else l.strip() for l in lines[:2]]
    summary = lines[2]
    out = [".TH QRCODE-CLI 1 \"\" \"qrcode-cli %s\" \"User Commands\"" % version,
           ".SH NAME", "qrcode-cli \\- QR Code symbols and CAD block files from the command line",
           ".SH SYNOPSIS"]
    for u in usage:
        out += [".B qrcode-cli", escaped(u.replace("qrcode-cli ", "", 1)), ".br"]
    out += [".SH DESCRIPTION", escaped(summary), ".SH OPTIONS"]
    rest = lines[3:]
    tail = []
    for i, line in enumerate(rest):
        if line.startswith("Exit status"):
            tail = rest[i:]
            break
        if not line.strip():
            continue
        if line.startswith(" " * COLUMN):
            out.append(escaped(line.strip()))
        else:
            # The option and its argument, then two spaces or more: a long
            # option runs past the column and its description follows it.
            head, _, description = line.strip().partition("  ")
            out += [".TP", ".B " + escaped(head.strip()), escaped(description.strip())]
    out += [".SH EXIT STATUS", escaped(" ".join(l.strip() for l in tail if l.strip()))]
    out += [".SH EXAMPLES"]
    for command, what in EXAMPLES:
        out += [".TP", ".B " + escaped(command), escaped(what)]
    out += [".SH FILES", ".TP", ".I /usr/share/doc/qrcode/部屋一覧.csv",
            "a sample list of rooms (name, text) for \\-\\-batch; the guide beside it, "
            ".IR 使い方.html ,", "says what each column and option does.",
            ".SH SEE ALSO", ".BR qrcode (1)"]
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
