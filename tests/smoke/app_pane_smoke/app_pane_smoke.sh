#!/usr/bin/env bash
# The real program on a private Xvfb server with drive C: mapped to a small
# fixture folder: the upper pane shows the icons and names, a click selects
# an entry with its frame, a double-click on a folder opens it.
#   app_pane_smoke.sh TARVOLIN
# Points are in the window's content (the menu bar at the top, 18 pixels at
# scale 1). Every wait is bounded; Xvfb and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")

. "$(dirname "${BASH_SOURCE[0]}")/../xvfb_lib.sh"
fail_files="err xvfb.log"
on_fail() # the pane as it was, for a look at what went wrong
{
    [ -s "$work/shot.png" ] && convert "$work/shot.png" -crop "600x400+${originX:-0}+${originY:-0}" +repage "${TMPDIR:-/tmp}/tarvolin-pane-smoke-failed.png" 2>/dev/null
}
smoke_init tarvolin-pane-smoke

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools

# The fixture: a folder first, then two files.
mkdir -p "$work/config/tarvolin" "$work/c/DOCS"
echo inner >"$work/c/DOCS/INNER.TXT"
echo a >"$work/c/A.TXT"
echo b >"$work/c/B.TXT"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

smoke_start_xvfb

(cd "$work" && exec "$app") >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!

find_window wid Tarvolin
window_origin "$wid"

# The upper pane's client area starts at (20, 58); its cells at (59, 68),
# (169, 68), (279, 68); names on the grey-text colour under the icons.
expect_pixels "icons and names" \
    75 85 FFFF00 75 114 808080 185 85 FFFFFF 185 114 808080 295 85 FFFFFF 295 114 808080 400 85 C0C0C0

# A click on A.TXT: its black and white frame, its name on dark grey.
xdotool mousemove --window "$wid" 185 85 click 1
expect_pixels "the selection frame" 174 63 000000 164 80 000000 206 80 FFFFFF 205 105 FFFFFF 170 108 646464

# Far from the last click in time, a double-click on DOCS opens it: only
# INNER.TXT is left, in the first cell, and nothing is selected.
sleep 1
xdotool mousemove --window "$wid" 75 85 click --repeat 2 --delay 80 1
expect_pixels "the opened folder" 75 85 FFFFFF 75 114 808080 185 85 C0C0C0 174 63 C0C0C0

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: icons and names shown, a click framed A.TXT, a double-click opened DOCS"
