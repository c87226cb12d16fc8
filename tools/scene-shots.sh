#!/usr/bin/env bash
# Renders a headless screenshot of every scene kind, in both languages where the kind has
# words, into DIR; compare two such folders with `tools/scene-shots.sh --compare A B`.
#
#   tools/scene-shots.sh DIR [BUILD]       (BUILD defaults to build)
#   tools/scene-shots.sh --compare A B     (prints each picture that differs, exits 1 if any)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--compare" ]; then
    status=0
    for a in "$2"/*.png; do
        b="$3/$(basename "$a")"
        if [ ! -f "$b" ]; then echo "missing: $(basename "$a")"; status=1; continue; fi
        diff=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
        if [ "$diff" != "0" ]; then echo "differs: $(basename "$a") ($diff pixels)"; status=1; fi
    done
    [ $status = 0 ] && echo "all $(ls "$2"/*.png | wc -l) pictures identical"
    exit $status
fi

out=${1:?usage: tools/scene-shots.sh DIR [BUILD]}
dev="$here/${2:-build}/tools/zarkwell-dev"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# name | arguments of `zarkwell-dev scene`
scenes=(
    "demo|demo --frames 30"
    "battle|battle --seed 4 --frames 90"
    "battle-mid|battle --seed 4 --frames 400"
    "battle-boss|battle --seed 5 --boss --frames 90"
    "battle-dungeon|battle --seed 6 --dungeon --frames 90"
    "battle-inventory|battle --seed 4 --inventory --frames 120"
    "battlewidgets|battlewidgets --frames 60"
    "death|death --frames 60"
    "figure-hero|figure --species hero --frames 30"
    "inventory|inventory --level 5 --seed 3 --frames 90"
    "item|item --level 5 --seed 3 --frames 30"
    "iteminfo|iteminfo --level 5 --seed 3 --kind magic --frames 60"
    "map|map --seed 3 --frames 60"
    "menu-title|menu --screen MainMenuScreen --frames 60"
    "menu-help|menu --screen HelpScreen --frames 60"
    "menu-credits|menu --screen CreditsScreen --frames 60"
    "menu-settings|menu --screen settings --frames 60"
    "menu-pause|menu --screen pause --frames 60"
    "menu-intro|menu --screen intro --frames 60"
    "overlay-1|overlay --stage 1 --frames 60"
    "overlay-9|overlay --stage 9 --frames 60"
    "overlay-15|overlay --stage 15 --frames 60"
    "overlay-22|overlay --stage 22 --frames 60"
    "popup-message|popups --popup message --frames 30"
    "popup-yesno|popups --popup yesno --frames 30"
    "popup-yesnolarge|popups --popup yesnolarge --frames 30"
    "popup-amount|popups --popup amount --amount 5 --frames 30"
    "questgiver|questgiver --seed 3 --frames 90"
    "questpopup|questpopup --kind quest --frames 60"
    "quests|quests --seed 3 --frames 90"
    "shop|shop --level 5 --seed 3 --frames 90"
    "teleport|teleport --towns 4 --at 1 --gold 5000 --seed 3 --frames 90"
    "town|town --level 5 --seed 3 --frames 90"
    "victory|victory --items 5 --frames 60"
)
for row in "${scenes[@]}"; do
    name=${row%%|*}
    args=${row#*|}
    for locale in en-US ru-RU; do
        file="$out/$name.$locale.png"
        # shellcheck disable=SC2086
        if ! "$dev" scene $args --locale "$locale" --storage "$(mktemp -d)" --screenshot "$file" >/dev/null 2>"$out/$name.$locale.log"; then
            echo "failed: $name ($locale), see $out/$name.$locale.log"
        fi
    done
done
rm -f "$out"/*.log 2>/dev/null || true
echo "$(ls "$out"/*.png | wc -l) pictures in $out"
