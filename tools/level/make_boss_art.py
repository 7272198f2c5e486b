#!/usr/bin/env python3
"""Writes the world-1 boss's pictures (assets/sprites/platformer/boss/...) and its animator
(assets/animators/platformer_boss.json) from the pose table below.

The boss, Grumbold the rock warden: a squat slate-blue stone giant with mossy shoulders, two
curled horns and ember eyes; frames are 192 x 192 px at 96 px a unit (2 x 2 units), feet at
y 182 px so that they meet the bottom of its 1.2 x 1.8 unit box. Its projectiles share the
ember orange, so that whatever can hurt reads as one colour.

Run:  python3 tools/level/make_boss_art.py   (from the repository root)
"""
import json
import math
import os

OUT = "assets/sprites/platformer/boss"
LINE = "#2b4a6b"
STONE, STONE_DARK, STONE_LIGHT = "#6f7fa8", "#4d5a80", "#9aa8cc"
MOSS, EMBER, EMBER_HOT = "#6fae4f", "#ff8a2a", "#ffd24a"
PPU = 96


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')


def sprite(name, w, h, comment, body, ppu=PPU, pivot=None):
    write(f"{OUT}/{name}.svg", svg(w, h, comment, body))
    meta = {"pixelsPerUnit": ppu}
    if pivot:
        meta["pivot"] = pivot
    write(f"{OUT}/{name}.json", json.dumps(meta) + "\n")


# A pose: body lean (degrees, + forward), crouch (px the body sinks), front arm and back arm
# angles (0 = hanging, 90 = straight forward, 180 = up), stride (px the feet part), eyes
# ("glow", "shut", "wide"), tint (a flash colour over the stone or None), extra ("orb" in the
# hand, "wings" of dust when flying).
POSES = {
    "idle_0": (0, 0, 10, -10, 0, "glow", None, None),
    "idle_1": (0, 3, 14, -6, 0, "glow", None, None),
    "walk_0": (6, 0, 40, -30, 22, "glow", None, None),
    "walk_1": (6, 4, -20, 30, -22, "glow", None, None),
    "windup": (-12, 6, 170, -40, 14, "wide", None, None),
    "strike": (18, 10, 80, -20, 30, "wide", None, None),
    "throw_0": (-8, 4, 150, 20, 10, "wide", None, "orb"),
    "throw_1": (14, 6, 95, -20, 18, "glow", None, None),
    "cast": (0, 8, 160, 160, 20, "wide", EMBER, None),
    "fly": (10, -6, 120, 120, 0, "wide", None, "dust"),
    "hurt": (-14, 4, 40, 40, 8, "shut", "#ffffff", None),
    "dead": (-30, 30, 20, 10, 30, "shut", None, None),
}


def rot(cx, cy, angle):
    return f'transform="rotate({angle:.1f} {cx:.1f} {cy:.1f})"'


def arm(shoulder_x, shoulder_y, angle, colour):
    # An arm drawn hanging down from the shoulder, turned forward (to the right) by angle.
    return (f'  <g {rot(shoulder_x, shoulder_y, -angle)}>\n'
            f'    <rect x="{shoulder_x - 14}" y="{shoulder_y - 6}" width="28" height="52" rx="13" '
            f'fill="{colour}" stroke="{LINE}" stroke-width="4"/>\n'
            f'    <circle cx="{shoulder_x}" cy="{shoulder_y + 52}" r="17" fill="{colour}" '
            f'stroke="{LINE}" stroke-width="4"/>\n  </g>\n')


def boss_body(pose):
    lean, crouch, front, back, stride, eyes, tint, extra = pose
    cx, hip = 96, 140 + crouch
    parts = []
    if extra == "dust":
        for dx in (-50, 50):
            parts.append(f'  <ellipse cx="{cx + dx}" cy="176" rx="30" ry="9" fill="{STONE_LIGHT}" '
                         f'opacity="0.55"/>\n')
    else:
        parts.append(f'  <ellipse cx="{cx}" cy="184" rx="52" ry="7" fill="#000000" opacity="0.18"/>\n')
    # Legs: two stumps; feet end at y 182 unless flying.
    foot_y = 170 if extra == "dust" else 182
    for dx in (-stride / 2 - 18, stride / 2 + 18):
        parts.append(f'  <rect x="{cx + dx - 15:.1f}" y="{hip - 4}" width="30" height="{foot_y - hip + 4}" '
                     f'rx="10" fill="{STONE_DARK}" stroke="{LINE}" stroke-width="4"/>\n')
    body = []
    body.append(arm(cx - 44, hip - 62, back, STONE_DARK))
    body.append(f'  <path d="M {cx - 56} {hip} Q {cx - 64} {hip - 70} {cx - 30} {hip - 92} '
                f'L {cx + 30} {hip - 92} Q {cx + 64} {hip - 70} {cx + 56} {hip} Z" fill="{STONE}" '
                f'stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>\n')
    # Cracks and a lighter chest plate.
    body.append(f'  <path d="M {cx - 26} {hip - 60} Q {cx} {hip - 72} {cx + 26} {hip - 60} '
                f'Q {cx + 22} {hip - 28} {cx} {hip - 18} Q {cx - 22} {hip - 28} {cx - 26} {hip - 60} Z" '
                f'fill="{STONE_LIGHT}" opacity="0.7"/>\n')
    body.append(f'  <path d="M {cx + 34} {hip - 30} l 8 -10 l -6 -8" fill="none" stroke="{LINE}" '
                f'stroke-width="3" stroke-linecap="round"/>\n')
    # Moss on the shoulders.
    for sx in (-40, 40):
        body.append(f'  <ellipse cx="{cx + sx}" cy="{hip - 86}" rx="22" ry="10" fill="{MOSS}" '
                    f'stroke="{LINE}" stroke-width="3"/>\n')
    # Head with horns.
    hy = hip - 104
    for side in (-1, 1):
        body.append(f'  <path d="M {cx + side * 18} {hy - 14} q {side * 26} -10 {side * 30} -34 '
                    f'q {side * -4} 16 {side * -18} 26 Z" fill="#e9dcc0" stroke="{LINE}" stroke-width="4" '
                    f'stroke-linejoin="round"/>\n')
    body.append(f'  <rect x="{cx - 26}" y="{hy - 24}" width="56" height="44" rx="16" fill="{STONE}" '
                f'stroke="{LINE}" stroke-width="5"/>\n')
    if eyes == "shut":
        for ex in (-10, 14):
            body.append(f'  <path d="M {cx + ex - 7} {hy - 4} l 14 4" stroke="{LINE}" stroke-width="4" '
                        f'stroke-linecap="round"/>\n')
    else:
        r = 7 if eyes == "wide" else 5
        for ex in (-10, 14):
            body.append(f'  <circle cx="{cx + ex}" cy="{hy - 4}" r="{r + 4}" fill="{EMBER}" opacity="0.45"/>\n')
            body.append(f'  <circle cx="{cx + ex}" cy="{hy - 4}" r="{r}" fill="{EMBER_HOT}" stroke="{LINE}" '
                        f'stroke-width="2"/>\n')
    body.append(f'  <path d="M {cx - 8} {hy + 10} h 24" stroke="{LINE}" stroke-width="4" '
                f'stroke-linecap="round"/>\n')
    body.append(arm(cx + 44, hip - 62, front, STONE))
    if extra == "orb":
        a = math.radians(front)
        ox, oy = cx + 44 + 58 * math.sin(a), hip - 62 + 58 * math.cos(a)
        body.append(f'  <circle cx="{ox:.1f}" cy="{oy:.1f}" r="16" fill="{EMBER}" stroke="{LINE}" '
                    f'stroke-width="4"/>\n')
    group = "".join(body)
    parts.append(f'  <g {rot(cx, hip, lean)}>\n{group}  </g>\n')
    if tint:
        # A glow ring shows a cast or a hit: a pose that reads at a glance.
        parts.append(f'  <circle cx="{cx}" cy="{hip - 60}" r="86" fill="none" stroke="{tint}" '
                     f'stroke-width="8" opacity="0.6"/>\n')
    return "".join(parts)


def write_boss():
    for name, pose in POSES.items():
        sprite(name, 192, 192, f"Grumbold the rock warden: {name}", boss_body(pose))


def write_projectiles():
    sprite("stone", 40, 40, "A thrown stone with an ember core.",
           f'  <path d="M 6 20 L 12 6 L 28 4 L 36 16 L 32 32 L 14 36 Z" fill="{STONE}" '
           f'stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>\n'
           f'  <circle cx="20" cy="20" r="6" fill="{EMBER}"/>\n', ppu=80)
    sprite("orb", 32, 32, "An ember orb of the ring burst and the tornado.",
           f'  <circle cx="16" cy="16" r="14" fill="{EMBER}" opacity="0.4"/>\n'
           f'  <circle cx="16" cy="16" r="9" fill="{EMBER_HOT}" stroke="{LINE}" stroke-width="3"/>\n',
           ppu=80)
    sprite("spike", 32, 56, "A falling rock spike, point down.",
           f'  <path d="M 4 4 L 28 4 L 16 52 Z" fill="{STONE_DARK}" stroke="{LINE}" stroke-width="3" '
           f'stroke-linejoin="round"/>\n  <path d="M 10 8 L 16 36" stroke="{EMBER}" stroke-width="3"/>\n',
           ppu=80)
    sprite("flame", 64, 128, "The super attack's flame column.",
           f'  <path d="M 8 128 Q 0 70 24 40 Q 26 70 34 64 Q 30 30 44 0 Q 48 50 58 60 Q 66 96 56 128 Z" '
           f'fill="{EMBER}" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>\n'
           f'  <path d="M 20 128 Q 18 96 30 80 Q 34 100 40 96 Q 46 112 44 128 Z" fill="{EMBER_HOT}"/>\n',
           ppu=64, pivot=[0.5, 0])
    sprite("flame_warning", 64, 16, "The glowing crack that warns of a flame.",
           f'  <ellipse cx="32" cy="8" rx="30" ry="6" fill="{EMBER}" opacity="0.7"/>\n'
           f'  <path d="M 6 8 L 20 6 L 30 10 L 44 6 L 58 8" fill="none" stroke="{LINE}" stroke-width="2"/>\n',
           ppu=64, pivot=[0.5, 0])
    sprite("boomerang", 48, 48, "A stone disc that swings out and back.",
           f'  <circle cx="24" cy="24" r="20" fill="{STONE}" stroke="{LINE}" stroke-width="4"/>\n'
           f'  <path d="M 24 6 L 28 24 L 24 42 L 20 24 Z" fill="{EMBER}"/>\n', ppu=64)
    sprite("tornado", 48, 64, "The dust whirl that carries the tornado's orbs.",
           f'  <path d="M 2 6 Q 24 -2 46 6 Q 40 30 28 40 Q 34 52 26 62 Q 18 52 22 40 Q 8 30 2 6 Z" '
           f'fill="{STONE_LIGHT}" stroke="{LINE}" stroke-width="3" opacity="0.85"/>\n', ppu=64)


def write_bar():
    sprite("bar_frame", 320, 40, "The boss bar's frame.",
           f'  <rect x="2" y="2" width="316" height="36" rx="12" fill="#1c2840" stroke="{LINE}" '
           f'stroke-width="4"/>\n', ppu=100)
    sprite("bar_fill", 300, 24, "The boss bar's fill.",
           f'  <rect x="0" y="0" width="300" height="24" rx="8" fill="{EMBER}"/>\n'
           f'  <rect x="0" y="2" width="300" height="7" rx="4" fill="{EMBER_HOT}" opacity="0.8"/>\n',
           ppu=100, pivot=[0, 0.5])
    sprite("icon", 64, 64, "The boss's face for its bar.",
           f'  <circle cx="32" cy="32" r="29" fill="#1c2840" stroke="{LINE}" stroke-width="4"/>\n'
           f'  <rect x="14" y="18" width="36" height="30" rx="10" fill="{STONE}" stroke="{LINE}" stroke-width="3"/>\n'
           f'  <circle cx="25" cy="30" r="4" fill="{EMBER_HOT}"/><circle cx="40" cy="30" r="4" fill="{EMBER_HOT}"/>\n',
           ppu=100)


def frames(*names):
    return [f"sprites/platformer/boss/{n}" for n in names]


def write_animator():
    # Event times keep every strike telegraphed: the wind-up pose shows for at least 0.3 s
    # before the event that can hurt.
    anim = {
        "parameters": [
            {"name": "speed", "type": "float"},
            {"name": "showup", "type": "trigger"},
            {"name": "meleeAttack", "type": "trigger"},
            {"name": "hit", "type": "trigger"},
            {"name": "Throw", "type": "trigger"},
            {"name": "SuperAttack", "type": "trigger"},
            {"name": "fallingAttack", "type": "trigger"},
            {"name": "fallingAttackB", "type": "trigger"},
            {"name": "SkillSpread", "type": "trigger"},
            {"name": "tornadoAttack", "type": "trigger"},
            {"name": "die", "type": "trigger"},
            {"name": "isFlying", "type": "bool"},
            {"name": "isFlyingAttack", "type": "bool"},
            {"name": "boomerangAttack", "type": "bool"},
            {"name": "isDead", "type": "bool"},
        ],
        "states": [
            {"name": "Idle", "fps": 3, "loop": True, "frames": frames("idle_0", "idle_1")},
            {"name": "Walk", "fps": 6, "loop": True, "frames": frames("walk_0", "walk_1")},
            {"name": "Showup", "fps": 4, "loop": False, "frames": frames("cast", "idle_0", "cast", "idle_0")},
            {"name": "Melee", "fps": 10, "loop": False,
             "frames": frames("windup", "windup", "windup", "windup", "strike", "strike", "strike", "idle_0"),
             "events": [{"time": 0.4, "call": "AnimMeleeAttack"}]},
            {"name": "Hit", "fps": 8, "loop": False, "frames": frames("hurt", "hurt")},
            {"name": "Throw", "fps": 8, "loop": False,
             "frames": frames("throw_0", "throw_0", "throw_0", "throw_1", "throw_1", "idle_0"),
             "events": [{"time": 0.375, "call": "AnimThrowAttack"}]},
            {"name": "Cast", "fps": 4, "loop": False, "frames": frames("cast", "cast", "idle_0")},
            {"name": "Spread", "fps": 8, "loop": False,
             "frames": frames("cast", "cast", "cast", "throw_1", "throw_1"),
             "events": [{"time": 0.375, "call": "AnimSpreadAttack"}]},
            {"name": "Tornado", "fps": 8, "loop": False,
             "frames": frames("windup", "windup", "windup", "strike", "strike", "idle_0"),
             "events": [{"time": 0.375, "call": "AnimTornatoAttack"}]},
            {"name": "Boomerang", "fps": 8, "loop": True,
             "frames": frames("throw_0", "throw_0", "throw_0", "throw_1"),
             "events": [{"time": 0.375, "call": "AnimBoomerang"}]},
            {"name": "Fly", "fps": 6, "loop": True, "frames": frames("fly", "fly")},
            {"name": "Dead", "fps": 4, "loop": False, "frames": frames("hurt", "dead")},
        ],
        "transitions": [
            {"from": "*", "to": "Dead", "conditions": [{"param": "isDead", "op": "true"}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"param": "speed", "op": ">", "value": 0.1}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"param": "speed", "op": "<", "value": 0.1}]},
            {"from": "*", "to": "Showup", "conditions": [{"param": "showup"}]},
            {"from": "*", "to": "Melee", "conditions": [{"param": "meleeAttack"}]},
            {"from": "*", "to": "Hit", "conditions": [{"param": "hit"}]},
            {"from": "*", "to": "Throw", "conditions": [{"param": "Throw"}]},
            {"from": "*", "to": "Cast", "conditions": [{"param": "SuperAttack"}]},
            {"from": "*", "to": "Cast", "conditions": [{"param": "fallingAttack"}]},
            {"from": "*", "to": "Spread", "conditions": [{"param": "SkillSpread"}]},
            {"from": "*", "to": "Tornado", "conditions": [{"param": "tornadoAttack"}]},
            {"from": "*", "to": "Boomerang", "conditions": [{"param": "boomerangAttack", "op": "true"}]},
            {"from": "Boomerang", "to": "Idle", "conditions": [{"param": "boomerangAttack", "op": "false"}]},
            {"from": "*", "to": "Fly", "conditions": [{"param": "isFlying", "op": "true"}]},
            {"from": "Fly", "to": "Idle", "conditions": [{"param": "isFlying", "op": "false"}]},
        ] + [{"from": s, "to": "Idle", "exitTime": 1}
             for s in ("Showup", "Melee", "Hit", "Throw", "Cast", "Spread", "Tornado")],
        "default": "Idle",
    }
    write("assets/animators/platformer_boss.json", json.dumps(anim, indent=1) + "\n")


if __name__ == "__main__":
    write_boss()
    write_projectiles()
    write_bar()
    write_animator()
