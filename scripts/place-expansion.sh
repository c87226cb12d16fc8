#!/usr/bin/env bash
# Puts the expansion archive that the build made (BUILD_DIR/app/main.1.air.Zarkwell.obb)
# where the game looks for it: Android/obb/air.Zarkwell/ under the external storage
# root ($XDG_DATA_HOME/zarkwell/external, by default ~/.local/share/zarkwell/external).
# An archive already there is left alone when it is the same file; a different one is
# replaced and its unpacked folder removed, so the game unpacks the new sounds.
set -euo pipefail
build_dir="${1:?usage: place-expansion.sh BUILD_DIR}"
name="main.1.air.Zarkwell"
archive="$build_dir/app/$name.obb"
if [ ! -f "$archive" ]; then
    echo "place-expansion: no $archive (build the media target first)" >&2
    exit 1
fi
root="${XDG_DATA_HOME:-$HOME/.local/share}/zarkwell/external"
target_dir="$root/Android/obb/air.Zarkwell"
target="$target_dir/$name.obb"
if [ -f "$target" ] && cmp -s "$archive" "$target"; then
    exit 0
fi
mkdir -p "$target_dir"
rm -rf -- "${target_dir:?}/$name"
cp -- "$archive" "$target.part"
mv -f -- "$target.part" "$target"
echo "place-expansion: placed $target"
