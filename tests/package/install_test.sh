#!/bin/sh
# `cmake --install` of the build into a fresh prefix: every file in its
# standard place, and the installed game, moved away from the build, finds
# its data by itself and plays a scripted game; the installed studio makes
# the game's own data again from the installed example staff file.
#   install_test.sh BUILD_DIR APP_ID BINDIR DATADIR
set -eu
build=$1 id=$2 bindir=$3 datadir=$4
here=$(dirname "$(realpath "$0")")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/install" > /dev/null
# The prefix moved after installing: the install is relocatable.
mv "$prefix/install" "$prefix/moved"
root="$prefix/moved"
for file in "$bindir/zurbalikondera" "$bindir/zurbalikondera-studio" \
            "$datadir/zurbalikondera/GENTE.DAT" share/man/man6/zurbalikondera-studio.6.gz \
            "$datadir/zurbalikondera/zurbalikondera.bmp" \
            share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man6/zurbalikondera.6.gz share/doc/zurbalikondera/copyright \
            share/doc/zurbalikondera/LICENSE share/doc/zurbalikondera/OFL-1.1-Terminus.txt \
            share/doc/zurbalikondera/examples/plantilla.txt share/doc/zurbalikondera/staff-file.md; do
    [ -f "$root/$file" ] || { echo "missing: $file" >&2; exit 1; }
done
for size in 16 32 48 64 128 256; do
    [ -f "$root/share/icons/hicolor/${size}x$size/apps/zurbalikondera.png" ] ||
        { echo "missing: the ${size}px icon" >&2; exit 1; }
done
unset ZURBALIKONDERA_DATA
"$root/$bindir/zurbalikondera" --headless --script "$here/scripted_game.txt" --trace - |
    tail -n 1 | grep " exit 0$"
# The studio's material, as a teacher with only the install has it: the
# example makes the game's own staff, and --help names the reference.
doc="$root/share/doc/zurbalikondera"
"$root/$bindir/zurbalikondera-studio" --staff "$doc/examples/plantilla.txt" \
    --out "$prefix/colegio" > /dev/null
cmp "$prefix/colegio/GENTE.DAT" "$root/$datadir/zurbalikondera/GENTE.DAT"
"$root/$bindir/zurbalikondera-studio" --help |
    grep -q "^Todos sus datos y valores: .*/share/doc/zurbalikondera/staff-file.md$"
