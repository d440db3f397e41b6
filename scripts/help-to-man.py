"""Turns qrcode-cli's --help (standard input) into its man page, so that
the two are written once: qrcode-cli(1) in roff on standard output.
    qrcode-cli --help | help-to-man.py VERSION"""
import sys

COLUMN = 25  # where --help's descriptions start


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
    out += [".SH EXIT STATUS", escaped(" ".join(l.strip() for l in tail if l.strip())),
            ".SH SEE ALSO", ".BR qrcode (1)"]
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
