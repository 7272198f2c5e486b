#!/usr/bin/env python3
"""Writes the pictures of the platformer's home scene, shop, level map, character choice, story
comic and dialog portraits (assets/sprites/menus/*.svg): plain vector shapes in the game's flat
style.

Run:  python3 tools/level/make_menu_art.py   (from the repository root)
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites", "menus")


def svg(w, h, body, note):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- %s -->\n%s</svg>\n' % (w, h, w, h, note, body))


def hills(sky_top, sky_bottom, far, near, sun="#fff3a8", extra=""):
    return (
        '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>\n'
        '  <rect width="960" height="540" fill="url(#sky)"/>\n'
        '  <circle cx="780" cy="110" r="60" fill="%s"/>\n'
        '  <path d="M0 360 Q160 250 330 330 T660 300 T960 320 V540 H0 Z" fill="%s"/>\n'
        '  <path d="M0 430 Q200 360 420 420 T960 400 V540 H0 Z" fill="%s"/>\n%s'
        % (sky_top, sky_bottom, sun, far, near, extra))


def clouds():
    return "".join('  <ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#ffffff" opacity="0.85"/>\n'
                   % c for c in [(150, 90, 70, 24), (200, 80, 50, 26), (520, 140, 80, 22),
                                 (580, 130, 46, 24)])


def lock():
    return svg(96, 96, '  <rect x="18" y="42" width="60" height="46" rx="8" fill="#8e9bb5" '
               'stroke="#3d4a63" stroke-width="5"/>\n'
               '  <path d="M30 44 V30 a18 18 0 0 1 36 0 V44" fill="none" stroke="#3d4a63" '
               'stroke-width="8"/>\n  <circle cx="48" cy="62" r="7" fill="#3d4a63"/>\n'
               '  <rect x="45" y="64" width="6" height="14" fill="#3d4a63"/>\n', "A locked level or world.")


def star(fill, stroke):
    pts = "48,6 60,36 92,38 67,58 75,90 48,72 21,90 29,58 4,38 36,36"
    return svg(96, 96, '  <polygon points="%s" fill="%s" stroke="%s" stroke-width="5" '
               'stroke-linejoin="round"/>\n' % (pts, fill, stroke), "A scroll star of a level button.")


def level_button(fill, stroke, note):
    return svg(160, 160, '  <rect x="8" y="8" width="144" height="144" rx="28" fill="%s" stroke="%s" '
               'stroke-width="8"/>\n  <rect x="22" y="18" width="116" height="40" rx="18" '
               'fill="#ffffff" opacity="0.25"/>\n' % (fill, stroke), note)


def passed():
    return svg(96, 96, '  <circle cx="48" cy="48" r="40" fill="#5cc95f" stroke="#2e7d32" '
               'stroke-width="6"/>\n  <path d="M28 50 L43 64 L70 34" fill="none" stroke="#ffffff" '
               'stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>\n',
               "A passed level.")


def speaker(on):
    waves = ('  <path d="M62 34 Q74 48 62 62" fill="none" stroke="#ffffff" stroke-width="6" '
             'stroke-linecap="round"/>\n  <path d="M72 24 Q92 48 72 72" fill="none" '
             'stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n') if on else (
        '  <path d="M64 34 L88 62 M88 34 L64 62" stroke="#ff6b6b" stroke-width="8" '
        'stroke-linecap="round"/>\n')
    return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="%s"/>\n'
               '  <path d="M18 38 H32 L50 22 V74 L32 58 H18 Z" fill="#ffffff"/>\n%s'
               % ("#5cc95f" if on else "#8e9bb5", waves), "The sound switch, %s." % ("on" if on else "off"))


def note(on):
    cross = '' if on else ('  <path d="M20 20 L76 76" stroke="#ff6b6b" stroke-width="9" '
                           'stroke-linecap="round"/>\n')
    return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="%s"/>\n'
               '  <path d="M38 66 V26 L70 20 V60" fill="none" stroke="#ffffff" stroke-width="7"/>\n'
               '  <circle cx="32" cy="66" r="9" fill="#ffffff"/>\n  <circle cx="64" cy="60" r="9" '
               'fill="#ffffff"/>\n%s' % ("#6ec6ff" if on else "#8e9bb5", cross),
               "The music switch, %s." % ("on" if on else "off"))


def dot(fill):
    return svg(48, 48, '  <circle cx="24" cy="24" r="20" fill="%s"/>\n' % fill, "A level dot of an upgrade.")


def shield():
    return svg(96, 96, '  <path d="M48 6 L86 20 V46 Q86 74 48 92 Q10 74 10 46 V20 Z" fill="#6ec6ff" '
               'stroke="#1d4f7a" stroke-width="6"/>\n  <path d="M48 20 L72 29 V46 Q72 64 48 77 Z" '
               'fill="#ffffff" opacity="0.45"/>\n', "A god item (a shield).")


def sword():
    return svg(96, 96, '  <path d="M20 76 L70 26 L82 14 L80 28 L30 80 Z" fill="#dfe7f2" '
               'stroke="#4b5a72" stroke-width="4"/>\n  <path d="M14 64 L32 82" stroke="#7b4a12" '
               'stroke-width="9" stroke-linecap="round"/>\n', "The sword upgrade.")


def holder():
    return svg(96, 96, '  <rect x="22" y="30" width="52" height="56" rx="10" fill="#b0703a" '
               'stroke="#5a3412" stroke-width="5"/>\n' + "".join(
                   '  <path d="M%d 34 L%d 8" stroke="#4b5a72" stroke-width="5"/>\n' % (x, x + 4)
                   for x in (34, 46, 58)), "The dart holder upgrade.")


def dodge():
    return svg(96, 96, '  <circle cx="48" cy="48" r="38" fill="none" stroke="#6ec6ff" '
               'stroke-width="8"/>\n  <path d="M48 22 V48 L66 58" fill="none" stroke="#1d4f7a" '
               'stroke-width="7" stroke-linecap="round"/>\n  <path d="M6 40 H24 M2 54 H20" '
               'stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n', "The dodge recharge upgrade.")


def video():
    return svg(96, 96, '  <rect x="6" y="18" width="84" height="60" rx="12" fill="#ff6b6b"/>\n'
               '  <polygon points="40,34 64,48 40,62" fill="#ffffff"/>\n', "Coins for a video.")


def fox_portrait(fur, band, mood, note_text):
    """A face of a playable character: the dart thrower's fox head in its colours."""
    ears = ('  <polygon points="20,40 26,6 44,28" fill="%s" stroke="#2b4a6b" stroke-width="3"/>\n'
            '  <polygon points="76,40 70,6 52,28" fill="%s" stroke="#2b4a6b" stroke-width="3"/>\n'
            % (fur, fur))
    muzzle = '  <ellipse cx="48" cy="66" rx="18" ry="13" fill="#fff1d6"/>\n'
    headband = '  <rect x="18" y="30" width="60" height="9" rx="4" fill="%s"/>\n' % band
    return portrait(fur, fur, mood, note_text, ears + muzzle + headband, hairless=True)


def portrait(skin, hair, mood, note_text, hat="", hairless=False):
    mouths = {"normal": "M36 70 Q48 74 60 70", "smile": "M34 66 Q48 82 62 66",
              "sad": "M36 74 Q48 66 60 74", "angry": "M36 72 H60", "cry": "M38 74 Q48 64 58 74"}
    brows = {"angry": '  <path d="M28 40 L42 46 M68 40 L54 46" stroke="#3b2a1a" stroke-width="4"/>\n',
             "sad": '  <path d="M28 46 L42 40 M68 46 L54 40" stroke="#3b2a1a" stroke-width="4"/>\n'}
    tears = ('  <path d="M36 56 q-4 10 0 14 q4 -4 0 -14" fill="#6ec6ff"/>\n'
             '  <path d="M60 56 q-4 10 0 14 q4 -4 0 -14" fill="#6ec6ff"/>\n') if mood == "cry" else ""
    return svg(96, 96, '  <rect width="96" height="96" rx="14" fill="#fff8e7"/>\n'
               '  <circle cx="48" cy="52" r="32" fill="%s"/>\n%s%s'
               '  <circle cx="36" cy="50" r="5" fill="#1d2b3a"/>\n  <circle cx="60" cy="50" r="5" '
               'fill="#1d2b3a"/>\n%s%s  <path d="%s" fill="none" stroke="#7a2e1a" stroke-width="4" '
               'stroke-linecap="round"/>\n' % (skin, "" if hairless else (
                   '  <path d="M16 44 Q20 14 48 14 Q78 14 80 44 Q64 28 48 30 Q30 30 16 44 Z" '
                   'fill="%s"/>\n' % hair), hat, brows.get(mood, ""), tears, mouths[mood]),
               note_text)


COMIC = [
    ("comic_1", "The village under the floating isles, on a calm morning.",
     hills("#6ec6ff", "#d8f1ff", "#7cc36b", "#4e9a3f", extra=clouds() +
           '  <ellipse cx="480" cy="150" rx="140" ry="26" fill="#8b5a2b"/>\n'
           '  <path d="M360 150 Q480 100 600 150" fill="#5cc95f"/>\n'
           '  <rect x="200" y="380" width="70" height="60" fill="#c9854d"/>\n'
           '  <polygon points="190,380 235,340 280,380" fill="#b03a2e"/>\n'
           '  <rect x="620" y="390" width="70" height="60" fill="#c9854d"/>\n'
           '  <polygon points="610,390 655,350 700,390" fill="#b03a2e"/>\n')),
    ("comic_2", "A storm takes the village's shining scrolls into the sky.",
     hills("#3d4a63", "#8e9bb5", "#4f7f4a", "#355f32", sun="#c0c8d6", extra=(
         '  <ellipse cx="300" cy="110" rx="200" ry="50" fill="#2b3445"/>\n'
         '  <ellipse cx="640" cy="90" rx="220" ry="56" fill="#2b3445"/>\n'
         '  <path d="M470 130 L440 220 L480 215 L450 310" fill="none" stroke="#ffe066" stroke-width="10"/>\n'
         + "".join('  <rect x="%d" y="%d" width="34" height="44" rx="6" fill="#ffcc33" '
                   'transform="rotate(%d %d %d)"/>\n' % (x, y, r, x, y)
                   for x, y, r in [(250, 200, -20), (560, 170, 15), (700, 230, 30)])))),
    ("comic_3", "The young dart thrower sets out to bring them back.",
     hills("#ffb347", "#ffe0b0", "#7cc36b", "#4e9a3f", sun="#fff3a8", extra=(
         '  <circle cx="300" cy="330" r="34" fill="#f2c29b"/>\n'
         '  <rect x="272" y="362" width="56" height="70" rx="14" fill="#2f80ed"/>\n'
         '  <path d="M330 380 L400 330" stroke="#7b4a12" stroke-width="8" stroke-linecap="round"/>\n'
         '  <path d="M480 460 Q620 300 880 260" fill="none" stroke="#ffffff" stroke-width="6" '
         'stroke-dasharray="18 14"/>\n'))),
    ("comic_end", "The scrolls are home again; the village celebrates.",
     hills("#6ec6ff", "#d8f1ff", "#7cc36b", "#4e9a3f", extra=clouds() + "".join(
         '  <circle cx="%d" cy="%d" r="10" fill="%s"/>\n' % (x, y, c)
         for x, y, c in [(200, 120, "#ff6b6b"), (320, 80, "#ffcc33"), (450, 130, "#6ec6ff"),
                         (580, 70, "#5cc95f"), (700, 140, "#ff6b6b")]) +
         "".join('  <rect x="%d" y="330" width="34" height="44" rx="6" fill="#ffcc33"/>\n' % x
                 for x in (380, 460, 540)))),
]

WORLDS = [
    ("world_1", "World 1: the meadow isles.", hills("#6ec6ff", "#d8f1ff", "#7cc36b", "#4e9a3f",
                                                      extra=clouds())),
    ("world_2", "World 2: the desert isles.", hills("#ffb347", "#ffe9c4", "#e0b56a", "#c48a3a",
                                                      extra='  <rect x="600" y="300" width="24" '
                                                      'height="110" rx="10" fill="#4e9a3f"/>\n')),
    ("world_3", "World 3: the frozen isles.", hills("#9fc4e8", "#eef6ff", "#dfe9f5", "#b8cde3",
                                                      sun="#ffffff")),
]


ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
# The other two playable characters: the first one's pictures with other fur and headband.
VARIANTS = {
    "player_2": {"#ff9a3c": "#b56cff", "#e0762a": "#8a46d6", "#2fb6a8": "#ff5fa2", "#1d7f75": "#c23c7a"},
    "player_3": {"#ff9a3c": "#9aa7bd", "#e0762a": "#66728a", "#2fb6a8": "#ffcc33", "#1d7f75": "#c99a00"},
}


def character_variants():
    base = os.path.join(ASSETS, "sprites", "platformer", "player")
    with open(os.path.join(ASSETS, "animators", "platformer_player.json")) as f:
        animator = f.read()
    for name, colours in VARIANTS.items():
        out = os.path.join(ASSETS, "sprites", "platformer", name)
        os.makedirs(out, exist_ok=True)
        for file in sorted(os.listdir(base)):
            with open(os.path.join(base, file)) as f:
                content = f.read()
            if file.endswith(".svg"):
                for old, new in colours.items():
                    content = content.replace(old, new).replace(old.upper(), new)
            with open(os.path.join(out, file), "w") as f:
                f.write(content)
        with open(os.path.join(ASSETS, "animators", "platformer_%s.json" % name), "w") as f:
            f.write(animator.replace("sprites/platformer/player/", "sprites/platformer/%s/" % name))


def main():
    character_variants()
    os.makedirs(OUT, exist_ok=True)
    files = {
        "lock": lock(), "star": star("#ffcc33", "#a86b00"), "star_empty": star("#ffffff55", "#8e9bb5"),
        "passed": passed(), "level_open": level_button("#ffcc33", "#a86b00", "The newest level."),
        "level_passed": level_button("#5cc95f", "#2e7d32", "A passed level."),
        "level_locked": level_button("#b8c2d6", "#6b7a90", "A locked level."),
        "sound_on": speaker(True), "sound_off": speaker(False), "music_on": note(True),
        "music_off": note(False), "dot_on": dot("#ffcc33"), "page_dot": dot("#ffffff"), "dot_off": dot("#c5cedd"),
        "god": shield(), "sword": sword(), "dart_holder": holder(),
        "dodge": dodge(), "video": video(),
        "backdrop": svg(960, 540, hills("#6ec6ff", "#d8f1ff", "#7cc36b", "#4e9a3f", extra=clouds() + (
            '  <ellipse cx="250" cy="200" rx="120" ry="22" fill="#8b5a2b"/>\n'
            '  <path d="M140 200 Q250 160 360 200" fill="#5cc95f"/>\n'
            '  <ellipse cx="700" cy="250" rx="90" ry="18" fill="#8b5a2b"/>\n'
            '  <path d="M615 250 Q700 220 785 250" fill="#5cc95f"/>\n')), "The home scene's backdrop."),
    }
    for name, text, body in COMIC + WORLDS:
        files[name] = svg(960, 540, body, text)
    moods = ["normal", "cry", "sad", "smile", "angry"]
    heroes = [("hero", "#ff9a3c", "#2fb6a8"), ("hero2", "#b56cff", "#ff5fa2"),
              ("hero3", "#9aa7bd", "#ffcc33")]
    for mood in moods:
        for who, fur, band in heroes:
            files["portrait_%s_%s" % (who, mood)] = fox_portrait(
                fur, band, mood, "Portrait: %s, %s." % (who, mood))
        files["portrait_elder_%s" % mood] = portrait(
            "#e8c4a0", "#dfe7f2", mood, "Portrait: elder, %s." % mood,
            '  <path d="M24 60 Q48 96 72 60 Q60 70 48 70 Q36 70 24 60 Z" fill="#f4f6fa"/>\n')
    for name, content in files.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(content)


if __name__ == "__main__":
    main()
