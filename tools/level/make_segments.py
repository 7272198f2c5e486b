#!/usr/bin/env python3
"""Writes the runner's track segments (assets/templates/segments/*.json) from the short
descriptions below, so that a designer edits a few numbers instead of hundreds of JSON lines.

The table below is laid out in track units along x; one track unit is ALONG world units, so that
the character (1.6 units tall) runs few enough of its own lengths a second for the view to show
two seconds of track ahead at the ramp's top speed. Heights are world units.

Every segment spans local x from -40.6 to 15.4 (track units -58 to 22) with the ground's top at
y = 0. Its streaming trigger stands at (-14, 4.8): the next segment, placed at the trigger plus
(70, -4.8) (the run scene's segmentOffset), starts exactly where this one ends, 29.4 units ahead
of the trigger, beyond the right edge of the widest view (27.4 units ahead at 21:9). The start
segment, where the run begins at x -9.44, has its trigger at START_TRIGGER_X, which the character
reaches after the spawner's first second, and its ground goes on as far past it.

Run:  python3 tools/level/make_segments.py   (from the repository root)
"""
import json
import os

ALONG = 0.7  # world units per track unit along x
LEFT, RIGHT = -58.0, 22.0
TRIGGER = (-14.0, 4.8)  # world units
START_TRIGGER_X = -2.0
START_RIGHT = (RIGHT * ALONG + START_TRIGGER_X - TRIGGER[0]) / ALONG  # track units
FINISH_X = 76.0  # the finish flag of the last part; the scene's win trigger stands here too


def ax(x):
    """A track x in world units."""
    return round(x * ALONG, 3)

# ground: spans of solid ground [x0, x1]; platforms: (x centre, top y, width);
# coins: ("line", x0, x1, y, n) or ("arc", x0, x1, y, height, n);
# hazards: ("rock" | "spikes", x) on the ground. Every gap gets a pit below it.
SEGMENTS = {
    # The first seconds belong to the player: nothing to dodge on the start segment.
    "segment_start": dict(ground=[(LEFT, START_RIGHT)], platforms=[], hazards=[],
                          trigger=START_TRIGGER_X,
                          coins=[("line", -30, -10, 1.0, 6), ("line", 0, 16, 1.0, 5)]),
    "segment_gap_small": dict(ground=[(LEFT, -30), (-26, RIGHT)], platforms=[],
                              coins=[("arc", -33, -23, 1.0, 3.0, 7), ("line", 0, 15, 1.0, 4)]),
    "segment_gap_wide": dict(ground=[(LEFT, -20), (-13.5, RIGHT)], platforms=[],
                             coins=[("arc", -23, -10.5, 1.0, 3.2, 9), ("line", -50, -35, 1.0, 5)]),
    "segment_low_platforms": dict(ground=[(LEFT, RIGHT)], hazards=[("rock", -40), ("spikes", -18)],
                                  platforms=[(-30, 2.2, 6), (-8, 2.6, 6)],
                                  coins=[("line", -32.5, -27.5, 3.2, 4), ("line", -10.5, -5.5, 3.6, 4)]),
    "segment_two_gaps": dict(ground=[(LEFT, -40), (-36, -10), (-5, RIGHT)], platforms=[],
                             hazards=[("beetle", -22)],
                             coins=[("arc", -43, -33, 1.0, 3.0, 6), ("arc", -13, -2, 1.0, 3.0, 6)]),
    "segment_stepping_stones": dict(ground=[(LEFT, -35), (-14, RIGHT)],
                                    platforms=[(-31, 1.5, 5), (-24.5, 2.5, 5), (-18, 1.5, 5)],
                                    coins=[("line", -32, -30, 2.5, 3), ("line", -25.5, -23.5, 3.5, 3),
                                           ("line", -19, -17, 2.5, 3)]),
    "segment_high_platform": dict(ground=[(LEFT, RIGHT)], hazards=[("spikes", -25), ("rock", 0)],
                                  platforms=[(-30, 2.4, 5), (-18, 5.0, 6)],
                                  coins=[("line", -20.5, -15.5, 6.0, 5), ("line", -45, -36, 1.0, 4)]),
    "segment_long_gap": dict(ground=[(LEFT, -25), (-18.8, RIGHT)], platforms=[(5, 2.8, 5)],
                             hazards=[("beetle", -40)],
                             coins=[("arc", -28, -16, 1.0, 3.3, 9), ("line", 3, 7, 3.8, 3)]),
    "segment_mixed": dict(ground=[(LEFT, -44), (-39, -12), (-7, RIGHT)], hazards=[("rock", -33)],
                          platforms=[(-26, 2.5, 6)],
                          coins=[("arc", -47, -36, 1.0, 3.0, 6), ("line", -28, -24, 3.5, 4),
                                 ("arc", -10, -4, 1.0, 2.6, 5)]),
    # The last part's track: one stretch that ends at the finish flag. The part begins when the
    # song is at 250 s and the song ends at 260 s; running at the ramp's last speed (10.08 units
    # a second) from the part's start point (x -9.44), the character reaches the flag (x 53.2) at
    # about 256.2 s, with time to spare for a continue offer on the way.
    "segment_finale": dict(ground=[(LEFT, 120)], platforms=[(30, 2.4, 6)],
                           hazards=[("rock", 55)], finish=FINISH_X,
                           coins=[("line", -30, 20, 1.0, 11), ("line", 27.5, 32.5, 3.4, 4),
                                  ("arc", 50, 60, 1.0, 3.0, 5), ("line", 64, 74, 1.0, 6)]),
}


VISUAL_CHUNK = 10.0  # world units of ground drawn by one textured quad


def ground_visuals(x0, x1):
    """Grass and dirt quads in chunks, so that no quad repeats its texture too often."""
    pieces = []
    x = x0
    while x < x1 - 1e-6:
        w = round(min(VISUAL_CHUNK, x1 - x), 3)
        cx = round(x + w / 2 - (x0 + x1) / 2, 3)
        pieces.append({"name": "Grass", "position": [cx, 2.5], "components": [
            {"type": "TextureScroller", "texture": "sprites/runner/ground_grass",
             "size": [w, 1.0], "tiling": [w, 1.0], "sortingLayerName": "Foreground"}]})
        pieces.append({"name": "Dirt", "position": [cx, -0.5], "components": [
            {"type": "TextureScroller", "texture": "sprites/runner/ground_dirt",
             "size": [w, 5.0], "tiling": [w / 2, 2.5], "sortingLayerName": "Foreground",
             "sortingOrder": -1}]})
        x += w
    return pieces


def ground_piece(x0, x1):
    x0, x1 = ax(x0), ax(x1)
    w = x1 - x0
    return {
        "name": "Ground", "layer": "Foreground", "position": [round((x0 + x1) / 2, 3), -3.0],
        "components": [{"type": "BoxCollider", "size": [w, 6.0], "friction": 0.0}],
        "children": ground_visuals(x0, x1),
    }


def platform(x, top, w):
    x, w = ax(x), ax(w)
    return {
        "name": "Platform", "layer": "Foreground", "position": [x, round(top - 0.25, 3)],
        "components": [
            {"type": "BoxCollider", "size": [w, 0.5], "friction": 0.0},
            {"type": "TextureScroller", "texture": "sprites/runner/platform", "size": [w, 0.5],
             "tiling": [w / 3, 1.0], "sortingLayerName": "Foreground"}],
    }


def hazard(kind, x):
    """A small obstacle on the ground, or a patrolling beetle: touching either costs a heart."""
    if kind == "beetle":
        return {"template": "templates/hazards/enemy", "position": [ax(x), 0.3]}
    size, sprite = ((0.9, 0.65), "rock") if kind == "rock" else ((0.95, 0.5), "spikes")
    return {"name": kind.capitalize(), "layer": "Enemy Objects", "position": [ax(x), size[1] / 2],
            "components": [
                {"type": "BoxCollider", "size": [round(size[0] * 0.8, 3), round(size[1] * 0.8, 3)]},
                {"type": "SpriteRenderer", "sprite": "sprites/runner/" + sprite,
                 "sortingLayerName": "Foreground", "sortingOrder": 4}]}


def pits(ground):
    """A deadly box below every gap between ground spans."""
    out = []
    for (_, a), (b, _) in zip(ground, ground[1:]):
        out.append({"name": "Pit", "layer": "Pit", "tag": "Pit", "position": [ax((a + b) / 2), -8.0],
                    "components": [{"type": "BoxCollider", "size": [ax(b - a) + 1.0, 2.0]}]})
    return out


def coin_positions(row):
    kind = row[0]
    if kind == "line":
        _, x0, x1, y, n = row
        return [(x0 + (x1 - x0) * i / max(n - 1, 1), y) for i in range(n)]
    _, x0, x1, y, h, n = row
    pts = []
    for i in range(n):
        t = i / max(n - 1, 1)
        pts.append((x0 + (x1 - x0) * t, y + 4 * h * t * (1 - t)))
    return pts


def segment(name, d):
    children = [ground_piece(a, b) for a, b in d["ground"]]
    children += [platform(*p) for p in d["platforms"]]
    children += pits(d["ground"])
    children += [hazard(*h) for h in d.get("hazards", [])]
    for row in d["coins"]:
        for x, y in coin_positions(row):
            children.append({"template": "templates/runner/coin", "position": [round(ax(x), 2), round(y, 2)]})
    if d.get("finish") is None:
        children.append({
            "name": "NextSegmentTrigger", "tag": "NextSegmentTrigger", "position": [d.get("trigger", TRIGGER[0]), TRIGGER[1]],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.0, 30.0]}]})
    else:
        children.append(finish(d["finish"]))
    return {"name": name, "children": children}


def finish(x):
    """The finish flag. The win trigger beside it is scene data, since it opens the scene's panel."""
    return {"name": "FinishFlag", "position": [ax(x) + 0.6, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/runner/flag", "sortingLayerName": "Foreground",
         "sortingOrder": 3}]}


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates", "segments")
    os.makedirs(root, exist_ok=True)
    for name, d in SEGMENTS.items():
        with open(os.path.join(root, name + ".json"), "w") as f:
            json.dump(segment(name, d), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
