#!/bin/sh
# The man page's OPTIONS are the program's: every option --help lists, with
# its short name and value, is there, and none the program lacks.
#   man_page_options.sh PROGRAM MAN_PAGE
set -eu
program=$1 page=$2
listed=$(mktemp) documented=$(mktemp)
trap 'rm -f "$listed" "$documented"' EXIT
# "  -h, --help   show..." and "      --scale N   window..." as "-h, --help"
# and "--scale N".
"$program" --help |
    sed -n 's/^ *\(-[A-Za-z], \)\{0,1\}\(--[a-z-]*\)\( [A-Z][A-Z]*\)\{0,1\} .*/\1\2\3/p' |
    sort > "$listed"
# The line after each .TP of the OPTIONS section, such as
# '.BR \-h ", " \-\-help' or '.BI \-\-scale " N"', the same way.
sed -n '/^\.SH OPTIONS/,/^\.SH /{/^\.TP/{n;p;}}' "$page" |
    sed -e 's/^\.[BIR]* //' -e 's/\\-/-/g' -e 's/"//g' -e 's/  */ /g' -e 's/ ,/,/g' -e 's/ $//' |
    sort > "$documented"
[ -s "$listed" ] || { echo "$program --help lists no options" >&2; exit 1; }
missing=$(comm -23 "$listed" "$documented")
extra=$(comm -13 "$listed" "$documented")
[ -z "$missing" ] || echo "not in the man page:" $missing >&2
[ -z "$extra" ] || echo "in the man page but not in the program:" $extra >&2
[ -z "$missing$extra" ]
