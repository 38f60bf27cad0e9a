#!/usr/bin/env bash
# Move and delete in the real program on a private Xvfb server: a right
# drag of A.TXT from the upper pane (C:\) into the lower pane (C:\DST)
# moves the file after the confirmation; Del on the folder OLD with the
# confirmation deletes it with its content. The host files are checked
# after each, and the upper pane by screenshot.
#   app_move_delete_smoke.sh TARVOLIN
# Every wait is bounded; Xvfb and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
fail_files="err xvfb.log"
smoke_init tarvolin-move-delete-smoke

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools

# The upper pane shows DST, OLD and A.TXT; the lower pane shows C:\DST.
mkdir -p "$work/config/tarvolin" "$work/c/DST" "$work/c/OLD/SUB"
echo moved >"$work/c/A.TXT"
echo inner >"$work/c/OLD/SUB/IN.TXT"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"
# The settings: both confirmations on, sort by name, the two pane paths.
{
    printf '\001\000\001\000\000\000'
    printf 'C:\\*.*'
    head -c 294 /dev/zero
    printf 'C:\\DST\\*.*'
    head -c 290 /dev/zero
} >"$work/config/tarvolin/tarvolin.ini"
[ "$(stat -c %s "$work/config/tarvolin/tarvolin.ini")" -eq 606 ] || fail "the settings file is not 606 bytes"

smoke_start_xvfb

start_app

# The upper pane's cells: DST at (59, 68), OLD at (169, 68), A.TXT at (279, 68).
expect_pixels "the upper pane's icons" 75 85 FFFF00 185 85 FFFF00 295 85 FFFFFF

# A right drag from A.TXT into the lower half of the window.
drop_y=$((HEIGHT * 3 / 4))
xdotool mousemove --window "$wid" 295 85 mousedown 3
for y in 95 120 160 200 240 "$drop_y"; do
    sleep 0.05
    xdotool mousemove --window "$wid" 300 "$y"
done
sleep 0.1
xdotool mouseup 3
find_window confirm "Confirm Operation"
sleep 0.3
xdotool key Return
wait_until 5 test -f "$work/c/DST/A.TXT" || fail "the right drag moved no A.TXT into DST"
wait_until 5 test ! -e "$work/c/A.TXT" || fail "A.TXT is still in C:\\ after the move"
[ "$(cat "$work/c/DST/A.TXT")" = moved ] || fail "the moved A.TXT lost its content"
expect_pixels "the upper pane without A.TXT" 75 85 FFFF00 185 85 FFFF00 295 85 C0C0C0

# A click selects OLD; Del asks and deletes it with its content.
sleep 0.6
xdotool mousemove --window "$wid" 185 85 click 1
expect_pixels "OLD selected" 164 80 000000
xdotool key Delete
find_window confirm "Confirm Operation"
sleep 0.3
xdotool key Return
wait_until 5 test ! -e "$work/c/OLD" || fail "Del with the confirmation left OLD"
[ -d "$work/c/DST" ] && [ -f "$work/c/DST/A.TXT" ] || fail "Del took more than OLD"
expect_pixels "the upper pane without OLD" 75 85 FFFF00 185 85 C0C0C0
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: a right drag moved A.TXT into DST; Del with the confirmation deleted OLD"
