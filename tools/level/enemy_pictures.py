#!/usr/bin/env python3
"""Writes the enemies' pictures for docs/tiled-maps.md (docs/images/enemies/<kind>.png): a strip
of each kind's idle, walk, telegraph, attack and hurt frames, cut from the atlas the build cooks
(so the picture is what the game draws), on a light ground.

Run after a build:  python3 tools/level/enemy_pictures.py [build/release/cooked]
"""
import json
import os
import struct
import sys
import zlib

FRAMES = {
    "walker": ["idle_0", "walk_0", "telegraph_1", "attack", "hurt"],
    "charger": ["idle_0", "run_0", "telegraph_1", "attack", "hurt"],
    "thrower": ["idle_0", "walk_1", "telegraph_1", "attack", "hurt"],
    "bomber": ["idle_0", "walk_0", "telegraph_0", "telegraph_1", "hurt"],
}
GROUND = (0xEE, 0xF4, 0xFA)


def read_png(path):
    """An 8-bit RGBA, non-interlaced PNG (what the cooker writes) as rows of bytes."""
    data = open(path, "rb").read()
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        pos += 12 + n
    w, h, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if (depth, colour) != (8, 6):
        raise SystemExit(f"{path}: expected 8-bit RGBA")
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    chunk = lambda k, b: struct.pack(">I", len(b)) + k + b + struct.pack(">I", zlib.crc32(k + b))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    cooked = sys.argv[1] if len(sys.argv) > 1 else "build/release/cooked"
    index = json.load(open(f"{cooked}/atlases/atlas.json"))
    pages = {}
    for kind, names in FRAMES.items():
        sprites = [index["sprites"][f"sprites/platformer/enemies/{kind}/{n}"] for n in names]
        cell = max(max(s["w"], s["h"]) for s in sprites)
        w, h = cell * len(sprites), cell
        out = [bytearray(GROUND * w) for _ in range(h)]
        for k, s in enumerate(sprites):
            if s["page"] not in pages:
                pages[s["page"]] = read_png(f"{cooked}/atlases/{index['pages'][s['page']]}")[2]
            page = pages[s["page"]]
            for y in range(s["h"]):
                src, dst = page[s["y"] + y], out[cell - s["h"] + y]
                for x in range(s["w"]):
                    r, g, b, a = src[(s["x"] + x) * 4:(s["x"] + x) * 4 + 4]
                    o = (k * cell + x) * 3
                    for i, v in enumerate((r, g, b)):
                        dst[o + i] = (v * a + dst[o + i] * (255 - a)) // 255
        write_png(f"docs/images/enemies/{kind}.png", w, h, out)


if __name__ == "__main__":
    main()
