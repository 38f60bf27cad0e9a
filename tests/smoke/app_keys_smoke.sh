#!/usr/bin/env bash
# The keyboard alone in the real program on a private Xvfb server: the
# upper pane shows C: with A.TXT, B.TXT and C.TXT, the lower pane the empty
# D:. Home shows the focus frame on A.TXT, Shift+Right selects A.TXT and
# B.TXT, F5 brings up "Confirm Operation", and Enter copies both, and only
# them, into D:. The mouse is never used.
#   app_keys_smoke.sh TARVOLIN
# Every wait is bounded; Xvfb and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
fail_files="err xvfb.log"
smoke_init tarvolin-keys-smoke

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools

mkdir -p "$work/config/tarvolin" "$work/c" "$work/d"
for f in A B C; do
    printf 'file %s\n' "$f" >"$work/c/$f.TXT"
done
printf '[drives]\nC = %s\nD = %s\n' "$work/c" "$work/d" >"$work/config/tarvolin/drives.ini"
write_settings 'C:\*.*' 'D:\*.*'

smoke_start_xvfb

start_app
# A.TXT is the upper pane's first cell, its icon white at (75, 85); the
# pane's client area starts at (20, 58), below the 18-pixel menu bar.
expect_pixels "A.TXT in the upper pane" 75 85 FFFFFF
xdotool windowfocus --sync "$wid" 2>/dev/null || fail "the main window did not take the focus"
sleep 0.3

# No frame before a key; Home shows it around A.TXT: every second pixel
# from (53, 62) on the light grey turned dark.
expect_pixels "no focus frame yet" 53 62 C0C0C0
xdotool key Home
expect_pixels "the focus frame on A.TXT" 53 62 3F3F3F 54 62 C0C0C0 53 64 3F3F3F

# Shift+Right: A.TXT and B.TXT selected, their frames black at the top left.
xdotool key shift+Right
expect_pixels "A.TXT and B.TXT selected" 54 63 000000 164 63 000000 274 63 C0C0C0

xdotool key F5
find_window confirm "Confirm Operation"
sleep 0.3
[ -e "$work/d/A.TXT" ] && fail "A.TXT was copied before the confirmation"
xdotool key Return
wait_until 5 window_gone "Confirm Operation" || fail "Confirm Operation did not close on Enter"

wait_until 5 test -s "$work/d/B.TXT" || fail "B.TXT was not copied to D:"
for f in A B; do
    cmp -s "$work/c/$f.TXT" "$work/d/$f.TXT" || fail "the copy of $f.TXT differs from its source"
done
[ -e "$work/d/C.TXT" ] && fail "C.TXT, not selected, was copied"
[ "$(ls "$work/d" | wc -l)" -eq 2 ] || fail "D: holds more than the two copies: $(ls "$work/d")"
[ "$(cat "$work/c/A.TXT")" = "file A" ] || fail "the source A.TXT changed"
# The lower pane was read again: its first cell shows the copy of A.TXT,
# half the client area lower than the upper pane's.
expect_pixels "the copies in the lower pane" 75 $((85 + (HEIGHT - 18) / 2)) FFFFFF
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: Home, Shift+Right and F5 copied A.TXT and B.TXT into D: after Confirm Operation"
