#!/usr/bin/python3
"""Prints the pixels of a 1-bit greyscale PNG, one line of 0 and 1 per row,
after checking that it is one. Two encoders' files compare by their pixels."""
import struct
import sys
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def main(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: no PNG signature')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])[0]:
            sys.exit(f'{path}: bad CRC in {kind}')
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (1, 0, 0):
        sys.exit(f'{path}: depth {depth}, colour type {colour}, interlace {interlace}: not 1-bit greyscale')
    raw, stride, previous, rows = zlib.decompress(idat), (width + 7) // 8, bytes((width + 7) // 8), []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - 1] if x else 0
            b, c = previous[x], previous[x - 1] if x else 0
            row[x] = (row[x] + [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]) & 0xFF
        previous = bytes(row)
        rows.append(''.join(str((row[x // 8] >> (7 - x % 8)) & 1) for x in range(width)))
    print('\n'.join(rows))


main(sys.argv[1])
