#!/usr/bin/env bash
# The Info command in the real program on a private Xvfb server: a folder
# and a file selected in the upper pane, Ctrl+I shows "Directory
# Informations" with the folder icon and then "File Information" with the
# file's icon on its light grey square, each closed by its OK button.
#   app_info_smoke.sh TARVOLIN [SHOTS_DIR]
# Every wait is bounded; Xvfb and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")
shots=${2:-}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
fail_files="err xvfb.log"
smoke_init tarvolin-info-smoke

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools

# The fixture: the folder DOCS (two files, one subfolder) first, then A.TXT.
mkdir -p "$work/config/tarvolin" "$work/c/DOCS/SUB"
echo inner >"$work/c/DOCS/INNER.TXT"
echo deeper >"$work/c/DOCS/SUB/DEEP.TXT"
echo a >"$work/c/A.TXT"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

smoke_start_xvfb

start_app

# The upper pane's cells: DOCS at (59, 68), A.TXT at (169, 68).
expect_pixels "the upper pane's icons" 75 85 FFFF00 185 85 FFFFFF
xdotool mousemove --window "$wid" 75 85 click 1
sleep 0.6
xdotool keydown shift mousemove --window "$wid" 185 85 click 1 keyup shift
expect_pixels "both entries selected" 54 80 000000 164 80 000000

shot() # NAME: the whole screen, kept in SHOTS_DIR when given
{
    screenshot "$work/$1.png" || return 1
    [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"
}

# count_colour SHOT WINDOW RRGGBB: the pixels of that colour inside the window.
count_colour()
{
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$2")"
    convert "$work/$1.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -depth 8 txt:- | tail -n +2 \
        | grep -ci "#$3"
}

# press_ok SHOT WINDOW: a click on the middle of the OK button's green tick.
press_ok()
{
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$2")"
    local at
    at=$(convert "$work/$1.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -depth 8 txt:- | tail -n +2 \
        | grep -i '#008000' | sed 's/:.*//' | awk -F, '{ x += $1; y += $2; n++ } END { if (n) printf "%d %d", x / n, y / n }')
    [ -n "$at" ] || fail "$1: no OK button's tick"
    xdotool mousemove --window "$2" $at click 1
}

xdotool key --window "$wid" ctrl+i
find_window folder "Directory Informations"
sleep 0.5
shot folder
[ "$(count_colour folder "$folder" FFFF00)" -gt 20 ] || fail "no folder icon in Directory Informations"
press_ok folder "$folder"

find_window file "File Information"
sleep 0.5
shot file
window_gone "Directory Informations" || fail "Directory Informations is still open"
[ "$(count_colour file "$file" FFFF00)" -eq 0 ] || fail "a folder icon in File Information"
press_ok file "$file"
wait_until 5 window_gone "File Information" || fail "File Information did not close on OK"
sleep 0.3
window_shown Tarvolin || fail "the main window is gone"
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: Ctrl+I showed Directory Informations and then File Information, each closed by OK"
