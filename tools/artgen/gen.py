#!/usr/bin/env python3
"""Regenerates content/art/*.svg and content/sprites.json from the drawing modules beside this file."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import base, hero, enemy, scenery, fx, ui, icons  # noqa: E402

hero.build(); enemy.build(); scenery.build(); fx.build(); ui.build(); icons.build()
base.write_manifest()
print(len(base.SPRITES), "sprites")
