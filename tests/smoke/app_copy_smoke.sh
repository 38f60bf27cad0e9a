#!/usr/bin/env bash
# The copy by drag and drop in the real program on a private Xvfb server:
# the upper pane shows C: with A.TXT, the lower pane the empty D:. A left
# drag of A.TXT onto the lower pane brings up "Confirm Operation"; Enter
# (its default OK) copies the file, which then shows in the lower pane.
#   app_copy_smoke.sh TARVOLIN [SHOTS_DIR]
# Every wait is bounded; Xvfb and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")
shots=${2:-}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
fail_files="err xvfb.log"
smoke_init tarvolin-copy-smoke

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools

mkdir -p "$work/config/tarvolin" "$work/c" "$work/d"
printf 'copied by a drag\n' >"$work/c/A.TXT"
printf '[drives]\nC = %s\nD = %s\n' "$work/c" "$work/d" >"$work/config/tarvolin/drives.ini"
# The settings: both confirmations on, sorted by name, C: above and D: below.
write_settings 'C:\*.*' 'D:\*.*'
[ "$(stat -c %s "$work/config/tarvolin/tarvolin.ini")" -eq 606 ] || fail "the settings file is not 606 bytes"

smoke_start_xvfb

start_app
winH=$HEIGHT

shot() # NAME: the whole screen, kept in SHOTS_DIR when given
{
    screenshot "$work/$1.png" || return 1
    [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"
}
# lower_changes: pixels of the lower half of the window that differ from
# the screenshot "before".
lower_changes()
{
    shot after || return 1
    local crop="$((WIDTH - 60))x$((winH / 2 - 60))+$((originX + 30))+$((originY + winH / 2 + 40))"
    convert "$work/before.png" -crop "$crop" +repage "$work/before-lower.png" || return 1
    convert "$work/after.png" -crop "$crop" +repage "$work/after-lower.png" || return 1
    compare -metric AE "$work/before-lower.png" "$work/after-lower.png" null: 2>&1 | cut -d' ' -f1
}

# A.TXT is the upper pane's first cell; its icon is white at (75, 85).
expect_pixels "A.TXT in the upper pane" 75 85 FFFFFF
sleep 0.3
shot before

# The drag: press on A.TXT, move in steps into the lower pane, release.
dropY=$((winH * 3 / 4))
xdotool mousemove --window "$wid" 75 85 mousedown 1
for y in 95 120 160 200 $((dropY - 20)) "$dropY"; do
    xdotool mousemove --window "$wid" 80 "$y"
    sleep 0.05
done
xdotool mouseup 1

find_window confirm "Confirm Operation"
sleep 0.4
shot confirm
# The OK button's green tick is on the dialog.
eval "$(xdotool getwindowgeometry --shell "$confirm")"
ticks=$(convert "$work/confirm.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -depth 8 txt:- | tail -n +2 \
    | grep -ci '#008000')
[ "$ticks" -gt 0 ] || fail "no OK button on Confirm Operation"
[ -e "$work/d/A.TXT" ] && fail "A.TXT was copied before the confirmation"
xdotool key Return
wait_until 5 window_gone "Confirm Operation" || fail "Confirm Operation did not close on Enter"

wait_until 5 test -s "$work/d/A.TXT" || fail "A.TXT was not copied to D:"
cmp -s "$work/c/A.TXT" "$work/d/A.TXT" || fail "the copy differs from its source"
cmp -s <(printf 'copied by a drag\n') "$work/c/A.TXT" || fail "the source changed"
# The lower pane was read again: its first cell shows the copy.
lower_shows() { [ "$(lower_changes)" -gt 100 ]; }
wait_until 5 lower_shows || fail "the lower pane does not show the copy ($(lower_changes) pixels changed)"
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: a left drag from the upper pane to the lower copied A.TXT after Confirm Operation"
