#!/bin/sh
# Checks the Debian package as a player gets it.
#   tools/deb-check.sh unpacked DEB   the package's files unpacked anywhere:
#                                     the games layout finds its data and a
#                                     scripted game runs (seconds; `make deb`)
#   tools/deb-check.sh fresh DEB      a fresh Debian 12 root (debootstrap): apt
#                                     installs the package with runtime packages
#                                     only, a scripted game runs without --data,
#                                     and the menu entry's Exec starts the game
#                                     under Xvfb; its screenshot is left as
#                                     fresh-root-start.png beside DEB (needs
#                                     root and Debian's mirror; about two
#                                     minutes)
set -eu
[ $# = 2 ] || { echo "usage: $0 unpacked|fresh DEB" >&2; exit 2; }
mode=$1
deb=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
script="$here/../tests/package/scripted_game.txt"
out=$(dirname "$deb")
unset ZURBALIKONDERA_DATA

# Runs the scripted game with the given program; status 0 and the trace's
# "exit 0" or the check fails.
scripted_game() {
    "$@" --headless --script - --trace - < "$script" > "$out/scripted-game.trace"
    tail -n 1 "$out/scripted-game.trace" | grep -q " exit 0$"
}

case "$mode" in
unpacked)
    files=$(mktemp -d)
    trap 'rm -rf "$files"' EXIT
    dpkg-deb -x "$deb" "$files"
    scripted_game "$files/usr/games/zurbalikondera"
    echo "deb-check: the unpacked package plays a scripted game"
    ;;
fresh)
    [ "$(id -u)" = 0 ] || exec sudo "$0" "$@"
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
    exec_line=$(sed -n 's/^Exec=//p' "$root"/usr/share/applications/*.desktop)
    in_root xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "
        $exec_line &
        timeout 30 xdotool search --sync --name Zurbalikondera >/dev/null
        sleep 4
        xwd -root -silent > /tmp/start.xwd
        kill \$!"
    xwdtopnm "$root/tmp/start.xwd" 2>/dev/null | pnmtopng > "$out/fresh-root-start.png"
    echo "deb-check: the menu entry started the game; see $out/fresh-root-start.png"
    ;;
*)
    echo "usage: $0 unpacked|fresh DEB" >&2; exit 2 ;;
esac
