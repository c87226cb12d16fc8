#!/usr/bin/env python3
"""Draws and rigs the monster figures and the hero's two other looks.

    monsters.py WORK_DIR MEDIA_DIR

Writes the data sets "monsters" (one armature per species, and the hero's looks
"Characters/Skeleton/skeleton" and "Characters/Reaper/reaper") and "erick" (the
punisher): their pictures as SVG with the list NAME_atlas.atlas in WORK_DIR/NAME/ for
zw-atlas to pack into MEDIA_DIR/anim/NAME_atlas.png/.xml, and the data sets themselves
as MEDIA_DIR/anim/NAME.xml (engine/anim/README.md). Units are texture pixels; y grows
downwards; every figure stands with its feet on its origin.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import creatures  # noqa: E402
import humanoids  # noqa: E402
import plants  # noqa: E402
import spirits  # noqa: E402
from kit import DataSet  # noqa: E402

WORK, MEDIA = sys.argv[1], sys.argv[2]

monsters = DataSet("monsters", WORK, MEDIA)
for make in (creatures.beetle, plants.carnivorous_plant, plants.cursing_flower, creatures.dragon_fly,
             creatures.earth_spawn, plants.fungus, humanoids.goblin, humanoids.goblin_strong, humanoids.skeleton,
             creatures.stone_golem, spirits.reaper, spirits.wraith, humanoids.skeleton_look, spirits.reaper_look):
    monsters.add(*make(monsters))
monsters.write()

erick = DataSet("erick", WORK, MEDIA)
erick.add(*humanoids.punisher(erick))
erick.write()
