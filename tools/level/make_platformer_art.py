#!/usr/bin/env python3
"""Writes the platformer's pictures (assets/sprites/platformer/...) and the character's animator
(assets/animators/platformer_player.json) from the pose table below, and the enemies' (enemy_art.py), so that a pose is a few
numbers and every frame keeps the same character.

The character, Tikko: a round orange fox with a teal headband, a cream belly and a quiver of
darts on the back. Frames are 100 x 100 px, feet at the bottom centre; see PIVOT for how they
sit on the character's box.

The world-1 tile sheet is 8 x 3 cells of 64 px (1 unit each); the cell numbers below are the
tile ids of the Tiled tile set (tools/level/make_levels.py).

Run:  python3 tools/level/make_platformer_art.py   (from the repository root)
"""
import json
import math
import os

from enemy_art import write_enemy_animators, write_enemy_art
from prop_art import write_prop_art

OUT = "assets/sprites/platformer"
LINE = "#2b4a6b"
FUR, FUR_DARK, BELLY = "#ff9a3c", "#e0762a", "#fff1d6"
BAND, BAND_DARK = "#2fb6a8", "#1d7f75"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')


# ---------------------------------------------------------------- the character
# A pose: lean (degrees, + leans forward), squash (x, y scale of the body), feet (two (dx, dy)
# offsets from the hips), arm (angle of the front arm, 0 = down, 90 = forward), back arm angle,
# eyes ("open", "shut", "hurt", "wide"), tail (angle), extras.
POSES = {
    "idle_0": dict(lean=0, squash=(1.0, 1.0), feet=[(-9, 0), (9, 0)], arm=15, back=-15),
    "idle_1": dict(lean=0, squash=(1.03, 0.97), feet=[(-9, 0), (9, 0)], arm=20, back=-10,
                   tail=28),
    "run_0": dict(lean=10, squash=(1.0, 1.0), feet=[(-16, -3), (12, 0)], arm=-40, back=50),
    "run_1": dict(lean=12, squash=(0.97, 1.04), feet=[(-4, -9), (4, 0)], arm=0, back=10, lift=3),
    "run_2": dict(lean=10, squash=(1.0, 1.0), feet=[(14, 0), (-14, -3)], arm=50, back=-40),
    "run_3": dict(lean=12, squash=(0.97, 1.04), feet=[(4, 0), (-4, -9)], arm=10, back=0, lift=3),
    "jump": dict(lean=5, squash=(0.92, 1.1), feet=[(-8, -6), (8, -12)], arm=140, back=120,
                 lift=6, eyes="wide"),
    "fall": dict(lean=0, squash=(1.02, 0.98), feet=[(-11, -4), (11, -4)], arm=100, back=-100,
                 lift=4, eyes="wide"),
    "double_jump_0": dict(lean=0, squash=(0.95, 0.95), feet=[(-6, -14), (6, -14)], arm=120,
                          back=-120, lift=8, spin=0, swirl=True),
    "double_jump_1": dict(lean=0, squash=(0.95, 0.95), feet=[(-6, -14), (6, -14)], arm=120,
                          back=-120, lift=8, spin=180, swirl=True),
    "wall_slide": dict(lean=-6, squash=(0.96, 1.02), feet=[(12, -6), (16, -20)], arm=160,
                       back=150, lift=6, eyes="shut", wall=True),
    "dodge": dict(lean=35, squash=(1.25, 0.8), feet=[(-22, -6), (-14, -10)], arm=-80, back=-70,
                  lift=8, streaks=True),
    "land": dict(lean=0, squash=(1.18, 0.82), feet=[(-13, 0), (13, 0)], arm=60, back=-60,
                 dust=True, eyes="shut"),
    "hurt": dict(lean=-18, squash=(1.0, 1.0), feet=[(-14, -6), (6, -2)], arm=-120, back=120,
                 lift=3, eyes="hurt", stars=True),
    "throw": dict(lean=8, squash=(1.0, 1.0), feet=[(-10, 0), (10, 0)], arm=95, back=-30,
                  dart=True),
    # The melee combo: an overhead chop, then a low sweep; the arc is the swing's trail.
    "melee_0": dict(lean=14, squash=(1.0, 1.0), feet=[(-14, 0), (12, 0)], arm=150, back=-40,
                    slash="high"),
    "melee_1": dict(lean=20, squash=(1.06, 0.95), feet=[(-16, 0), (16, 0)], arm=70, back=-60,
                    slash="low", eyes="wide"),
}


def character(p):
    lean = p.get("lean", 0)
    sx, sy = p.get("squash", (1, 1))
    lift = p.get("lift", 0)
    spin = p.get("spin", None)
    hip = (50, 78 - lift)
    parts = []
    if p.get("wall"):
        parts.append('  <rect x="84" y="0" width="16" height="100" fill="#8c96a8" opacity="0.35"/>')
        parts.append('  <path d="M70 18 v-12 M64 30 v-14" stroke="#ffffff" stroke-width="3" '
                     'stroke-linecap="round" opacity="0.7"/>')
    if p.get("streaks"):
        for y, x0 in ((48, 2), (60, 8), (72, 0)):
            parts.append(f'  <path d="M{x0} {y} h22" stroke="#bfe6ff" stroke-width="4" '
                         'stroke-linecap="round"/>')
    if p.get("swirl"):
        parts.append('  <path d="M22 70 Q50 96 78 70" fill="none" stroke="#bfe6ff" '
                     'stroke-width="4" stroke-linecap="round"/>')
    if p.get("dust"):
        for cx, r in ((18, 6), (28, 4), (72, 4), (82, 6)):
            parts.append(f'  <circle cx="{cx}" cy="94" r="{r}" fill="#e9dcc4" stroke="#b8a27d" '
                         'stroke-width="1.5"/>')
    # Feet (behind the body).
    for dx, dy in p["feet"]:
        fx, fy = hip[0] + dx, 96 + dy
        parts.append(f'  <ellipse cx="{fx:.1f}" cy="{fy:.1f}" rx="8" ry="5" fill="{FUR_DARK}" '
                     f'stroke="{LINE}" stroke-width="2.5"/>')
        parts.append(f'  <path d="M{hip[0] + dx * 0.5:.1f} {hip[1]:.1f} L{fx:.1f} {fy - 3:.1f}" '
                     f'stroke="{FUR_DARK}" stroke-width="7" stroke-linecap="round"/>')
    body = []
    # Tail and quiver behind.
    tail = p.get("tail", 20)
    body.append(f'  <g transform="rotate({-tail} 30 70)"><path d="M32 70 Q8 66 10 46 Q24 52 34 62 Z" '
                f'fill="{FUR}" stroke="{LINE}" stroke-width="2.5"/>'
                f'<path d="M12 50 Q14 46 10 46 Q12 54 18 56 Z" fill="{BELLY}"/></g>')
    body.append(f'  <g transform="rotate(-25 38 50)"><rect x="32" y="34" width="10" height="26" rx="3" '
                f'fill="#8a5a2b" stroke="{LINE}" stroke-width="2"/>'
                f'<path d="M34 34 l-2 -9 l4 3 z M39 34 l1 -10 l3 5 z" fill="#e8413c" stroke="{LINE}" '
                f'stroke-width="1.2"/></g>')
    # Back arm.
    body.append(arm(p.get("back", -20), (44, 60), FUR_DARK))
    # Body and belly.
    body.append(f'  <ellipse cx="50" cy="62" rx="20" ry="18" fill="{FUR}" stroke="{LINE}" '
                f'stroke-width="2.5"/>')
    body.append(f'  <ellipse cx="54" cy="66" rx="11" ry="11" fill="{BELLY}"/>')
    # Head: ears, face, headband.
    body.append(f'  <path d="M40 30 L36 8 L52 24 Z M58 24 L70 6 L70 30 Z" fill="{FUR}" '
                f'stroke="{LINE}" stroke-width="2.5" stroke-linejoin="round"/>')
    body.append('  <path d="M40 26 L38 14 L47 23 Z M62 24 L68 13 L68 27 Z" fill="#ffc2a6"/>')
    body.append(f'  <circle cx="55" cy="38" r="18" fill="{FUR}" stroke="{LINE}" stroke-width="2.5"/>')
    body.append(f'  <path d="M54 44 Q66 34 76 44 Q70 54 58 52 Z" fill="{BELLY}"/>')
    body.append(f'  <path d="M38 30 Q55 22 72 30 L72 36 Q55 28 38 36 Z" fill="{BAND}" '
                f'stroke="{BAND_DARK}" stroke-width="1.5"/>')
    body.append(f'  <path d="M39 32 Q28 30 22 36 Q30 36 34 40 Z" fill="{BAND}" stroke="{BAND_DARK}" '
                'stroke-width="1.5"/>')
    body.append(eyes(p.get("eyes", "open")))
    body.append(f'  <ellipse cx="76" cy="44" rx="3.2" ry="2.6" fill="{LINE}"/>')
    body.append(arm(p.get("arm", 10), (58, 60), FUR, p.get("dart", False)))
    if p.get("stars"):
        for cx, cy in ((30, 16), (80, 12), (56, 6)):
            body.append(star(cx, cy, 5))
    cx, cy = 50, 62
    transform = (f"translate({cx} {cy - lift}) rotate({lean}) scale({sx} {sy}) "
                 f"translate({-cx} {-cy})")
    if spin is not None:
        transform = f"rotate({spin} 50 55) " + transform
    parts.append(f'  <g transform="{transform}">\n' + "\n".join(body) + "\n  </g>")
    if p.get("slash"):
        parts.append(slash_arc(p["slash"]))
    return "\n".join(parts) + "\n"


def slash_arc(kind):
    """The white crescent a melee swing leaves in front of the character."""
    if kind == "high":
        d = "M52 8 Q98 14 92 64 Q84 30 52 18 Z"
    else:
        d = "M58 90 Q100 84 96 40 Q90 74 56 80 Z"
    return (f'  <path d="{d}" fill="#ffffff" stroke="#9fd8ff" stroke-width="2.5" opacity="0.9"/>\n'
            f'  <path d="{d}" fill="none" stroke="#2fb6a8" stroke-width="1" opacity="0.6"/>')


def arm(angle, shoulder, colour, dart=False):
    """An arm hanging from the shoulder, turned forward by angle degrees."""
    x0, y0 = shoulder
    a = math.radians(angle)
    x1, y1 = x0 + 14 * math.sin(a), y0 + 14 * math.cos(a)
    s = (f'  <path d="M{x0} {y0} L{x1:.1f} {y1:.1f}" stroke="{LINE}" stroke-width="9" '
         f'stroke-linecap="round"/>\n'
         f'  <path d="M{x0} {y0} L{x1:.1f} {y1:.1f}" stroke="{colour}" stroke-width="5.5" '
         f'stroke-linecap="round"/>')
    if dart:
        s += (f'\n  <path d="M{x1:.1f} {y1:.1f} l16 -4" stroke="#6b7a8f" stroke-width="2.5"/>'
              f'<path d="M{x1 + 16:.1f} {y1 - 4:.1f} l5 -1 l-5 -3 z" fill="#c8d2de" stroke="{LINE}" '
              f'stroke-width="1"/><path d="M{x1 - 2:.1f} {y1:.1f} l-4 -4 l1 5 z" fill="#e8413c"/>')
    return s


def eyes(kind):
    if kind == "shut":
        return (f'  <path d="M58 38 q4 3 8 0" fill="none" stroke="{LINE}" stroke-width="2.4" '
                'stroke-linecap="round"/>')
    if kind == "hurt":
        return (f'  <path d="M58 34 l7 7 M65 34 l-7 7" stroke="{LINE}" stroke-width="2.6" '
                'stroke-linecap="round"/>')
    r = 5.5 if kind == "wide" else 4.8
    return (f'  <circle cx="63" cy="37" r="{r}" fill="#ffffff" stroke="{LINE}" stroke-width="1.5"/>'
            f'<circle cx="64.5" cy="37.5" r="2.6" fill="#1d2b3a"/>'
            f'<circle cx="65.4" cy="36.2" r="0.9" fill="#ffffff"/>')


def star(cx, cy, r):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy - rr * math.sin(a):.1f}")
    return f'  <polygon points="{" ".join(pts)}" fill="#ffd23f" stroke="#a86b00" stroke-width="1"/>'


# The character's box is 0.7 x 1.3 units around its position: 72 px per unit makes a frame 1.39
# units tall, and the pivot 51 px up puts the feet (4 px up) on the bottom of the box.
PIVOT = json.dumps({"pivot": [0.5, 0.51], "pixelsPerUnit": 72}) + "\n"


def write_character():
    for name, pose in POSES.items():
        write(f"{OUT}/player/{name}.svg",
              svg(100, 100, f"Tikko the dart-throwing fox: {name.replace('_', ' ')}.",
                  character(pose)))
        write(f"{OUT}/player/{name}.json", PIVOT)


# ---------------------------------------------------------------- world 1 tiles
T = 64
GRASS, GRASS_LIGHT, EARTH, EARTH_DARK = "#5fc94a", "#8ee36f", "#a8683a", "#8d5530"
STONE, STONE_DARK, STONE_LIGHT = "#9aa3b5", "#6d7790", "#c3cad8"
WOOD, WOOD_DARK = "#c98a4b", "#7a4a22"
WATER, WATER_LIGHT = "#3aa0e0", "#8fd3ff"

# id: (kind, comment)
TILES = [
    "grass", "grass_left", "grass_right", "earth", "slope_up", "slope_down", "earth_slope_up",
    "earth_slope_down",
    "stone", "stone_top", "bricks", "bricks_mossy", "gentle_up_low", "gentle_up_high",
    "gentle_down_high", "gentle_down_low",
    "plank_left", "plank", "plank_right", "water_top", "water", "bush", "flowers", "sign",
]


def earth_fill(x, y):
    return (f'<g><rect x="{x}" y="{y}" width="{T}" height="{T}" fill="{EARTH}"/>'
            f'<circle cx="{x + 16}" cy="{y + 40}" r="5" fill="{EARTH_DARK}"/>'
            f'<circle cx="{x + 46}" cy="{y + 22}" r="4" fill="#c27e4b"/>'
            f'<circle cx="{x + 50}" cy="{y + 52}" r="6" fill="{EARTH_DARK}"/></g>')


def grass_top(x, y, left=False, right=False):
    s = earth_fill(x, y)
    s += f'<rect x="{x}" y="{y}" width="{T}" height="14" fill="{GRASS}"/>'
    s += (f'<path d="M{x} {y + 14} q8 8 16 0 q8 8 16 0 q8 8 16 0 q8 8 16 0 V{y + 10} H{x} Z" '
          f'fill="{GRASS}"/><rect x="{x}" y="{y}" width="{T}" height="4" fill="{GRASS_LIGHT}"/>')
    if left:
        s += f'<rect x="{x}" y="{y}" width="5" height="{T}" fill="{EARTH_DARK}"/>'
        s += f'<rect x="{x}" y="{y}" width="8" height="20" rx="3" fill="{GRASS}"/>'
    if right:
        s += f'<rect x="{x + T - 5}" y="{y}" width="5" height="{T}" fill="{EARTH_DARK}"/>'
        s += f'<rect x="{x + T - 8}" y="{y}" width="8" height="20" rx="3" fill="{GRASS}"/>'
    return s


def slope(x, y, y_left, y_right, grass=True):
    """Ground under the line from (x, y + y_left) to (x + T, y + y_right) (px from the cell top).
    Drawn with plain shapes (no clipping), so that every SVG reader shows it alike."""
    s = (f'<polygon points="{x},{y + y_left} {x + T},{y + y_right} {x + T},{y + T} {x},{y + T}" '
         f'fill="{EARTH}"/>')
    for dx, dy, r, col in ((16, 54, 4, EARTH_DARK), (44, 50, 5, EARTH_DARK), (32, 40, 3, "#c27e4b")):
        surface = y_left + (y_right - y_left) * dx / T
        if dy - r > surface + 16:
            s += f'<circle cx="{x + dx}" cy="{y + dy}" r="{r}" fill="{col}"/>'
    if grass:
        low = lambda v: min(v + 14, T)
        s += (f'<polygon points="{x},{y + y_left} {x + T},{y + y_right} {x + T},{y + low(y_right)} '
              f'{x},{y + low(y_left)}" fill="{GRASS}"/>'
              f'<path d="M{x} {y + y_left} L{x + T} {y + y_right}" stroke="{GRASS_LIGHT}" '
              f'stroke-width="4" stroke-linecap="square"/>')
    return s


def stone(x, y, top=False):
    s = (f'<rect x="{x}" y="{y}" width="{T}" height="{T}" fill="{STONE}"/>'
         f'<path d="M{x + 6} {y + 20} l14 -6 l10 8 M{x + 34} {y + 46} l12 -4 l12 6" fill="none" '
         f'stroke="{STONE_DARK}" stroke-width="3"/>'
         f'<circle cx="{x + 48}" cy="{y + 18}" r="4" fill="{STONE_LIGHT}"/>'
         f'<circle cx="{x + 14}" cy="{y + 50}" r="3" fill="{STONE_DARK}"/>')
    if top:
        s += (f'<rect x="{x}" y="{y}" width="{T}" height="10" fill="{GRASS}"/>'
              f'<path d="M{x} {y + 10} q6 8 12 0 q6 10 14 0 q8 8 16 0 q6 10 12 0 q5 7 10 0 V{y + 8} '
              f'H{x} Z" fill="{GRASS}"/>')
    return s


def bricks(x, y, moss=False):
    s = f'<rect x="{x}" y="{y}" width="{T}" height="{T}" fill="{STONE_DARK}"/>'
    for row in range(4):
        off = 0 if row % 2 == 0 else -16
        for col in range(3):
            bx = x + off + col * 32 + 2
            w = 28
            if bx < x:
                w -= x - bx
                bx = x
            w = min(w, x + T - bx - 2)
            if w > 2:
                s += (f'<rect x="{bx}" y="{y + row * 16 + 2}" width="{w}" height="12" rx="2" '
                      f'fill="{STONE}"/>')
    if moss:
        s += (f'<path d="M{x} {y} h{T} v8 q-8 10 -16 2 q-10 12 -20 0 q-10 10 -18 2 q-5 6 -10 0 Z" '
              f'fill="{GRASS}"/>')
    return s


def plank(x, y, left=False, right=False):
    s = (f'<rect x="{x}" y="{y + 2}" width="{T}" height="14" fill="{WOOD}" stroke="{WOOD_DARK}" '
         f'stroke-width="2.5"/><path d="M{x + 4} {y + 9} h{T - 8}" stroke="#e2ab6f" stroke-width="2"/>'
         f'<circle cx="{x + 10}" cy="{y + 9}" r="2" fill="{WOOD_DARK}"/>'
         f'<circle cx="{x + T - 10}" cy="{y + 9}" r="2" fill="{WOOD_DARK}"/>')
    if left:
        s += (f'<path d="M{x + 12} {y + 16} L{x + 30} {y + 40}" stroke="{WOOD_DARK}" '
              f'stroke-width="5" stroke-linecap="round"/>')
    if right:
        s += (f'<path d="M{x + T - 12} {y + 16} L{x + T - 30} {y + 40}" stroke="{WOOD_DARK}" '
              f'stroke-width="5" stroke-linecap="round"/>')
    return s


def water(x, y, top):
    s = f'<rect x="{x}" y="{y + (14 if top else 0)}" width="{T}" height="{T - (14 if top else 0)}" fill="{WATER}"/>'
    if top:
        s += (f'<path d="M{x} {y + 16} q8 -8 16 0 q8 -8 16 0 q8 -8 16 0 q8 -8 16 0" fill="none" '
              f'stroke="{WATER_LIGHT}" stroke-width="4"/>')
    else:
        s += f'<path d="M{x + 10} {y + 30} q6 -4 12 0 M{x + 38} {y + 48} q6 -4 12 0" fill="none" stroke="{WATER_LIGHT}" stroke-width="2"/>'
    return s


def decoration(x, y, kind):
    if kind == "bush":
        return (f'<circle cx="{x + 20}" cy="{y + 48}" r="14" fill="#3e9e36" stroke="{LINE}" stroke-width="2"/>'
                f'<circle cx="{x + 40}" cy="{y + 44}" r="17" fill="#4cb640" stroke="{LINE}" stroke-width="2"/>'
                f'<rect x="{x + 6}" y="{y + 54}" width="52" height="10" fill="#4cb640"/>')
    if kind == "flowers":
        s = ""
        for fx, c in ((12, "#ff6f91"), (32, "#ffd23f"), (50, "#ffffff")):
            s += (f'<path d="M{x + fx} {y + 64} v-18" stroke="#3e9e36" stroke-width="3"/>'
                  f'<circle cx="{x + fx}" cy="{y + 44}" r="6" fill="{c}" stroke="{LINE}" stroke-width="1.5"/>'
                  f'<circle cx="{x + fx}" cy="{y + 44}" r="2" fill="#a86b00"/>')
        return s
    # sign: an arrow to the right
    return (f'<rect x="{x + 29}" y="{y + 30}" width="6" height="34" fill="{WOOD_DARK}"/>'
            f'<path d="M{x + 8} {y + 14} h38 l12 10 l-12 10 h-38 z" fill="{WOOD}" stroke="{WOOD_DARK}" '
            f'stroke-width="2.5"/><path d="M{x + 16} {y + 24} h22 m-6 -5 l6 5 l-6 5" fill="none" '
            f'stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')


def tile(index, kind):
    x, y = (index % 8) * T, (index // 8) * T
    h = T // 2
    return {
        "grass": lambda: grass_top(x, y),
        "grass_left": lambda: grass_top(x, y, left=True),
        "grass_right": lambda: grass_top(x, y, right=True),
        "earth": lambda: earth_fill(x, y),
        "slope_up": lambda: slope(x, y, T, 0),
        "slope_down": lambda: slope(x, y, 0, T),
        "earth_slope_up": lambda: slope(x, y, T, 0, grass=False),
        "earth_slope_down": lambda: slope(x, y, 0, T, grass=False),
        "stone": lambda: stone(x, y),
        "stone_top": lambda: stone(x, y, top=True),
        "bricks": lambda: bricks(x, y),
        "bricks_mossy": lambda: bricks(x, y, moss=True),
        "gentle_up_low": lambda: slope(x, y, T, h),
        "gentle_up_high": lambda: slope(x, y, h, 0),
        "gentle_down_high": lambda: slope(x, y, 0, h),
        "gentle_down_low": lambda: slope(x, y, h, T),
        "plank_left": lambda: plank(x, y, left=True),
        "plank": lambda: plank(x, y),
        "plank_right": lambda: plank(x, y, right=True),
        "water_top": lambda: water(x, y, True),
        "water": lambda: water(x, y, False),
        "bush": lambda: decoration(x, y, "bush"),
        "flowers": lambda: decoration(x, y, "flowers"),
        "sign": lambda: decoration(x, y, "sign"),
    }[kind]()


def key_cap(x, y, w, label):
    """A keyboard key with its label, for the tutorial signs' hints."""
    return (f'  <rect x="{x}" y="{y}" width="{w}" height="40" rx="8" fill="#f4f1e8" '
            f'stroke="#2b4a6b" stroke-width="3"/>\n'
            f'  <text x="{x + w / 2}" y="{y + 27}" font-family="sans-serif" font-size="18" '
            f'font-weight="bold" text-anchor="middle" fill="#2b4a6b">{label}</text>\n')


def hint_card(comment, body):
    return svg(200, 130, comment, '  <rect x="3" y="3" width="194" height="124" rx="14" '
               'fill="#fffbe9" stroke="#7a4a22" stroke-width="4"/>\n' + body)


def write_hints():
    """The hint cards that the tutorial signs of the levels show while the character stands by
    them: the keys of a move and a picture of what it does."""
    write(f"{OUT}/hint_drop.svg", hint_card(
        "Hint: hold Down on a plank to drop through it.",
        '  <rect x="110" y="46" width="74" height="12" rx="3" fill="#b9793a" stroke="#7a4a22" '
        'stroke-width="2"/>\n'
        '  <circle cx="147" cy="30" r="10" fill="#f08a24" stroke="#2b4a6b" stroke-width="2.5"/>\n'
        '  <path d="M147 64 v40 m-10 -12 l10 14 l10 -14" fill="none" stroke="#2fb6a8" '
        'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>\n'
        + key_cap(18, 30, 70, "&#8595;") + key_cap(18, 78, 70, "S")))
    write(f"{OUT}/hint_wall_jump.svg", hint_card(
        "Hint: jump again while sliding down a wall to leap to the other wall.",
        '  <rect x="104" y="14" width="14" height="104" fill="#b5573b" stroke="#6b2f1f" '
        'stroke-width="2"/>\n'
        '  <rect x="176" y="14" width="14" height="104" fill="#b5573b" stroke="#6b2f1f" '
        'stroke-width="2"/>\n'
        '  <path d="M124 108 L170 84 L124 60 L170 36" fill="none" stroke="#2fb6a8" stroke-width="5" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
        '  <path d="M160 28 l12 6 l-8 10" fill="none" stroke="#2fb6a8" stroke-width="5" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
        + key_cap(14, 30, 80, "Space") + key_cap(14, 78, 80, "&#8596;")))
    write(f"{OUT}/hint_dodge.svg", hint_card(
        "Hint: jump, then dodge with Shift in the air to cross a wide gap.",
        '  <rect x="104" y="96" width="20" height="24" fill="#6fbf4a" stroke="#3d7a2a" '
        'stroke-width="2"/>\n'
        '  <rect x="170" y="96" width="20" height="24" fill="#6fbf4a" stroke="#3d7a2a" '
        'stroke-width="2"/>\n'
        '  <path d="M116 92 Q124 50 136 52 L178 52" fill="none" stroke="#2fb6a8" stroke-width="5" '
        'stroke-linecap="round"/>\n'
        '  <path d="M168 42 l12 10 l-12 10" fill="none" stroke="#2fb6a8" stroke-width="5" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
        '  <path d="M140 44 h22 M140 60 h22" stroke="#9fdcd5" stroke-width="3"/>\n'
        + key_cap(14, 30, 80, "Space") + key_cap(14, 78, 80, "Shift")))
    write(f"{OUT}/hint_arena.svg", hint_card(
        "Hint: in the arena the way shuts until every foe is beaten with the sword (J); the "
        "last one gives the key to the gate.",
        '  <path d="M112 100 L150 40 M150 40 l-4 14 M150 40 l-13 6" fill="none" stroke="#f4f1e8" '
        'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n'
        '  <path d="M112 100 L150 40" stroke="#6b7a8f" stroke-width="2"/>\n'
        '  <path d="M104 92 l16 16" stroke="#7a4a22" stroke-width="6" stroke-linecap="round"/>\n'
        '  <circle cx="170" cy="90" r="12" fill="#ffcc33" stroke="#a8842f" stroke-width="3"/>\n'
        '  <path d="M170 102 v16 h8 M170 112 h6" fill="none" stroke="#a8842f" stroke-width="4" '
        'stroke-linecap="round"/>\n'
        + key_cap(14, 54, 80, "J")))
    # A hint card is drawn above its sign post: its origin is the post's.
    for name in ("hint_drop", "hint_wall_jump", "hint_dodge", "hint_arena"):
        write(f"{OUT}/{name}.json", json.dumps({"pivot": [0.5, -0.9], "pixelsPerUnit": 100}) + "\n")


def write_tiles():
    body = "".join(f"  {tile(i, k)}\n" for i, k in enumerate(TILES))
    write(f"{OUT}/world1_tiles.svg",
          svg(8 * T, 3 * T, "World 1 tile sheet, 64 px cells, ids left to right, top to bottom: "
              + ", ".join(f"{i} {k}" for i, k in enumerate(TILES)) + ".", body))
    write(f"{OUT}/world1_tiles.json", json.dumps({"grid": [T, T], "pixelsPerUnit": T}) + "\n")


# ---------------------------------------------------------------- level objects
def write_objects():
    write(f"{OUT}/coin.svg", svg(48, 48, "A platformer coin: a gold disc with a fox-ear mark.",
          '  <circle cx="24" cy="24" r="20" fill="#ffcc33" stroke="#a86b00" stroke-width="3"/>\n'
          '  <circle cx="24" cy="24" r="14" fill="none" stroke="#ffe58a" stroke-width="3"/>\n'
          '  <path d="M16 30 L18 16 L24 23 L30 16 L32 30 Z" fill="#e3a21a"/>\n'
          '  <path d="M14 16 q4 -6 10 -6" fill="none" stroke="#ffffff" stroke-width="3" '
          'stroke-linecap="round"/>\n'))
    write(f"{OUT}/coin_1.svg", svg(48, 48, "The coin half turned, for its spin.",
          '  <ellipse cx="24" cy="24" rx="13" ry="20" fill="#ffcc33" stroke="#a86b00" stroke-width="3"/>\n'
          '  <ellipse cx="24" cy="24" rx="8" ry="14" fill="none" stroke="#ffe58a" stroke-width="3"/>\n'))
    write(f"{OUT}/coin_2.svg", svg(48, 48, "The coin turned edge-on, for its spin.",
          '  <ellipse cx="24" cy="24" rx="5" ry="20" fill="#ffcc33" stroke="#a86b00" stroke-width="3"/>\n'
          '  <path d="M24 8 v32" stroke="#e3a21a" stroke-width="2"/>\n'))
    write(f"{OUT}/checkpoint_off.svg", svg(80, 120, "Checkpoint post.",
          '  <rect x="34" y="20" width="12" height="98" rx="4" fill="#7a4a22" stroke="#2b4a6b" '
          'stroke-width="2.5"/>\n'
          '  <path d="M46 26 L76 36 L46 48 Z" fill="#2fb6a8" stroke="#2b4a6b" stroke-width="2.5"/>\n'
          '  <rect x="22" y="108" width="36" height="12" rx="4" fill="#9aa3b5" stroke="#2b4a6b" '
          'stroke-width="2.5"/>\n'))
    write(f"{OUT}/checkpoint_on.svg", svg(80, 120, "Checkpoint reached: the flag up and lit.",
          '  <circle cx="58" cy="20" r="18" fill="#fff3a8" opacity="0.6"/>\n'
          '  <rect x="34" y="6" width="12" height="112" rx="4" fill="#7a4a22" stroke="#2b4a6b" '
          'stroke-width="2.5"/>\n'
          '  <path d="M46 8 L78 20 L46 34 Z" fill="#ffd23f" stroke="#2b4a6b" stroke-width="2.5"/>\n'
          '  <circle cx="40" cy="6" r="5" fill="#ffffff" stroke="#2b4a6b" stroke-width="2"/>\n'
          '  <path d="M14 40 l4 -6 l4 6 l-4 6 Z M66 52 l3 -5 l3 5 l-3 5 Z" fill="#ffffff"/>\n'
          '  <rect x="22" y="108" width="36" height="12" rx="4" fill="#9aa3b5" stroke="#2b4a6b" '
          'stroke-width="2.5"/>\n'))
    write_hints()
    for state, y in (("down", 150), ("up", 20)):
        write(f"{OUT}/finish_flag_{state}.svg", svg(120, 260, f"The goal flag, {state}.",
              '  <rect x="14" y="10" width="10" height="248" rx="4" fill="#6b3f1a"/>\n'
              '  <circle cx="19" cy="10" r="9" fill="#ffcc33" stroke="#a86b00" stroke-width="3"/>\n'
              f'  <path d="M24 {y} Q70 {y - 14} 116 {y + 2} L116 {y + 60} Q70 {y + 46} 24 {y + 60} Z" '
              'fill="#ff9a3c" stroke="#2b4a6b" stroke-width="4"/>\n'
              f'  <circle cx="70" cy="{y + 28}" r="14" fill="#fff1d6" stroke="#2b4a6b" stroke-width="3"/>\n'
              f'  <path d="M62 {y + 22} L60 {y + 8} L68 {y + 18} Z M78 {y + 22} L80 {y + 8} L72 {y + 18} Z" '
              'fill="#ff9a3c" stroke="#2b4a6b" stroke-width="2"/>\n'
              '  <rect x="0" y="250" width="40" height="10" rx="4" fill="#9aa3b5"/>\n'))
    write(f"{OUT}/dart.svg", svg(40, 12, "A thrown dart, pointing right.",
          '  <path d="M4 6 H30" stroke="#6b7a8f" stroke-width="3"/>\n'
          '  <path d="M30 2 L39 6 L30 10 Z" fill="#c8d2de" stroke="#2b4a6b" stroke-width="1.5"/>\n'
          '  <path d="M8 6 L2 1 L2 11 Z" fill="#e8413c" stroke="#7a1d1a" stroke-width="1"/>\n'))
    write(f"{OUT}/start_marker.svg", svg(64, 64, "Editor mark of the level start (not drawn in play).",
          '  <circle cx="32" cy="32" r="26" fill="#2fb6a8" opacity="0.6" stroke="#1d7f75" stroke-width="4"/>\n'
          '  <path d="M24 18 L46 32 L24 46 Z" fill="#ffffff"/>\n'))


# ---------------------------------------------------------------- weapons, pickups and effects
def ring(cx, cy, r, colour, width):
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{colour}" '
            f'stroke-width="{width}"/>\n')


def burst(size, colours, rays, comment):
    c = size / 2
    body = ""
    for i, colour in enumerate(colours):
        r = c * (0.95 - 0.3 * i)
        pts = []
        for k in range(rays * 2):
            a = math.pi * k / rays
            rr = r if k % 2 == 0 else r * 0.55
            pts.append(f"{c + rr * math.cos(a):.1f},{c + rr * math.sin(a):.1f}")
        body += f'  <polygon points="{" ".join(pts)}" fill="{colour}" stroke="{LINE}" stroke-width="1.5"/>\n'
    return svg(size, size, comment, body)


def write_combat_art():
    write(f"{OUT}/power_dart.svg", svg(48, 16, "A power dart, glowing, pointing right.",
          '  <path d="M4 8 H34" stroke="#ffb400" stroke-width="6" opacity="0.45"/>\n'
          '  <path d="M6 8 H34" stroke="#8a5a00" stroke-width="3"/>\n'
          '  <path d="M34 2 L47 8 L34 14 Z" fill="#ffd23f" stroke="#a86b00" stroke-width="1.5"/>\n'
          '  <path d="M10 8 L2 1 L2 15 Z" fill="#2fb6a8" stroke="#1d7f75" stroke-width="1"/>\n'))
    write(f"{OUT}/dart_burst.svg", burst(40, ["#ffffff", "#c8d2de"], 6, "A dart breaking up."))
    write(f"{OUT}/hit_spark.svg", burst(56, ["#ffe27a", "#ffffff"], 8, "A hit landing."))
    write(f"{OUT}/hurt_fx.svg", burst(64, ["#ff6b5e", "#ffd0c8"], 7, "The character is hurt."))
    write(f"{OUT}/explosion.svg", burst(128, ["#ff6b1a", "#ffb400", "#fff1a8"], 10,
                                        "A charge exploding."))
    write(f"{OUT}/grenade.svg", svg(32, 32, "An explosive charge with a lit fuse.",
          '  <circle cx="15" cy="19" r="11" fill="#3b4252" stroke="#1d2b3a" stroke-width="2"/>\n'
          '  <circle cx="11" cy="15" r="3" fill="#7a8599"/>\n'
          '  <path d="M20 9 Q24 3 28 5" fill="none" stroke="#8a5a2b" stroke-width="2"/>\n'
          '  <circle cx="28" cy="5" r="3" fill="#ffb400"/>\n'))
    write(f"{OUT}/key.svg", svg(48, 48, "The level key.",
          ring(16, 16, 10, "#e3a21a", 6) +
          '  <path d="M23 23 L42 42 M34 34 l5 -5 M39 39 l4 -4" stroke="#e3a21a" stroke-width="6" '
          'stroke-linecap="round"/>\n'
          '  <path d="M23 23 L42 42" stroke="#ffe58a" stroke-width="2" stroke-linecap="round"/>\n'))
    write(f"{OUT}/gate.svg", svg(64, 192, "A gate leaf of iron bars, three units high.",
          '  <rect x="4" y="2" width="56" height="188" rx="4" fill="#5b6478" stroke="#2b3445" '
          'stroke-width="4"/>\n' +
          "".join(f'  <rect x="{x}" y="10" width="6" height="172" fill="#9aa3b5"/>\n'
                  for x in (12, 24, 36, 48)) +
          '  <rect x="4" y="60" width="56" height="8" fill="#2b3445"/>\n'
          '  <rect x="4" y="124" width="56" height="8" fill="#2b3445"/>\n'))
    write(f"{OUT}/gate.json", json.dumps({"pixelsPerUnit": 64}) + "\n")  # 1 x 3 units
    for name, colour, shackle in (("lock_closed", "#c0392b", "M14 20 V12 a10 10 0 0 1 20 0 V20"),
                                  ("lock_open", "#2e8b3e", "M14 20 V12 a10 10 0 0 1 20 0 V6")):
        write(f"{OUT}/{name}.svg", svg(48, 48, f"The gate's lock sign: {name.split('_')[1]}.",
              f'  <path d="{shackle}" fill="none" stroke="#6b7a8f" stroke-width="5"/>\n'
              f'  <rect x="8" y="20" width="32" height="24" rx="5" fill="{colour}" stroke="{LINE}" '
              'stroke-width="2.5"/>\n'
              '  <circle cx="24" cy="31" r="4" fill="#1d2b3a"/>\n'))
    write(f"{OUT}/scroll.svg", svg(56, 56, "A scroll to find, rolled and tied.",
          '  <rect x="10" y="14" width="36" height="28" fill="#fff1d6" stroke="#a86b00" '
          'stroke-width="2.5"/>\n'
          '  <rect x="4" y="10" width="10" height="36" rx="5" fill="#e0b070" stroke="#a86b00" '
          'stroke-width="2.5"/>\n'
          '  <rect x="42" y="10" width="10" height="36" rx="5" fill="#e0b070" stroke="#a86b00" '
          'stroke-width="2.5"/>\n'
          '  <path d="M18 22 h20 M18 28 h16 M18 34 h18" stroke="#b58a4a" stroke-width="2"/>\n'
          '  <path d="M26 14 v28" stroke="#e8413c" stroke-width="3"/>\n' + star(28, 28, 7)))
    write(f"{OUT}/god_item.svg", svg(56, 56, "The god item: a shield with a star.",
          '  <circle cx="28" cy="28" r="26" fill="#ffe27a" opacity="0.4"/>\n'
          '  <path d="M28 6 L48 14 Q48 38 28 50 Q8 38 8 14 Z" fill="#7b5cff" stroke="#3b2a8f" '
          'stroke-width="3"/>\n' + star(28, 27, 11)))
    write(f"{OUT}/speed_item.svg", svg(56, 56, "The speed item: a winged boot.",
          '  <circle cx="28" cy="28" r="26" fill="#8fd3ff" opacity="0.4"/>\n'
          '  <path d="M18 12 h14 v22 l14 6 v8 h-28 Z" fill="#e8413c" stroke="#7a1d1a" '
          'stroke-width="2.5" stroke-linejoin="round"/>\n'
          '  <path d="M32 16 q12 -8 18 0 q-8 0 -10 6 q-4 -4 -8 -2 Z" fill="#ffffff" stroke="#6b7a8f" '
          'stroke-width="1.5"/>\n'
          '  <path d="M6 30 h8 M4 38 h10" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'))
    write(f"{OUT}/magnet_item.svg", svg(56, 56, "The coin magnet pickup.",
          '  <circle cx="28" cy="28" r="26" fill="#ffcc33" opacity="0.35"/>\n'
          '  <path d="M12 12 V30 a16 16 0 0 0 32 0 V12 h-10 V30 a6 6 0 0 1 -12 0 V12 Z" '
          'fill="#e8413c" stroke="#7a1d1a" stroke-width="2.5"/>\n'
          '  <rect x="12" y="8" width="10" height="8" fill="#c8d2de" stroke="#6b7a8f" stroke-width="2"/>\n'
          '  <rect x="34" y="8" width="10" height="8" fill="#c8d2de" stroke="#6b7a8f" stroke-width="2"/>\n'))
    write(f"{OUT}/dummy.svg", svg(64, 112, "A straw training dummy on a post.",
          '  <rect x="29" y="60" width="6" height="50" fill="#7a4a22"/>\n'
          '  <rect x="16" y="106" width="32" height="6" rx="2" fill="#6b3f1a"/>\n'
          '  <ellipse cx="32" cy="56" rx="20" ry="24" fill="#e6c26e" stroke="#a8842f" stroke-width="3"/>\n'
          '  <path d="M6 48 h52" stroke="#a8842f" stroke-width="6" stroke-linecap="round"/>\n'
          '  <circle cx="32" cy="22" r="14" fill="#f0d48a" stroke="#a8842f" stroke-width="3"/>\n'
          + ring(32, 56, 10, "#c0392b", 3) + ring(32, 56, 4, "#c0392b", 3) +
          '  <path d="M26 18 l4 4 M30 18 l-4 4 M34 18 l4 4 M38 18 l-4 4" stroke="#6b3f1a" '
          'stroke-width="2"/>\n'))
    write(f"{OUT}/sign.svg", svg(64, 80, "A wooden tutorial sign.",
          '  <rect x="28" y="40" width="8" height="40" fill="#7a4a22"/>\n'
          '  <rect x="4" y="6" width="56" height="38" rx="5" fill="#c98a4b" stroke="#7a4a22" '
          'stroke-width="3"/>\n'
          '  <text x="32" y="35" font-size="28" font-family="DejaVu Sans" font-weight="bold" '
          'text-anchor="middle" fill="#fff1d6">?</text>\n'))
    write(f"{OUT}/arena.svg", svg(64, 128, "An enemy arena's entry: a striped warning post "
          "with crossed swords (the editor's picture; the arena itself is unseen in play).",
          '  <rect x="26" y="36" width="12" height="92" fill="#2b2b2b"/>\n'
          '  <path d="M26 48 l12 -8 v12 l-12 8 Z M26 72 l12 -8 v12 l-12 8 Z M26 96 l12 -8 v12 '
          'l-12 8 Z M26 120 l12 -8 v8 h-12 Z" fill="#ffcc33"/>\n'
          '  <circle cx="32" cy="22" r="20" fill="#e8413c" stroke="#7a1d1a" stroke-width="3"/>\n'
          '  <path d="M20 10 L44 34 M44 10 L20 34" stroke="#f4f1e8" stroke-width="4" '
          'stroke-linecap="round"/>\n'
          '  <path d="M18 30 l8 -8 M46 30 l-8 -8" stroke="#7a4a22" stroke-width="4" '
          'stroke-linecap="round"/>\n'))
    # Head-up display icons.
    ui = "assets/sprites/ui"
    write(f"{ui}/star_empty.svg", svg(64, 64, "An empty scroll star of the head-up display.",
          star(32, 34, 28).replace('fill="#ffd23f"', 'fill="#3b4660" opacity="0.6"')))
    write(f"{ui}/star_full.svg", svg(64, 64, "A lit scroll star of the head-up display.",
          star(32, 34, 28)))
    write(f"{ui}/key_icon.svg", svg(64, 64, "The key icon of the head-up display.",
          ring(22, 22, 13, "#e3a21a", 8) +
          '  <path d="M31 31 L56 56 M46 46 l6 -6 M52 52 l5 -5" stroke="#e3a21a" stroke-width="8" '
          'stroke-linecap="round"/>\n'))
    write(f"{ui}/magnet_icon.svg", svg(64, 64, "The coin magnet is working.",
          '  <path d="M14 10 V34 a18 18 0 0 0 36 0 V10 h-12 V34 a6 6 0 0 1 -12 0 V10 Z" '
          'fill="#e8413c" stroke="#ffffff" stroke-width="3"/>\n'))
    write(f"{ui}/cooldown_ring.svg", svg(128, 128, "The ring that fills while a button recharges.",
          ring(64, 64, 56, "#ffffff", 12)))
    write_control_icons(ui)
    write_tutorial_pictures()


def write_tutorial_pictures():
    """The tutorial panel's pictures: what to press, drawn as keys and buttons."""
    def key(x, y, label, w=90):
        return (f'  <rect x="{x}" y="{y}" width="{w}" height="80" rx="12" fill="#ffffff" '
                f'stroke="{LINE}" stroke-width="4"/>\n'
                f'  <text x="{x + w / 2}" y="{y + 54}" font-size="36" font-family="DejaVu Sans" '
                f'font-weight="bold" text-anchor="middle" fill="{LINE}">{label}</text>\n')

    def caption(y, text, x=450):
        return (f'  <text x="{x}" y="{y}" font-size="36" font-family="DejaVu Sans" '
                f'font-weight="bold" text-anchor="middle" fill="{LINE}">{text}</text>\n')

    write(f"{OUT}/tutorial_move.svg", svg(900, 520, "Tutorial: run, jump, dodge.",
          caption(60, "Run, jump and dodge") + key(100, 110, "&#8592;") + key(210, 110, "&#8594;") +
          caption(240, "run", 200) + key(520, 110, "Space", 190) +
          caption(240, "jump, and again in the air", 615) + key(370, 300, "Shift", 160) +
          caption(440, "Shift: dodge through danger")))
    write(f"{OUT}/tutorial_attack.svg", svg(900, 520, "Tutorial: darts and the sword.",
          caption(60, "Darts and the sword") + key(140, 110, "L") + caption(240, "throw a dart", 185) +
          key(405, 110, "I") + caption(240, "power dart", 450) + key(670, 110, "J") +
          caption(240, "sword", 715) + caption(380, "Press J twice quickly for a combo.") +
          caption(440, "Dart pickups refill your stock.")))


def write_control_icons(ui):
    """The on-screen controls: round buttons with a white glyph, drawn big for a phone."""
    glyphs = {
        "btn_left": '<path d="M78 34 L42 64 L78 94" fill="none" stroke="#ffffff" stroke-width="14" '
                    'stroke-linecap="round" stroke-linejoin="round"/>',
        "btn_right": '<path d="M50 34 L86 64 L50 94" fill="none" stroke="#ffffff" stroke-width="14" '
                     'stroke-linecap="round" stroke-linejoin="round"/>',
        "btn_jump": '<path d="M34 76 L64 40 L94 76" fill="none" stroke="#ffffff" stroke-width="14" '
                    'stroke-linecap="round" stroke-linejoin="round"/><path d="M40 94 h48" '
                    'stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>',
        "btn_melee": '<path d="M36 92 L88 40 M80 32 l16 16 M42 74 l12 12" stroke="#ffffff" '
                     'stroke-width="10" stroke-linecap="round"/>',
        "btn_dart": '<path d="M30 64 H86" stroke="#ffffff" stroke-width="8"/><path d="M84 50 L104 64 '
                    'L84 78 Z" fill="#ffffff"/><path d="M38 64 L26 52 L26 76 Z" fill="#ffffff"/>',
        "btn_power": '<path d="M30 64 H86" stroke="#ffd23f" stroke-width="10"/><path d="M82 46 '
                     'L106 64 L82 82 Z" fill="#ffd23f"/><path d="M40 64 L26 50 L26 78 Z" '
                     'fill="#ffd23f"/>',
        "btn_god": star(64, 66, 34).replace('stroke-width="1"', 'stroke-width="3"'),
        "btn_dodge": '<path d="M28 84 Q64 24 100 64" fill="none" stroke="#ffffff" stroke-width="10" '
                     'stroke-linecap="round"/><path d="M90 46 L104 68 L80 72 Z" fill="#ffffff"/>',
    }
    for name, glyph in glyphs.items():
        write(f"{ui}/{name}.svg", svg(128, 128, f"On-screen control: {name[4:]}.",
              '  <circle cx="64" cy="64" r="60" fill="#1d2b3a" opacity="0.45" stroke="#ffffff" '
              'stroke-width="4"/>\n  ' + glyph + "\n"))


# ---------------------------------------------------------------- the animator
def write_animator():
    frames = lambda *names: [f"sprites/platformer/player/{n}" for n in names]
    states = [
        dict(name="Idle", tag="Ground", fps=3, loop=True, frames=frames("idle_0", "idle_1")),
        dict(name="Run", tag="Ground", fps=12, loop=True,
             frames=frames("run_0", "run_1", "run_2", "run_3")),
        dict(name="Jump", tag="Air", fps=12, loop=False, frames=frames("jump")),
        dict(name="Fall", tag="Air", fps=12, loop=False, frames=frames("fall")),
        dict(name="DoubleJump", tag="Air", fps=14, loop=False,
             frames=frames("double_jump_0", "double_jump_1", "double_jump_0", "double_jump_1")),
        dict(name="WallSlide", tag="Wall", fps=12, loop=True, frames=frames("wall_slide")),
        dict(name="Dodge", tag="Dodge", fps=12, loop=True, frames=frames("dodge")),
        dict(name="Land", tag="Ground", fps=8, loop=False, frames=frames("land", "land", "idle_0")),
        dict(name="Hurt", tag="Hurt", fps=8, loop=False, frames=frames("hurt", "hurt", "hurt")),
        dict(name="Throw", tag="Attack", fps=12, loop=False, frames=frames("throw", "throw", "idle_0")),
        # Melee steps: the hit lands on the second frame; the end of the clip ends the combo.
        dict(name="Melee1", tag="Attack", fps=12, loop=False,
             frames=frames("melee_0", "melee_0", "melee_0", "idle_0"),
             events=[{"time": 0.09, "call": "Check4Hit"}, {"time": 0.32, "call": "ComboEnd"}]),
        dict(name="Melee2", tag="Attack", fps=12, loop=False,
             frames=frames("melee_1", "melee_1", "melee_1", "idle_0"),
             events=[{"time": 0.09, "call": "Check4Hit"}, {"time": 0.32, "call": "ComboEnd"}]),
        dict(name="Dead", tag="Dead", fps=8, loop=False, frames=frames("hurt")),
        dict(name="Finish", tag="Finish", fps=3, loop=True, frames=frames("idle_1", "jump")),
    ]
    grounded = {"param": "isGrounded", "op": "true"}
    airborne = {"param": "isGrounded", "op": "false"}
    dodging = [{"param": "isDogging", "op": "true"}]
    dodging_skill = [{"param": "isDoggingSkill", "op": "true"}]
    not_dodging = [{"param": "isDogging", "op": "false"}, {"param": "isDoggingSkill", "op": "false"}]
    moving = {"param": "speed", "op": ">", "value": 0.1}
    still = {"param": "speed", "op": "<", "value": 0.1}
    t = lambda a, b, *c, **kw: dict({"from": a, "to": b, "conditions": list(c)}, **kw)
    transitions = [
        t("*", "Dead", {"param": "dead"}),
        t("*", "Finish", {"param": "finish"}),
        t("*", "Hurt", {"param": "hurt"}),
        t("*", "Dodge", *dodging),
        t("*", "Dodge", *dodging_skill),
        t("Dodge", "Fall", *not_dodging, airborne),
        t("Dodge", "Idle", *not_dodging, grounded),
        t("*", "WallSlide", {"param": "isWall", "op": "true"}),
        t("WallSlide", "Fall", {"param": "isWall", "op": "false"}, airborne),
        t("WallSlide", "Idle", {"param": "isWall", "op": "false"}, grounded),
        t("Jump", "DoubleJump", {"param": "doubleJump"}),
        t("Fall", "DoubleJump", {"param": "doubleJump"}),
        t("DoubleJump", "Fall", exitTime=1.0),
        t("*", "Throw", {"param": "range_attack"}),
        t("Throw", "Idle", exitTime=1.0),
        *[t(a, "Melee1", {"param": "combo_", "op": "==", "value": 1})
          for a in ("Idle", "Run", "Jump", "Fall", "Land", "Throw", "DoubleJump")],
        t("Melee1", "Melee2", {"param": "combo_", "op": "==", "value": 2}),
        t("Melee1", "Idle", {"param": "combo_", "op": "==", "value": 0}),
        t("Melee2", "Idle", {"param": "combo_", "op": "==", "value": 0}),
        t("Hurt", "Idle", exitTime=1.0),
        t("Idle", "Run", grounded, moving),
        t("Run", "Idle", grounded, still),
        t("Idle", "Jump", airborne, {"param": "height_speed", "op": ">", "value": 0.1}),
        t("Run", "Jump", airborne, {"param": "height_speed", "op": ">", "value": 0.1}),
        t("Idle", "Fall", airborne, {"param": "height_speed", "op": "<", "value": -0.5}),
        t("Run", "Fall", airborne, {"param": "height_speed", "op": "<", "value": -0.5}),
        t("Jump", "Fall", {"param": "height_speed", "op": "<", "value": 0}),
        t("Jump", "Land", grounded),
        t("Fall", "Land", grounded),
        t("DoubleJump", "Land", grounded),
        t("Land", "Run", moving),
        t("Land", "Idle", exitTime=1.0),
        t("*", "Land", {"param": "sitDown"}),
    ]
    params = ([{"name": n, "type": "float"} for n in ("speed", "height_speed")] +
              [{"name": n, "type": "bool"} for n in ("isGrounded", "isWall", "isDogging",
                                                      "isDoggingSkill")] +
              [{"name": n, "type": "trigger"} for n in ("doubleJump", "sitDown", "range_attack",
                                                         "hurt", "dead", "finish")] +
              [{"name": "combo_", "type": "int"}])
    doc = {"parameters": params, "states": states, "transitions": transitions, "default": "Idle"}
    write("assets/animators/platformer_player.json", json.dumps(doc, indent=1) + "\n")


# ---------------------------------------------------------------- level pieces (64 px a unit)
def write_pieces():
    ppu = json.dumps({"pixelsPerUnit": T}) + "\n"
    pieces = {
        "spring": svg(64, 32, "A spring pad, one unit wide: a red cap on a coiled steel spring.",
                      '  <path d="M12 30 l40 0 M14 26 l36 -6 M14 20 l36 -6 M14 14 l36 -4" '
                      'stroke="#9aa3b5" stroke-width="4" stroke-linecap="round" fill="none"/>\n'
                      '  <rect x="4" y="2" width="56" height="10" rx="4" fill="#e2483d" '
                      'stroke="#2b4a6b" stroke-width="2.5"/>\n'),
        "bridge_plank": svg(64, 16, "A bridge plank, one unit wide, on two rope ends.",
                            '  <rect x="2" y="3" width="60" height="11" rx="3" fill="#b07a45" '
                            'stroke="#5a3a1c" stroke-width="2.5"/>\n'
                            '  <path d="M20 4 v9 M44 4 v9" stroke="#5a3a1c" stroke-width="2"/>\n'
                            '  <circle cx="6" cy="8" r="3" fill="#e8d5a0"/>'
                            '<circle cx="58" cy="8" r="3" fill="#e8d5a0"/>\n'),
        "crumble_slab": svg(128, 32, "A sandstone slab, two units wide, that crumbles when stood on.",
                            '  <rect x="2" y="2" width="124" height="28" rx="5" fill="#d9b26f" '
                            'stroke="#7a5a2a" stroke-width="3"/>\n'
                            '  <path d="M10 10 h30 M60 20 h40" stroke="#f0d49a" stroke-width="3" '
                            'stroke-linecap="round"/>\n'),
        "crumble_slab_cracked": svg(128, 32, "The sandstone slab cracked, about to fall apart.",
                                    '  <rect x="2" y="2" width="124" height="28" rx="5" fill="#c79e5c" '
                                    'stroke="#7a5a2a" stroke-width="3"/>\n'
                                    '  <path d="M40 2 l6 10 l-8 8 l6 10 M88 2 l-6 12 l8 6 l-4 10" '
                                    'stroke="#5a3a1c" stroke-width="3" fill="none"/>\n'),
    }
    for name, text in pieces.items():
        write(f"{OUT}/pieces/{name}.svg", text)
        write(f"{OUT}/pieces/{name}.json", ppu)


def write_mechanism_art():
    """The level mechanisms' pictures, 64 px a unit."""
    out = f"{OUT}/mechanisms"
    write(f"{out}/balance_plank.svg", svg(96, 16, "One side of a balance: a plank on an iron strap.",
          '  <rect x="2" y="3" width="92" height="11" rx="3" fill="#c98a4b" stroke="#6b3f1d" '
          'stroke-width="3"/>\n'
          '  <rect x="2" y="1" width="92" height="4" rx="2" fill="#5b6478"/>\n' +
          "".join(f'  <circle cx="{x}" cy="3" r="2" fill="#c8d2de"/>\n' for x in (10, 48, 86))))
    write(f"{out}/show_platform.svg", svg(96, 20, "A platform of glowing stone that comes and goes.",
          '  <rect x="2" y="2" width="92" height="16" rx="5" fill="#7fd3e6" stroke="#2b6b80" '
          'stroke-width="3"/>\n'
          '  <path d="M10 7 H40 M54 7 H86" stroke="#e8fbff" stroke-width="3" '
          'stroke-linecap="round"/>\n'))
    write(f"{out}/teleport.svg", svg(64, 96, "A teleport end: a stone arch round a swirling "
                                     "violet light.",
          '  <path d="M6 94 V30 a26 26 0 0 1 52 0 V94" fill="#3c2f5c" stroke="#2b2240" '
          'stroke-width="4"/>\n'
          '  <ellipse cx="32" cy="58" rx="18" ry="30" fill="#a77bff"/>\n'
          '  <path d="M32 34 q14 10 0 24 q-14 14 0 26" fill="none" stroke="#f0e6ff" '
          'stroke-width="4" stroke-linecap="round"/>\n'
          '  <rect x="2" y="88" width="60" height="8" rx="2" fill="#8a8fa0"/>\n'))
    write(f"{out}/wheel.svg", svg(64, 64, "A cog wheel with six spokes; it turns as it moves.",
          '  <circle cx="32" cy="32" r="28" fill="#9aa3b5" stroke="#3a4356" stroke-width="4"/>\n' +
          "".join(f'  <line x1="32" y1="32" x2="{32 + 24 * math.cos(a * math.pi / 3):.1f}" '
                  f'y2="{32 + 24 * math.sin(a * math.pi / 3):.1f}" stroke="#3a4356" '
                  'stroke-width="5"/>\n' for a in range(6)) +
          '  <circle cx="32" cy="32" r="7" fill="#ffcc33" stroke="#3a4356" stroke-width="3"/>\n'))
    for name in ("balance_plank", "show_platform", "teleport", "wheel"):
        write(f"{out}/{name}.json", json.dumps({"pixelsPerUnit": 64}) + "\n")


if __name__ == "__main__":
    write_character()
    write_tiles()
    write_objects()
    write_pieces()
    write_combat_art()
    write_mechanism_art()
    write_animator()
    write_enemy_art(write)
    write_enemy_animators(write)
    write_prop_art(write)
