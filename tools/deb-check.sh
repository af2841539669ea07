#!/bin/sh
# Checks the Debian package as a player gets it.
#   tools/deb-check.sh unpacked DEB   the package's files unpacked anywhere:
#                                     the games layout finds its data and a
#                                     scripted game runs, the studio its web
#                                     game (seconds; `make deb`)
#   tools/deb-check.sh fresh DEB      a fresh Debian 12 root (debootstrap): apt
#                                     installs the package with runtime packages
#                                     only, a scripted game runs without --data,
#                                     and the package's menu entry starts the
#                                     game under Xvfb, its window showing the
#                                     start screen (left as fresh-root-start.png
#                                     beside DEB), and a teacher makes a school's
#                                     site from a staff file with a photo whose
#                                     single file plays a round in headless
#                                     Chromium on this machine (needs root,
#                                     Debian's mirror, the page tests' packages
#                                     and the native build in ZK_BUILD, or
#                                     build/, for the places the round clicks;
#                                     a few minutes)
#   tools/deb-check.sh fresh DEB SRC  that, and then the source package in
#                                     SRC built in the same root with its
#                                     Build-Depends and no network
set -eu
[ $# = 2 ] || [ $# = 3 ] || { echo "usage: $0 unpacked|fresh DEB [SOURCE]" >&2; exit 2; }
mode=$1
deb=$(realpath "$2")
source=${3:+$(realpath "$3")}
here=$(dirname "$(realpath "$0")")
script="$here/../tests/package/scripted_game.txt"
school_js="$here/../web/tests/school.js"
astronaut=/usr/lib/python3/dist-packages/skimage/data/astronaut.png
start_script="$here/../tests/package/start_screen.txt"
out=$(dirname "$deb")
unset ZURBALIKONDERA_DATA

# Runs the scripted game with the given program; status 0 and the trace's
# "exit 0" or the check fails.
scripted_game() {
    "$@" --headless --script - --trace - < "$script" > "$out/scripted-game.trace"
    tail -n 1 "$out/scripted-game.trace" | grep -q " exit 0$"
}

# The package's own menu entry, as it lies in the root: the one .desktop
# file the package installs.
package_menu_entry() {
    entries=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed -n 's|^\./\(usr/share/applications/[^/]*\.desktop\)$|\1|p')
    [ "$(echo "$entries" | wc -w)" = 1 ] ||
        { echo "deb-check: the package has no single menu entry (${entries:-none})" >&2; exit 1; }
    echo "$root/$entries"
}

# The menu entry's Exec run in the root, where the package is installed,
# under Xvfb as a desktop runs it: the game's window must show within 30 s,
# and two seconds later (the welcome's tune still playing) show what the
# installed game, run headless, shows at the same moment: the start screen.
# The window's picture is left as fresh-root-start.png beside DEB.
menu_entry_shows_start_screen() {
    entry=$(package_menu_entry)
    # The [Desktop Entry] group's Exec, without its field codes (%f, %U, ...).
    exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry" | head -n 1 | sed 's/ *%[a-zA-Z]//g')
    [ -n "$exec_line" ] || { echo "deb-check: $entry has no Exec" >&2; exit 1; }
    rm -f "$root/tmp/start.xwd" "$root/tmp/start.geometry" "$root/tmp/start-expected.png"
    if ! in_root env "MENU_EXEC=$exec_line" xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
        eval "exec $MENU_EXEC" &
        game=$!
        window=$(timeout 30 xdotool search --sync --onlyvisible --pid $game --name Zurbalikondera | head -n 1)
        if [ -z "$window" ]; then kill $game; exit 1; fi
        sleep 2
        xdotool getwindowgeometry --shell "$window" > /tmp/start.geometry
        xwd -root -silent > /tmp/start.xwd
        kill $game
        wait $game || true'; then
        echo "deb-check: the menu entry ($exec_line) showed no game window within 30 s" >&2
        exit 1
    fi
    cp "$start_script" "$root/tmp/start_screen.txt"
    in_root sh -c "cd /tmp && /usr/games/zurbalikondera --headless --script start_screen.txt" ||
        { echo "deb-check: the installed game, headless, did not show its start screen" >&2; exit 1; }
    # The window's part of the screen: xwd's picture of the window alone
    # takes SDL's colour map and comes out in false colours.
    eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$' "$root/tmp/start.geometry")"
    xwdtopnm "$root/tmp/start.xwd" 2>/dev/null | pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" |
        pamdepth 255 > "$root/tmp/start.ppm"
    pnmtopng "$root/tmp/start.ppm" > "$out/fresh-root-start.png"
    pngtopnm "$root/tmp/start-expected.png" > "$root/tmp/start-expected.ppm"
    if ! cmp -s "$root/tmp/start.ppm" "$root/tmp/start-expected.ppm"; then
        cp "$root/tmp/start-expected.png" "$out/fresh-root-start-expected.png"
        echo "deb-check: the menu entry's window does not show the start screen: see" \
             "$out/fresh-root-start.png and $out/fresh-root-start-expected.png" >&2
        exit 1
    fi
    echo "deb-check: the menu entry started the game and its window shows the start screen"
}

# A teacher's path, as the README's "Tu propio claustro" shows it, in the
# root where only the package is installed (no compiler, no Emscripten, no
# node): the example staff file copied, one person made the school's own
# with a photo (scikit-image's astronaut), and the studio writes the data
# directory and the site. Then, on this machine, the site's single file,
# opened from file:// in headless Chromium, plays a round on the school's
# board: the viewer must show that person's name and the same picture as the
# installed game shows for the same round on the same data (the photo
# portrait the studio wrote), and the file must read nothing but itself.
school_site_plays_a_round() {
    if in_root sh -c 'command -v node || command -v emcc || command -v c++' > /dev/null; then
        echo "deb-check: the fresh root has a compiler or node before its build" >&2
        exit 1
    fi
    school="$root/tmp/school"
    rm -rf "$school"
    mkdir -p "$school"
    node "$school_js" staff "$root/usr/share/doc/zurbalikondera/examples/plantilla.txt" \
        "$astronaut" "$school/plantilla.txt"
    if ! in_root sh -c "cd /tmp/school && PATH=\$PATH:/usr/games &&
            zurbalikondera-studio --staff plantilla.txt --out mi-colegio --sheet caras.png &&
            zurbalikondera-studio --staff plantilla.txt --web mi-web" > "$out/fresh-root-school.log" 2>&1; then
        echo "deb-check: the installed studio did not make the school's site: see" \
             "$out/fresh-root-school.log" >&2
        exit 1
    fi
    node "$school_js" script "$school/round.txt"
    in_root sh -c "cd /tmp/school && /usr/games/zurbalikondera --headless --data mi-colegio --script round.txt" ||
        { echo "deb-check: the installed game did not play the school's round" >&2; exit 1; }
    node "$school_js" check "$school/mi-web/zurbalikondera.html" "$school/viewer.png"
    cp "$school/viewer.png" "$out/fresh-root-school-viewer.png"
    echo "deb-check: the installed studio made a school's site whose single file plays on its board"
}

# The source package built in the root from its Build-Depends alone, with
# the network cut off for the build itself, as a Debian build daemon does.
source_builds_offline() {
    rm -rf "$root/tmp/source"
    cp -a "$source" "$root/tmp/source"
    in_root sh -c "cd /tmp/source && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ./"
    offline="unshare -n"
    if ! in_root unshare -n true 2>/dev/null; then
        offline=""
        echo "deb-check: this machine gives no network namespace: the build keeps the network"
    fi
    if ! in_root sh -c "cd /tmp/source && $offline dpkg-buildpackage -us -uc -b" > "$out/fresh-root-build.log" 2>&1; then
        echo "deb-check: the source package does not build offline in the fresh root: see" \
             "$out/fresh-root-build.log" >&2
        exit 1
    fi
    echo "deb-check: the source package builds offline in the fresh root"
}

case "$mode" in
unpacked)
    files=$(mktemp -d)
    trap 'rm -rf "$files"' EXIT
    dpkg-deb -x "$deb" "$files"
    scripted_game "$files/usr/games/zurbalikondera"
    echo "deb-check: the unpacked package plays a scripted game"
    # The studio finds the package's web game from where it stands.
    "$files/usr/games/zurbalikondera-studio" --web "$files/web" \
        --staff "$files/usr/share/doc/zurbalikondera/examples/plantilla.txt" > /dev/null
    [ -s "$files/web/zurbalikondera.html" ] && [ -s "$files/web/site/zurbalikondera.data" ]
    echo "deb-check: the unpacked studio writes a site from the package's web game"
    ;;
fresh)
    [ "$(id -u)" = 0 ] || exec sudo env "ZK_BUILD=${ZK_BUILD:-}" "$0" "$@"
    root="$out/fresh-root"
    rm -rf "$root"
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
    # apt is happier with /proc; the game finds itself without it too. The
    # root (some 400 MB) goes when the check ends.
    mounted=no
    if mount -t proc proc "$root/proc" 2>/dev/null; then mounted=yes; fi
    trap '[ $mounted = no ] || umount "$root/proc"; rm -rf "$root"' EXIT
    cp "$deb" "$root/tmp/"
    cp "$script" "$root/tmp/scripted_game.txt"
    in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
    in_root apt-get update
    in_root dpkg-query -W -f '${Package}\n' | sort > "$out/fresh-root-before.txt"
    in_root sh -c "DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends /tmp/$(basename "$deb")"
    in_root dpkg-query -W -f '${Package}\n' | sort > "$out/fresh-root-after.txt"
    added=$(comm -13 "$out/fresh-root-before.txt" "$out/fresh-root-after.txt")
    echo "deb-check: installing the package added:" $added
    # Runtime packages only: no compiler, no headers, no build tools.
    if echo "$added" | grep -E -e '-dev$' -e '^(gcc|g\+\+|cpp|cmake|make|binutils)' ; then
        echo "deb-check: the package pulls in build packages" >&2
        exit 1
    fi
    # The installed game, without --data or the variable.
    in_root sh -c "/usr/games/zurbalikondera --headless --script /tmp/scripted_game.txt --trace - > /tmp/trace"
    tail -n 1 "$root/tmp/trace" | grep -q " exit 0$"
    echo "deb-check: the installed game plays a scripted game"
    # The menu entry, as a desktop starts it, on a virtual display.
    in_root sh -c "DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends xvfb xauth x11-apps xdotool"
    menu_entry_shows_start_screen
    school_site_plays_a_round
    [ -z "$source" ] || source_builds_offline
    ;;
*)
    echo "usage: $0 unpacked|fresh DEB" >&2; exit 2 ;;
esac
