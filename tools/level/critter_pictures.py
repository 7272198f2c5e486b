#!/usr/bin/env python3
"""Writes the pictures of the spider, the mine, the chomper and the fish for docs/tiled-maps.md
(docs/images/enemies/<kind>.png), cut from the cooked atlas as enemy_pictures.py does for the
other kinds.

Run after a build:  python3 tools/level/critter_pictures.py [build/release/cooked]
"""
import enemy_pictures

enemy_pictures.FRAMES = {
    "spider": ["hang_0", "hang_1", "ready"],
    "mine": ["off", "on"],
    "chomper": ["shut", "open"],
    "fish": ["swim_0", "swim_1"],
}

if __name__ == "__main__":
    enemy_pictures.main()
