"""The platformer's enemies: pictures (assets/sprites/platformer/enemies/<kind>/) and animators
(assets/animators/enemy_<kind>.json), written by make_platformer_art.py.

Four kinds, each drawn facing right with its feet at the bottom centre of a 100 x 100 frame:

- walker: Burr, a round green thistle-beetle with a wooden club; patrols and clubs.
- charger: Tusk, a stocky brown boar; paws the ground, then runs at the character.
- thrower: Pip, a teal frog with a blowpipe; puffs its cheeks, then spits a dart.
- bomber: Fizz, a walking black bomb on little legs; its fuse flashes red and white, then it blows.

Every attack clip opens with telegraph frames (a wind-up pose, a flash) lasting at least 0.4 s
before the animation event that makes it hurt, so that the character can always see it coming.
"""
import json
import math

LINE = "#2b4a6b"
OUT = "assets/sprites/platformer/enemies"


def _feet(feet, colour, hip_y=80):
    s = ""
    for dx, dy in feet:
        fx, fy = 50 + dx, 95 + dy
        s += (f'  <path d="M{50 + dx * 0.5:.1f} {hip_y} L{fx:.1f} {fy - 3:.1f}" stroke="{colour}" '
              f'stroke-width="7" stroke-linecap="round"/>\n'
              f'  <ellipse cx="{fx:.1f}" cy="{fy:.1f}" rx="8" ry="4.5" fill="{colour}" '
              f'stroke="{LINE}" stroke-width="2.5"/>\n')
    return s


def _eye(cx, cy, kind, r=5.5):
    if kind == "shut":
        return (f'  <path d="M{cx - 4} {cy} q4 3 8 0" fill="none" stroke="{LINE}" '
                'stroke-width="2.4" stroke-linecap="round"/>\n')
    if kind in ("hurt", "dead"):
        return (f'  <path d="M{cx - 4} {cy - 4} l8 8 M{cx + 4} {cy - 4} l-8 8" stroke="{LINE}" '
                'stroke-width="2.6" stroke-linecap="round"/>\n')
    s = (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" stroke="{LINE}" stroke-width="1.5"/>'
         f'<circle cx="{cx + 1.5}" cy="{cy + 0.5}" r="{r * 0.5:.1f}" fill="#1d2b3a"/>\n')
    if kind == "angry":
        s += (f'  <path d="M{cx - 7} {cy - 9} L{cx + 6} {cy - 4}" stroke="{LINE}" stroke-width="3" '
              'stroke-linecap="round"/>\n')
    return s


def _stars(points):
    out = ""
    for cx, cy in points:
        pts = []
        for i in range(10):
            a = math.pi / 2 + i * math.pi / 5
            rr = 5 if i % 2 == 0 else 2.2
            pts.append(f"{cx + rr * math.cos(a):.1f},{cy - rr * math.sin(a):.1f}")
        out += (f'  <polygon points="{" ".join(pts)}" fill="#ffd23f" stroke="#a86b00" '
                'stroke-width="1"/>\n')
    return out


def _flash(cx, cy, r, colour="#ff3b3b"):
    """The red glow of a wind-up: drawn behind the enemy, it says "about to hurt"."""
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{colour}" opacity="0.28"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="{r - 6}" fill="none" stroke="{colour}" '
            'stroke-width="3" opacity="0.6" stroke-dasharray="6 5"/>\n')


def _body(p, inner):
    lean = p.get("lean", 0)
    sx, sy = p.get("squash", (1, 1))
    lift = p.get("lift", 0)
    cx, cy = 50, 62
    return (f'  <g transform="translate({cx} {cy - lift}) rotate({lean}) scale({sx} {sy}) '
            f'translate({-cx} {-cy})">\n{inner}  </g>\n')


def _dead(p, s):
    """A beaten enemy lies squashed and fades."""
    if p.get("dead"):
        return f'  <g opacity="0.75" transform="translate(0 30) scale(1 0.7)">\n{s}  </g>\n'
    return s


# ---------------------------------------------------------------- walker: Burr
BURR, BURR_DARK, BURR_BELLY = "#6fbf4a", "#3f8a2e", "#e8f5c8"


def walker(p):
    s = ""
    if p.get("flash"):
        s += _flash(56, 52, 40)
    s += _feet(p.get("feet", [(-10, 0), (10, 0)]), BURR_DARK)
    inner = ""
    # Spikes on the back, then the round body.
    for a in range(-150, -20, 26):
        r = math.radians(a)
        x0, y0 = 50 + 22 * math.cos(r), 60 + 22 * math.sin(r)
        x1, y1 = 50 + 33 * math.cos(r), 60 + 33 * math.sin(r)
        inner += (f'  <path d="M{x0 - 5 * math.sin(r):.1f} {y0 + 5 * math.cos(r):.1f} L{x1:.1f} '
                  f'{y1:.1f} L{x0 + 5 * math.sin(r):.1f} {y0 - 5 * math.cos(r):.1f} Z" '
                  f'fill="{BURR_DARK}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>\n')
    inner += (f'  <ellipse cx="50" cy="62" rx="25" ry="22" fill="{BURR}" stroke="{LINE}" '
              'stroke-width="2.5"/>\n'
              f'  <ellipse cx="58" cy="68" rx="13" ry="12" fill="{BURR_BELLY}"/>\n')
    inner += _eye(60, 54, p.get("eyes", "open"))
    inner += _eye(72, 55, p.get("eyes", "open"), 4.5)
    inner += f'  <path d="M62 68 q6 {4 if p.get("eyes") != "angry" else -3} 12 0" fill="none" ' \
             f'stroke="{LINE}" stroke-width="2.2" stroke-linecap="round"/>\n'
    # The club, held in the front arm.
    a = math.radians(p.get("club", 30))
    hx, hy = 66, 66
    ex, ey = hx + 30 * math.sin(a), hy - 30 * math.cos(a)
    club = (f'  <path d="M{hx} {hy} L{ex:.1f} {ey:.1f}" stroke="#7a4a22" stroke-width="6" '
            'stroke-linecap="round"/>\n'
            f'  <circle cx="{ex:.1f}" cy="{ey:.1f}" r="8" fill="#c98a4b" stroke="{LINE}" '
            'stroke-width="2.5"/>\n'
            f'  <circle cx="{hx}" cy="{hy}" r="5" fill="{BURR_DARK}" stroke="{LINE}" '
            'stroke-width="2"/>\n')
    s += _body(p, inner + club)
    if p.get("swing"):
        s += ('  <path d="M70 20 Q102 34 92 86 Q88 46 66 30 Z" fill="#ffffff" stroke="#ffb4a8" '
              'stroke-width="2.5" opacity="0.9"/>\n')
    if p.get("stars"):
        s += _stars([(34, 22), (70, 16)])
    return _dead(p, s)


WALKER = {
    "idle_0": dict(club=25),
    "idle_1": dict(club=30, squash=(1.03, 0.97)),
    "walk_0": dict(feet=[(-14, -3), (10, 0)], club=20, lean=4),
    "walk_1": dict(feet=[(-4, -7), (4, 0)], club=28, lift=2),
    "walk_2": dict(feet=[(12, 0), (-12, -3)], club=36, lean=4),
    "walk_3": dict(feet=[(4, 0), (-4, -7)], club=28, lift=2),
    "telegraph_0": dict(club=-40, lean=-10, eyes="angry", flash=True, feet=[(-14, 0), (10, 0)]),
    "telegraph_1": dict(club=-55, lean=-14, eyes="angry", flash=True, squash=(1.04, 0.96),
                        feet=[(-14, 0), (10, 0)]),
    "attack": dict(club=150, lean=14, eyes="angry", swing=True, feet=[(-16, 0), (14, 0)]),
    "hurt": dict(club=-10, lean=-16, eyes="hurt", stars=True, lift=3),
    "die": dict(club=90, eyes="dead", dead=True),
}


# ---------------------------------------------------------------- charger: Tusk
TUSK, TUSK_DARK, TUSK_SNOUT = "#a0643a", "#6e3f1e", "#f2b8a0"


def charger(p):
    s = ""
    if p.get("flash"):
        s += _flash(60, 60, 38)
    if p.get("streaks"):
        for y, x0 in ((50, 0), (64, 6), (78, 2)):
            s += (f'  <path d="M{x0} {y} h20" stroke="#bfe6ff" stroke-width="4" '
                  'stroke-linecap="round"/>\n')
    if p.get("dust"):
        for cx, r in ((14, 5), (24, 7), (34, 4)):
            s += (f'  <circle cx="{cx}" cy="92" r="{r}" fill="#e9dcc4" stroke="#b8a27d" '
                  'stroke-width="1.5"/>\n')
    legs = p.get("legs", [(-18, 0), (-8, 0), (10, 0), (20, 0)])
    s += "".join(f'  <rect x="{50 + dx - 4:.1f}" y="{74 + dy:.1f}" width="9" height="20" rx="3" '
                 f'fill="{TUSK_DARK}" stroke="{LINE}" stroke-width="2"/>\n' for dx, dy in legs)
    head = p.get("head", 0)  # + lowers the head for a charge
    inner = (f'  <path d="M20 52 Q14 44 18 40 Q22 46 28 48 Z" fill="{TUSK_DARK}" stroke="{LINE}" '
             'stroke-width="2"/>\n'
             f'  <ellipse cx="46" cy="62" rx="30" ry="20" fill="{TUSK}" stroke="{LINE}" '
             'stroke-width="2.5"/>\n'
             f'  <path d="M26 46 q8 -10 16 -4 q6 -10 14 -2 q6 -8 12 0" fill="none" '
             f'stroke="{TUSK_DARK}" stroke-width="4" stroke-linecap="round"/>\n')
    face = (f'  <circle cx="72" cy="58" r="15" fill="{TUSK}" stroke="{LINE}" stroke-width="2.5"/>\n'
            f'  <path d="M64 44 L66 32 L74 44 Z" fill="{TUSK_DARK}" stroke="{LINE}" '
            'stroke-width="2" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="86" cy="64" rx="8" ry="7" fill="{TUSK_SNOUT}" stroke="{LINE}" '
            'stroke-width="2"/>\n'
            f'  <circle cx="84" cy="63" r="1.6" fill="{LINE}"/><circle cx="89" cy="63" r="1.6" '
            f'fill="{LINE}"/>\n'
            f'  <path d="M78 70 q6 6 10 -2" fill="#fff8e8" stroke="{LINE}" stroke-width="1.8"/>\n')
    face += _eye(74, 53, p.get("eyes", "open"), 4.8)
    if p.get("steam"):
        face += ('  <circle cx="96" cy="54" r="4" fill="#ffffff" stroke="#9fb3c8" stroke-width="1.5"/>'
                 '<circle cx="98" cy="46" r="3" fill="#ffffff" stroke="#9fb3c8" stroke-width="1.5"/>\n')
    inner += f'  <g transform="rotate({head} 66 60)">\n{face}  </g>\n'
    s += _body(p, inner)
    if p.get("stars"):
        s += _stars([(40, 26), (76, 22)])
    return _dead(p, s)


CHARGER = {
    "idle_0": dict(),
    "idle_1": dict(squash=(1.02, 0.98)),
    "walk_0": dict(legs=[(-20, -3), (-6, 0), (8, 0), (22, -3)]),
    "walk_1": dict(legs=[(-16, 0), (-10, -3), (12, -3), (18, 0)], lift=1),
    "walk_2": dict(legs=[(-20, 0), (-6, -3), (8, -3), (22, 0)]),
    "walk_3": dict(legs=[(-16, -3), (-10, 0), (12, 0), (18, -3)], lift=1),
    "telegraph_0": dict(head=20, eyes="angry", flash=True, steam=True,
                        legs=[(-18, 0), (-8, 0), (10, 0), (24, -6)]),
    "telegraph_1": dict(head=24, eyes="angry", flash=True, steam=True, dust=True,
                        legs=[(-18, 0), (-8, 0), (10, 0), (20, 0)]),
    "run_0": dict(head=22, eyes="angry", lean=6, streaks=True, squash=(1.08, 0.94),
                  legs=[(-24, -4), (-14, -6), (16, -6), (26, -4)]),
    "run_1": dict(head=22, eyes="angry", lean=6, streaks=True, squash=(1.08, 0.94), lift=3,
                  legs=[(-12, -2), (-6, 0), (6, 0), (12, -2)]),
    "attack": dict(head=-14, eyes="angry", lean=-6, flash=True, streaks=True,
                   legs=[(-20, 0), (-10, 0), (14, -8), (24, -10)]),
    "hurt": dict(head=-16, eyes="hurt", lean=-10, stars=True, lift=2),
    "die": dict(head=10, eyes="dead", dead=True),
}


# ---------------------------------------------------------------- thrower: Pip
PIP, PIP_DARK, PIP_BELLY = "#38b8a0", "#1f7f6e", "#f4f0c8"


def thrower(p):
    s = ""
    if p.get("flash"):
        s += _flash(66, 44, 30, "#ff8a1e")
    s += _feet(p.get("feet", [(-14, 0), (12, 0)]), PIP_DARK, 84)
    cheeks = p.get("cheeks", 0)  # how puffed the cheeks are, 0..1
    aim = p.get("aim", 0)  # degrees the pipe points up
    inner = (f'  <ellipse cx="48" cy="66" rx="24" ry="20" fill="{PIP}" stroke="{LINE}" '
             'stroke-width="2.5"/>\n'
             f'  <ellipse cx="52" cy="72" rx="15" ry="11" fill="{PIP_BELLY}"/>\n'
             f'  <circle cx="30" cy="62" r="4" fill="{PIP_DARK}"/><circle cx="38" cy="54" r="3" '
             f'fill="{PIP_DARK}"/>\n'
             f'  <circle cx="46" cy="40" r="9" fill="{PIP}" stroke="{LINE}" stroke-width="2.5"/>\n'
             f'  <circle cx="62" cy="40" r="9" fill="{PIP}" stroke="{LINE}" stroke-width="2.5"/>\n')
    inner += _eye(46, 39, p.get("eyes", "open"), 5) + _eye(62, 39, p.get("eyes", "open"), 5)
    if cheeks:
        inner += (f'  <circle cx="66" cy="56" r="{6 + 6 * cheeks:.1f}" fill="#ffb0a0" stroke="{LINE}" '
                  'stroke-width="2"/>\n')
    pipe = (f'  <g transform="rotate({-aim} 66 58)"><rect x="64" y="55" width="34" height="6" rx="2" '
            f'fill="#b58a4a" stroke="{LINE}" stroke-width="2"/>'
            f'<rect x="92" y="54" width="6" height="8" rx="1" fill="#7a4a22"/></g>\n')
    if p.get("pipe", True):
        inner += pipe
    inner += (f'  <path d="M56 70 L62 {74 - 10 * (p.get("pipe", True) and aim > 0):.0f}" '
              f'stroke="{PIP_DARK}" stroke-width="6" stroke-linecap="round"/>\n')
    s += _body(p, inner)
    if p.get("puff"):
        s += ('  <circle cx="98" cy="52" r="6" fill="#ffffff" stroke="#9fb3c8" stroke-width="1.5"/>\n'
              '  <circle cx="92" cy="46" r="4" fill="#ffffff" stroke="#9fb3c8" stroke-width="1.5"/>\n')
    if p.get("stars"):
        s += _stars([(30, 20), (70, 18)])
    return _dead(p, s)


THROWER = {
    "idle_0": dict(),
    "idle_1": dict(squash=(1.04, 0.96)),
    "walk_0": dict(feet=[(-18, -5), (12, 0)], lean=4),
    "walk_1": dict(feet=[(-6, -8), (6, 0)], lift=4),
    "walk_2": dict(feet=[(14, 0), (-16, -5)], lean=4),
    "walk_3": dict(feet=[(6, 0), (-6, -8)], lift=4),
    "telegraph_0": dict(cheeks=0.5, aim=6, eyes="angry", flash=True),
    "telegraph_1": dict(cheeks=1.0, aim=8, eyes="angry", flash=True, squash=(1.05, 0.95)),
    "attack": dict(cheeks=0.1, aim=6, eyes="angry", puff=True, lean=6),
    "hurt": dict(eyes="hurt", stars=True, lean=-14, lift=3),
    "die": dict(eyes="dead", dead=True, pipe=False),
}


# ---------------------------------------------------------------- bomber: Fizz
def bomber(p):
    s = ""
    lit = p.get("lit")  # None, "red" or "white": the flashing of a burning fuse
    if lit:
        s += _flash(50, 58, 42, "#ff3b3b" if lit == "red" else "#ffffff")
    s += _feet(p.get("feet", [(-10, 0), (10, 0)]), "#3b4252", 84)
    shell = {"red": "#d83a2e", "white": "#f4f4f4"}.get(lit, "#3b4252")
    inner = (f'  <circle cx="50" cy="60" r="26" fill="{shell}" stroke="#1d2b3a" stroke-width="3"/>\n'
             '  <circle cx="40" cy="50" r="6" fill="#ffffff" opacity="0.35"/>\n'
             '  <rect x="42" y="28" width="16" height="8" rx="2" fill="#7a8599" stroke="#1d2b3a" '
             'stroke-width="2"/>\n')
    fuse = p.get("fuse", 1.0)
    inner += (f'  <path d="M50 28 Q{52 + 6 * fuse:.1f} {18 - 2 * fuse:.1f} {58 + 6 * fuse:.1f} '
              f'{12 + 2 * fuse:.1f}" fill="none" stroke="#8a5a2b" stroke-width="3"/>\n')
    spark = (58 + 6 * fuse, 12 + 2 * fuse)
    inner += (f'  <circle cx="{spark[0]:.1f}" cy="{spark[1]:.1f}" r="{5 if lit else 3}" '
              'fill="#ffb400"/>\n')
    if lit:
        inner += "".join(f'  <path d="M{spark[0]:.1f} {spark[1]:.1f} l{dx} {dy}" stroke="#ffe27a" '
                         'stroke-width="2" stroke-linecap="round"/>\n'
                         for dx, dy in ((8, -4), (-6, -7), (7, 6), (0, -9)))
    eye_kind = p.get("eyes", "open")
    if eye_kind in ("hurt", "dead"):  # the crossed eyes need a light ground on the dark shell
        inner += '  <circle cx="56" cy="58" r="7" fill="#ffffff"/><circle cx="68" cy="58" r="6" ' \
                 'fill="#ffffff"/>\n'
    inner += _eye(56, 58, eye_kind, 5.5) + _eye(68, 58, eye_kind, 4.5)
    if lit:
        inner += f'  <path d="M56 72 q6 -5 12 0" fill="none" stroke="{LINE}" stroke-width="2.2"/>\n'
    s += _body(p, inner)
    if p.get("stars"):
        s += _stars([(30, 24), (74, 20)])
    return _dead(p, s)


BOMBER = {
    "idle_0": dict(),
    "idle_1": dict(squash=(1.03, 0.97), fuse=0.9),
    "walk_0": dict(feet=[(-14, -4), (10, 0)], lean=5),
    "walk_1": dict(feet=[(-4, -7), (4, 0)], lift=3),
    "walk_2": dict(feet=[(12, 0), (-12, -4)], lean=5),
    "walk_3": dict(feet=[(4, 0), (-4, -7)], lift=3),
    "telegraph_0": dict(lit="red", eyes="angry", squash=(1.06, 0.94), fuse=0.6),
    "telegraph_1": dict(lit="white", eyes="angry", squash=(0.96, 1.05), fuse=0.4),
    "hurt": dict(eyes="hurt", stars=True, lean=-12, lift=3),
    "die": dict(eyes="dead", dead=True, fuse=0.2),
}

# kind: (drawing, poses, description, pixels per unit, pivot height)
# The pivot puts the feet (5 px up) on the bottom of the collider the template gives the kind:
# (5 + half the collider's height x pixels per unit) / 100.
KINDS = {
    "walker": (walker, WALKER, "Burr the club-swinging thistle beetle", 70, 0.365),
    "charger": (charger, CHARGER, "Tusk the charging boar", 62, 0.345),
    "thrower": (thrower, THROWER, "Pip the blowpipe frog", 70, 0.365),
    "bomber": (bomber, BOMBER, "Fizz the walking bomb", 80, 0.43),
}


def svg(comment, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" '
            f'viewBox="0 0 100 100">\n  <!-- {comment} -->\n{body}</svg>\n')


def write_enemy_dart(write):
    write(f"{OUT}/dart.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="10" viewBox="0 0 32 10">\n'
          "  <!-- A frog's blowpipe dart, pointing right. -->\n"
          '  <path d="M4 5 H24" stroke="#7a4a22" stroke-width="2.5"/>\n'
          '  <path d="M24 1.5 L31 5 L24 8.5 Z" fill="#b06bff" stroke="#2b4a6b" stroke-width="1.2"/>\n'
          '  <path d="M7 5 L1 1 L1 9 Z" fill="#38b8a0" stroke="#1f7f6e" stroke-width="1"/>\n'
          "</svg>\n")


def write_alert(write):
    write(f"{OUT}/alert.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="48" viewBox="0 0 40 48">\n'
          "  <!-- The bubble over an enemy that has just seen the character. -->\n"
          '  <path d="M20 2 a17 17 0 1 1 -10 31 L4 44 L9 30 A17 17 0 0 1 20 2 Z" fill="#ffffff" '
          f'stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>\n'
          '  <path d="M20 9 V23" stroke="#e8413c" stroke-width="6" stroke-linecap="round"/>\n'
          '  <circle cx="20" cy="30" r="3.5" fill="#e8413c"/>\n'
          "</svg>\n")


def write_enemy_art(write):
    for kind, (draw, poses, about, ppu, pivot) in KINDS.items():
        sidecar = json.dumps({"pivot": [0.5, pivot], "pixelsPerUnit": ppu}) + "\n"
        for name, pose in poses.items():
            write(f"{OUT}/{kind}/{name}.svg", svg(f"{about}: {name.replace('_', ' ')}.", draw(pose)))
            write(f"{OUT}/{kind}/{name}.json", sidecar)
    write_enemy_dart(write)
    write_alert(write)


# ---------------------------------------------------------------- animators
def _frames(kind, *names):
    return [f"sprites/platformer/enemies/{kind}/{n}" for n in names]


def _common(kind, attack_state):
    """Idle, walk, hurt and die, shared by every kind; attack_state is the kind's attack clip."""
    f = lambda *n: _frames(kind, *n)
    states = [
        dict(name="Idle", fps=3, loop=True, frames=f("idle_0", "idle_1")),
        dict(name="Walk", fps=10, loop=True, frames=f("walk_0", "walk_1", "walk_2", "walk_3")),
        attack_state,
        dict(name="Hurt", fps=8, loop=False, frames=f("hurt", "hurt", "hurt")),
        dict(name="Die", fps=4, loop=False, frames=f("hurt", "die")),
    ]
    moving = {"param": "speed", "op": ">", "value": 0.1}
    still = {"param": "speed", "op": "<", "value": 0.1}
    transitions = [
        {"from": "*", "to": "Die", "conditions": [{"param": "die"}]},
        {"from": "*", "to": "Hurt", "conditions": [{"param": "hit"}]},
        {"from": "Hurt", "to": "Idle", "conditions": [], "exitTime": 1.0},
        {"from": "Idle", "to": "Walk", "conditions": [moving]},
        {"from": "Walk", "to": "Idle", "conditions": [still]},
    ]
    params = [{"name": "speed", "type": "float"}, {"name": "isRunning", "type": "bool"},
              {"name": "parachute", "type": "bool"}, {"name": "hit", "type": "trigger"},
              {"name": "die", "type": "trigger"}]
    return states, transitions, params


def _attack(kind, trigger, state, frames, fps, event, event_time):
    """An attack clip started by trigger; event is the animation event that makes it hurt."""
    clip = dict(name=state, fps=fps, loop=False, frames=_frames(kind, *frames),
                events=[{"time": event_time, "call": event}])
    # The telegraph must show for 0.3 s at least before the blow lands.
    assert event_time >= 0.3, (kind, event_time)
    states, transitions, params = _common(kind, clip)
    transitions[2:2] = [{"from": "*", "to": state, "conditions": [{"param": trigger}]},
                        {"from": state, "to": "Idle", "conditions": [], "exitTime": 1.0}]
    params.append({"name": trigger, "type": "trigger"})
    return states, transitions, params


def write_enemy_animators(write):
    tele = ("telegraph_0", "telegraph_1") * 2
    docs = {
        # Club raised behind for 0.4 s (a red glow), then the blow.
        "walker": _attack("walker", "melee", "Melee", tele + ("attack", "attack", "attack", "idle_0"),
                          10, "AnimMeleeAttackStart", 0.42),
        # Paws the ground for 0.4 s, then the tusk toss.
        "charger": _attack("charger", "melee", "Melee",
                           tele + ("attack", "attack", "attack", "idle_0"), 10,
                           "AnimMeleeAttackStart", 0.42),
        # Cheeks puff up for 0.4 s, then the dart leaves.
        "thrower": _attack("thrower", "shoot", "Shoot", tele + ("attack", "attack", "idle_0"), 10,
                           "AnimShoot", 0.42),
    }
    states, transitions, params = docs["charger"]
    states.insert(2, dict(name="Run", fps=12, loop=True, frames=_frames("charger", "run_0", "run_1")))
    transitions += [{"from": "Walk", "to": "Run", "conditions": [{"param": "isRunning", "op": "true"}]},
                    {"from": "Idle", "to": "Run", "conditions": [{"param": "isRunning", "op": "true"}]},
                    {"from": "Run", "to": "Walk", "conditions": [{"param": "isRunning", "op": "false"}]}]
    # The bomber's attack is its own blast: its fuse flashes (the bomb's delay, 1 s) until it goes.
    blink = dict(name="Blink", fps=8, loop=True, frames=_frames("bomber", "telegraph_0", "telegraph_1"))
    states, transitions, params = _common("bomber", blink)
    transitions[2:2] = [{"from": "*", "to": "Blink", "conditions": [{"param": "bomberBlinking"}]}]
    params.append({"name": "bomberBlinking", "type": "trigger"})
    docs["bomber"] = (states, transitions, params)
    for kind, (states, transitions, params) in docs.items():
        doc = {"parameters": params, "states": states, "transitions": transitions, "default": "Idle"}
        write(f"assets/animators/enemy_{kind}.json", json.dumps(doc, indent=1) + "\n")
