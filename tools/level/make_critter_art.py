#!/usr/bin/env python3
"""Writes the pictures and animators of the platformer's small enemies on threads and in the
ground: the cave spider, the mine, the pop-up chomper and the leaping fish
(assets/sprites/platformer/enemies/<kind>/*.svg, assets/animators/enemy_<kind>.json).

The look follows the platformer's other art (tools/level/make_platformer_art.py): flat fills,
one dark blue outline, round friendly shapes with big eyes. Pictures are drawn at 100 px per
world unit with their pivot in the middle, so a 90 px spider is 0.9 units wide.

Run:  python3 tools/level/make_critter_art.py   (from the repository root)
"""
import json
import math
import os

OUT = "assets/sprites/platformer/enemies"
LINE = "#2b4a6b"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')


def eye(cx, cy, r, look=(0, 1), angry=False):
    px, py = cx + look[0] * r * 0.35, cy + look[1] * r * 0.35
    brow = (f'  <path d="M{cx - r * 1.1:.1f} {cy - r * 1.3:.1f} L{cx + r * 0.9:.1f} '
            f'{cy - r * 0.7:.1f}" stroke="{LINE}" stroke-width="3" stroke-linecap="round"/>\n'
            if angry else "")
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" stroke="{LINE}" '
            f'stroke-width="2"/>\n'
            f'  <circle cx="{px:.1f}" cy="{py:.1f}" r="{r * 0.5:.1f}" fill="#1d2b3a"/>\n'
            f'  <circle cx="{px - r * 0.2:.1f}" cy="{py - r * 0.2:.1f}" r="{r * 0.15:.1f}" '
            f'fill="#ffffff"/>\n' + brow)


def mirrored(cx, path_fn):
    return path_fn(1) + path_fn(-1)


# ---------------------------------------------------------------- the cave spider
SPIDER_BODY, SPIDER_DARK, SPIDER_BELLY = "#7b5cff", "#4f36b8", "#b9a8ff"


def spider(legs, comment, angry=False, fangs=False):
    """legs: four (knee dx, knee dy, foot dx, foot dy) per side, from hips along the body."""
    w, h, cx, cy = 100, 90, 50, 44
    body = f'  <path d="M{cx} 0 V{cy - 26}" stroke="#e8eef5" stroke-width="2"/>\n'
    for i, (kx, ky, fx, fy) in enumerate(legs):
        hy = cy - 8 + i * 6
        for side in (1, -1):
            hx = cx + side * 14
            body += (f'  <path d="M{hx} {hy} Q{hx + side * kx} {hy + ky} {hx + side * fx} '
                     f'{hy + fy}" fill="none" stroke="{SPIDER_DARK}" stroke-width="5" '
                     'stroke-linecap="round"/>\n')
    body += (f'  <ellipse cx="{cx}" cy="{cy}" rx="22" ry="24" fill="{SPIDER_BODY}" '
             f'stroke="{LINE}" stroke-width="3"/>\n'
             f'  <ellipse cx="{cx}" cy="{cy + 8}" rx="12" ry="11" fill="{SPIDER_BELLY}"/>\n'
             f'  <path d="M{cx - 14} {cy - 16} q6 -6 12 -4" fill="none" stroke="#ffffff" '
             'stroke-width="3" stroke-linecap="round" opacity="0.7"/>\n')
    body += eye(cx - 8, cy - 4, 7, (0, 1), angry) + eye(cx + 8, cy - 4, 7, (0, 1), angry)
    if fangs:
        body += (f'  <path d="M{cx - 7} {cy + 12} l3 8 l3 -8 M{cx + 1} {cy + 12} l3 8 l3 -8" '
                 f'fill="#ffffff" stroke="{LINE}" stroke-width="1.5" stroke-linejoin="round"/>\n')
    else:
        body += (f'  <path d="M{cx - 6} {cy + 12} q6 5 12 0" fill="none" stroke="{LINE}" '
                 'stroke-width="2.5" stroke-linecap="round"/>\n')
    return svg(w, h, comment, body)


SPIDER_FRAMES = {
    "hang_0": ([(14, -16, 30, -4), (18, -8, 34, 6), (18, 2, 32, 16), (14, 10, 24, 26)],
                 "The cave spider hanging on its thread, legs curled.", False, False),
    "hang_1": ([(16, -20, 32, -10), (20, -10, 36, 2), (20, 4, 34, 14), (14, 14, 26, 28)],
                 "The cave spider hanging, legs twitching.", False, False),
    "ready": ([(18, -22, 36, -16), (22, -12, 42, -4), (22, 6, 42, 10), (18, 16, 34, 26)],
                 "The cave spider ready to drop: legs spread, fangs out.", True, True),
}


def write_spider():
    for name, (legs, comment, angry, fangs) in SPIDER_FRAMES.items():
        write(f"{OUT}/spider/{name}.svg", spider(legs, comment, angry, fangs))
    # The thread leaves the picture's top edge: the pivot is the body's centre.
    for name in SPIDER_FRAMES:
        write(f"{OUT}/spider/{name}.json", json.dumps({"pivot": [0.5, 0.51]}) + "\n")


# ---------------------------------------------------------------- the mine
def mine(lit):
    spikes = ""
    for k in range(8):
        a = math.pi * 2 * k / 8 + math.pi / 8
        x0, y0 = 32 + 17 * math.cos(a), 34 + 17 * math.sin(a)
        x1, y1 = 32 + 27 * math.cos(a), 34 + 27 * math.sin(a)
        spikes += (f'  <path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}" stroke="#6b7a8f" '
                   'stroke-width="6" stroke-linecap="round"/>\n')
    lamp = ("#ff3b30", '  <circle cx="32" cy="18" r="13" fill="#ff6b5e" opacity="0.45"/>\n') if lit \
        else ("#7a1d1a", "")
    body = (spikes + lamp[1] +
            f'  <circle cx="32" cy="34" r="19" fill="#3b4252" stroke="{LINE}" stroke-width="3"/>\n'
            '  <path d="M20 28 q5 -8 14 -9" fill="none" stroke="#7a8599" stroke-width="3" '
            'stroke-linecap="round"/>\n'
            f'  <rect x="26" y="14" width="12" height="6" rx="2" fill="#9aa3b5" stroke="{LINE}" '
            'stroke-width="1.5"/>\n'
            f'  <circle cx="32" cy="14" r="5" fill="{lamp[0]}" stroke="{LINE}" stroke-width="1.5"/>\n'
            '  <path d="M24 40 h16" stroke="#ffd23f" stroke-width="3" stroke-dasharray="4 3"/>\n')
    return svg(64, 64, "The mine, its lamp " + ("lit." if lit else "dark."), body)


def write_mine():
    write(f"{OUT}/mine/off.svg", mine(False))
    write(f"{OUT}/mine/on.svg", mine(True))


# ---------------------------------------------------------------- the chomper and the fish
def chomper(open_mouth):
    mouth = ('  <path d="M18 44 Q40 70 62 44 Z" fill="#7a1d1a" stroke="#2b4a6b" stroke-width="2.5"/>\n'
             '  <path d="M22 46 l4 6 l4 -6 M34 48 l4 6 l4 -6 M46 48 l4 6 l4 -6" fill="#ffffff"/>\n'
             if open_mouth else
             '  <path d="M20 46 Q40 58 60 46" fill="none" stroke="#2b4a6b" stroke-width="3" '
             'stroke-linecap="round"/>\n')
    return svg(80, 80, "The pop-up chomper, mouth " + ("open." if open_mouth else "shut."),
               '  <path d="M10 78 Q10 14 40 12 Q70 14 70 78 Z" fill="#4caf50" stroke="#2b4a6b" '
               'stroke-width="3"/>\n'
               '  <path d="M22 24 l4 -10 l4 10 M36 18 l4 -12 l4 12 M50 24 l4 -10 l4 10" '
               'fill="#ffd23f" stroke="#2b4a6b" stroke-width="2" stroke-linejoin="round"/>\n'
               + eye(30, 34, 8, (0.3, 0.2), open_mouth) + eye(50, 34, 8, (0.3, 0.2), open_mouth)
               + mouth)


def fish(tail_up):
    tail = "M18 40 L2 26 L6 40 L2 54 Z" if tail_up else "M18 40 L2 30 L8 40 L2 50 Z"
    return svg(96, 80, "The leaping fish" + (", tail flicked." if tail_up else "."),
               f'  <path d="{tail}" fill="#ff9a3c" stroke="{LINE}" stroke-width="3" '
               'stroke-linejoin="round"/>\n'
               f'  <ellipse cx="50" cy="40" rx="34" ry="22" fill="#2fb6a8" stroke="{LINE}" '
               'stroke-width="3"/>\n'
               '  <ellipse cx="52" cy="48" rx="22" ry="10" fill="#bff0e8"/>\n'
               f'  <path d="M40 20 Q52 6 64 20" fill="#ff9a3c" stroke="{LINE}" stroke-width="2.5"/>\n'
               + eye(68, 34, 7, (1, 0)) +
               f'  <path d="M78 48 q4 2 6 -2" fill="none" stroke="{LINE}" stroke-width="2.5" '
               'stroke-linecap="round"/>\n')


def write_critters():
    write(f"{OUT}/chomper/shut.svg", chomper(False))
    write(f"{OUT}/chomper/open.svg", chomper(True))
    write(f"{OUT}/fish/swim_0.svg", fish(False))
    write(f"{OUT}/fish/swim_1.svg", fish(True))


# ---------------------------------------------------------------- animators
def loop(kind, name, fps, frames):
    return {"parameters": [], "states": [{"name": name, "fps": fps, "loop": True,
            "frames": [f"sprites/platformer/enemies/{kind}/{f}" for f in frames]}],
            "transitions": [], "default": name}


def write_animators():
    # The spider twitches while it hangs and bares its fangs every second or so.
    animators = {
        "enemy_spider": loop("spider", "Hang", 6,
                             ["hang_0", "hang_1", "hang_0", "hang_1", "ready", "ready"]),
        "enemy_chomper": loop("chomper", "Chomp", 4, ["shut", "open"]),
        "enemy_fish": loop("fish", "Swim", 6, ["swim_0", "swim_1"]),
    }
    for name, doc in animators.items():
        write(f"assets/animators/{name}.json", json.dumps(doc, indent=1) + "\n")


if __name__ == "__main__":
    write_spider()
    write_mine()
    write_critters()
    write_animators()
