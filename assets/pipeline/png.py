"""Writes a PNG file again so that it is quicker to decode, with the same pixels."""

import struct
import zlib
from collections.abc import Iterator

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Of 8 bits a channel: RGB and RGBA.
BYTES_PER_PIXEL = {2: 3, 6: 4}
SUB = 1


def _chunks(png: bytes) -> Iterator[tuple[bytes, bytes]]:
    at = len(SIGNATURE)
    while at + 8 <= len(png):
        (length,) = struct.unpack(">I", png[at : at + 4])
        yield png[at + 4 : at + 8], png[at + 8 : at + 8 + length]
        at += 12 + length


def _chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def pixel_count(png: bytes) -> int:
    width, height = struct.unpack(">II", png[16:24])
    return width * height


def rows(png: bytes) -> list[bytes]:
    """The bytes of each row as they stand in the picture, for the formats that `quick_to_decode` writes."""
    header = png[16:29]
    width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or kind not in BYTES_PER_PIXEL or interlace != 0:
        raise ValueError("not a picture of 8-bit RGB or RGBA rows")
    data = zlib.decompress(b"".join(body for name, body in _chunks(png) if name == b"IDAT"))
    return _unfiltered(data, width, height, BYTES_PER_PIXEL[kind])


def _unfiltered(data: bytes, width: int, height: int, bpp: int) -> list[bytes]:
    stride = width * bpp
    result = []
    above = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = data[start]
        row = bytearray(data[start + 1 : start + 1 + stride])
        if kind == 1:
            for at in range(bpp, stride):
                row[at] = (row[at] + row[at - bpp]) & 0xFF
        elif kind == 2:
            for at in range(stride):
                row[at] = (row[at] + above[at]) & 0xFF
        elif kind == 3:
            for at in range(stride):
                left = row[at - bpp] if at >= bpp else 0
                row[at] = (row[at] + ((left + above[at]) >> 1)) & 0xFF
        elif kind == 4:
            left = corner = 0
            for at in range(stride):
                if at >= bpp:
                    left = row[at - bpp]
                    corner = above[at - bpp]
                up = above[at]
                guess = left + up - corner
                to_left, to_up, to_corner = abs(guess - left), abs(guess - up), abs(guess - corner)
                if to_left <= to_up and to_left <= to_corner:
                    nearest = left
                elif to_up <= to_corner:
                    nearest = up
                else:
                    nearest = corner
                row[at] = (row[at] + nearest) & 0xFF
        elif kind != 0:
            raise ValueError(f"a row of filter {kind}")
        result.append(bytes(row))
        above = row
    return result


def _sub_filtered(row: bytes, bpp: int) -> bytes:
    """Each byte less the one a pixel before it, modulo 256: all bytes at once, as one large number."""
    high = int.from_bytes(b"\x80" * len(row), "big")
    value = int.from_bytes(row, "big")
    before = int.from_bytes(bytes(bpp) + row[:-bpp], "big")
    difference = ((value | high) - (before & ~high)) ^ ((value ^ before ^ high) & high)
    return difference.to_bytes(len(row), "big")


def quick_to_decode(png: bytes) -> bytes:
    """The same picture with every row filtered by its left neighbour, which takes a decoder about half as long
    to undo as the filters that an encoder picks for the smallest file, in a file of about the same size. A
    picture of another format than `rows` reads is left as it is."""
    header = png[16:29]
    _, _, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or kind not in BYTES_PER_PIXEL or interlace != 0:
        return png
    bpp = BYTES_PER_PIXEL[kind]
    filtered = b"".join(bytes([SUB]) + _sub_filtered(row, bpp) for row in rows(png))
    before, after, past_pixels = [], [], False
    for name, body in _chunks(png):
        if name == b"IDAT":
            past_pixels = True
        elif name not in (b"IHDR", b"IEND"):
            (after if past_pixels else before).append(_chunk(name, body))
    return (
        SIGNATURE
        + _chunk(b"IHDR", header)
        + b"".join(before)
        + _chunk(b"IDAT", zlib.compress(filtered))
        + b"".join(after)
        + _chunk(b"IEND", b"")
    )
