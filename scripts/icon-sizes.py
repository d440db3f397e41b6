"""Writes the window's icon (app/linux/qrcode.png, 32 x 32 RGBA) in the
sizes a desktop's icon theme uses, each pixel of the picture a square of
pixels (nearest neighbour: its modules stay sharp), as
DIR/<size>x<size>/apps/qrcode.png.
Usage: icon-sizes.py ICON.png DIR"""
import pathlib
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)


def read_png(path):
    data = pathlib.Path(path).read_bytes()
    pos, compressed = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise SystemExit(f"{path}: 8-bit RGBA without interlace expected")
        elif kind == b"IDAT":
            compressed += body
    raw, stride, rows, previous = zlib.decompress(compressed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def write_png(path, size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def main(icon, folder):
    width, height, rows = read_png(icon)
    for size in SIZES:
        scaled = []
        for y in range(size):
            source = rows[y * height // size]
            scaled.append(b"".join(source[(x * width // size) * 4:(x * width // size) * 4 + 4] for x in range(size)))
        write_png(pathlib.Path(folder) / f"{size}x{size}" / "apps" / "qrcode.png", size, scaled)


if __name__ == "__main__":
    main(*sys.argv[1:])
