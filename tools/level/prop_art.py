"""The platformer's bumpable and pushable props: pictures (assets/sprites/platformer/props/),
written by make_platformer_art.py. Each is 64 x 64 px (one unit), outlined in the project's ink
blue, lit from the top left.

- block: a brick block with a star, bumped from below; block_used: the same spent, grey and bare.
- treasure: a wooden chest block with a gold lock; treasure_open: its lid off, empty.
- switch_up / switch_down: a pressure plate, raised and pressed (64 x 16).
- crate: a loose wooden crate; vase: a breakable clay vase.
"""

LINE = "#2b4a6b"
OUT = "assets/sprites/platformer/props"


def _svg(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')


def _box(fill, shade):
    return (f'  <rect x="2" y="2" width="60" height="60" rx="6" fill="{fill}" stroke="{LINE}" '
            'stroke-width="3"/>\n'
            f'  <path d="M6 56 H58 V10" fill="none" stroke="{shade}" stroke-width="4"/>\n'
            '  <path d="M8 8 H40" stroke="#ffffff" stroke-width="3" stroke-linecap="round" '
            'opacity="0.6"/>\n')


def write_prop_art(write):
    write(f"{OUT}/block.svg", _svg(64, 64, "A brick block with a star: bump it from below.",
          _box("#e07a3c", "#a8512a") +
          '  <path d="M32 14 L37 27 L51 27 L40 36 L44 50 L32 42 L20 50 L24 36 L13 27 L27 27 Z" '
          f'fill="#ffd23f" stroke="{LINE}" stroke-width="2.5"/>\n'))
    write(f"{OUT}/block_used.svg", _svg(64, 64, "A spent block: grey and bare, solid for good.",
          _box("#9aa3b5", "#6b7a8f") +
          '  <circle cx="12" cy="12" r="3" fill="#6b7a8f"/><circle cx="52" cy="12" r="3" '
          'fill="#6b7a8f"/>\n  <circle cx="12" cy="52" r="3" fill="#6b7a8f"/><circle cx="52" '
          'cy="52" r="3" fill="#6b7a8f"/>\n'))
    write(f"{OUT}/treasure.svg", _svg(64, 64, "A treasure block: a wooden chest with a gold lock.",
          _box("#a0642c", "#6b3f1a") +
          f'  <path d="M2 26 H62" stroke="{LINE}" stroke-width="3"/>\n'
          f'  <rect x="24" y="20" width="16" height="18" rx="3" fill="#ffcc33" stroke="{LINE}" '
          'stroke-width="2.5"/>\n  <circle cx="32" cy="29" r="3" fill="#6b3f1a"/>\n'))
    write(f"{OUT}/treasure_open.svg", _svg(64, 64, "An opened treasure block: lid off, empty.",
          _box("#8a5a2a", "#5a3414") +
          '  <rect x="10" y="14" width="44" height="16" rx="3" fill="#3a2410"/>\n'))
    for state, top in (("up", 2), ("down", 8)):
        write(f"{OUT}/switch_{state}.svg", _svg(64, 16, f"A pressure plate, {state}.",
              f'  <rect x="0" y="10" width="64" height="6" rx="2" fill="#9aa3b5" stroke="{LINE}" '
              'stroke-width="2"/>\n'
              f'  <rect x="8" y="{top}" width="48" height="{10 - top}" rx="2" fill="#e8413c" '
              f'stroke="{LINE}" stroke-width="2"/>\n'))
    write(f"{OUT}/crate.svg", _svg(64, 64, "A loose wooden crate that falls and can be knocked.",
          _box("#c8893c", "#8a5a2a") +
          f'  <path d="M8 8 L56 56 M56 8 L8 56" stroke="{LINE}" stroke-width="4"/>\n'))
    write(f"{OUT}/vase.svg", _svg(64, 64, "A clay vase that breaks after a few hits.",
          '  <path d="M24 4 H40 V12 Q56 22 54 42 Q52 60 32 62 Q12 60 10 42 Q8 22 24 12 Z" '
          f'fill="#d9774a" stroke="{LINE}" stroke-width="3"/>\n'
          '  <path d="M14 36 Q32 44 50 36" fill="none" stroke="#ffe58a" stroke-width="4"/>\n'
          '  <path d="M20 24 Q18 34 20 44" stroke="#ffffff" stroke-width="3" '
          'stroke-linecap="round" opacity="0.5" fill="none"/>\n'))
