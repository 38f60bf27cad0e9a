#!/usr/bin/env bash
# How the desktop knows the real program, under a private Xvfb server:
#   app_desktop_smoke.sh TARVOLIN DESKTOP_ENTRY SCALE
# The window "Tarvolin" carries the program's icon (_NET_WM_ICON: 32 x 32
# pixels at the scale, the frame black, the title bar navy, a folder
# yellow, the corner see-through), and its WM_CLASS is the desktop entry's
# StartupWMClass, so task bars put the window under the entry's launcher.
set -u
app=${1:?program}
entry=${2:?desktop entry}
scale=${3:-1}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-desktopsmoke
smoke_require_tools
command -v xprop >/dev/null || fail "xprop is missing: install the packages of scripts/packages.txt (make deps)"
[ -x "$app" ] || fail "$app is not a program"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "$entry has no StartupWMClass"

mkdir -p "$work/config/tarvolin" "$work/c"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"
smoke_start_xvfb
TARVOLIN_SCALE=$scale "$app" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!
find_window wid Tarvolin

# WM_CLASS(STRING) = "instance", "class": both are the entry's name.
got=$(xprop -id "$wid" WM_CLASS)
[ "$got" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] \
    || fail "the window's class is not the entry's StartupWMClass $wm_class: $got"

# _NET_WM_ICON as numbers: width, height, then one 0xAARRGGBB a pixel.
xprop -id "$wid" -notype -f _NET_WM_ICON 32x ' = $0+\n' _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | tr -d ' ' \
    | tr ',' '\n' >"$work/icon"
mapfile -t icon <"$work/icon"
# A scale at which the window does not fit the screen is lowered, with a line saying so.
lowered=$(sed -n 's/.*does not fit the screen; scale \([0-9]*\) is used.*/\1/p' "$work/err")
scale=${lowered:-$scale}
side=$((32 * scale))
[ "${#icon[@]}" -ge 2 ] || fail "the window has no _NET_WM_ICON"
[ "${icon[0]}" = "$(printf '0x%x' $side)" ] && [ "${icon[1]}" = "${icon[0]}" ] \
    || fail "the icon is ${icon[0]} x ${icon[1]}, not $side x $side"
[ "${#icon[@]}" -eq $((2 + side * side)) ] || fail "the icon has $((${#icon[@]} - 2)) pixels, not $((side * side))"
icon_pixel() # X Y ARGB: the icon's pixel at (X, Y) of the 32 x 32 picture
{
    local got=${icon[2 + ($2 * scale) * side + $1 * scale]}
    [ "$((got))" -eq "$(($3))" ] || fail "icon pixel ($1, $2) is $got, not $3"
}
icon_pixel 0 0 0x0
icon_pixel 1 1 0xff000000
icon_pixel 2 2 0xff000080
icon_pixel 8 12 0xffffff00
icon_pixel 31 31 0x0

echo "ok: class $wm_class, icon ${side}x$side at scale $scale"
