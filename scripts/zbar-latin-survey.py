#!/usr/bin/env python3
"""How many random Latin texts zbar reads back as typed from qrcode-cli's PNG.

usage: scripts/zbar-latin-survey.py [COUNT] [SEED] [ENCODING]
ENCODING 0 is the automatic choice; 3 writes ISO-8859-1 as the automatic
choice did before it took readers' guesses into account.
"""
import os
import random
import subprocess
import sys
import tempfile

COUNT = int(sys.argv[1]) if len(sys.argv) > 1 else 800
SEED = int(sys.argv[2]) if len(sys.argv) > 2 else 5
ENCODING = sys.argv[3] if len(sys.argv) > 3 else "0"
CLI = os.path.join(os.path.dirname(__file__), "..", "build", "bin", "qrcode-cli")
ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ -.,0123" + "".join(chr(c) for c in range(0xA0, 0x100))

random.seed(SEED)
tried = right = 0
with tempfile.TemporaryDirectory() as folder:
    png = os.path.join(folder, "code.png")
    for _ in range(COUNT):
        text = "".join(random.choice(ALPHABET) for _ in range(random.randint(1, 8)))
        if all(ord(c) < 0x80 for c in text):
            continue
        subprocess.run([CLI, "-f", "png", "--encoding", ENCODING, "-o", png, "--", text], check=True)
        read = subprocess.run(["zbarimg", "-q", "--raw", png], capture_output=True).stdout
        tried += 1
        right += read.decode("utf-8", "replace").rstrip("\n") == text
print(f"seed {SEED}, encoding {ENCODING}: zbar read {right} of {tried} texts as typed")
