#!/usr/bin/env bash
# A long copy in the real program on a private Xvfb server: a 1 GiB file is
# dragged from C: (upper pane) to D: (lower pane), no confirmation. While it
# copies, the host title shows its progress, and the part of the window
# that another window (xlogo) covered is drawn again as it was.
#   app_long_copy_smoke.sh TARVOLIN [SHOTS_DIR]
# Every wait is bounded; Xvfb, xlogo and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")
shots=${2:-}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
fail_files="err xvfb.log"
smoke_init tarvolin-long-copy-smoke
cover_pid=
on_exit()
{
    [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null
    smoke_cleanup
}
trap on_exit EXIT

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools
command -v xlogo >/dev/null || fail "xlogo is missing: install the packages of scripts/packages.txt (make deps)"

mkdir -p "$work/config/tarvolin" "$work/c" "$work/d"
# Data, not holes, and not in the page cache: the copy reads the disk.
dd if=/dev/zero of="$work/c/BIG.BIN" bs=1M count=1024 status=none || fail "cannot make the 1 GiB file"
dd if="$work/c/BIG.BIN" iflag=nocache count=0 status=none 2>/dev/null
printf '[drives]\nC = %s\nD = %s\n' "$work/c" "$work/d" >"$work/config/tarvolin/drives.ini"
# The settings: no confirmation of the copy, C: above and D: below.
write_settings 'C:\*.*' 'D:\*.*' 0

smoke_start_xvfb

start_app
winW=$WIDTH
winH=$HEIGHT

shot() # NAME: the whole screen, kept in SHOTS_DIR when given
{
    screenshot "$work/$1.png" || return 1
    [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"
}
# The right half of the window, away from where the drag goes.
crop="$((winW / 2 - 20))x$((winH - 40))+$((originX + winW / 2))+$((originY + 20))"
right_changes() # SHOT: pixels of the right half that differ from "before"
{
    convert "$work/before.png" -crop "$crop" +repage "$work/before-right.png" || return 1
    convert "$work/$1.png" -crop "$crop" +repage "$work/$1-right.png" || return 1
    compare -metric AE "$work/before-right.png" "$work/$1-right.png" null: 2>&1 | cut -d' ' -f1
}

# BIG.BIN is the upper pane's first cell; its icon is white at (75, 85).
expect_pixels "BIG.BIN in the upper pane" 75 85 FFFFFF
sleep 0.3
shot before

# Another window over the right half of ours.
xlogo -geometry "$((winW / 2))x$((winH - 20))+$((originX + winW / 2 - 10))+$((originY + 10))" 2>/dev/null &
cover_pid=$!
find_window logo xlogo
sleep 0.3
shot covered
[ "$(right_changes covered)" -gt 1000 ] || fail "xlogo does not cover the window"

# The drag: press on BIG.BIN, move in steps into the lower pane, release.
dropY=$((winH * 3 / 4))
xdotool mousemove --window "$wid" 75 85 mousedown 1
for y in 95 120 160 200 $((dropY - 20)) "$dropY"; do
    xdotool mousemove --window "$wid" 80 "$y"
    sleep 0.05
done
xdotool mouseup 1

copying() { [ -e "$work/d/BIG.BIN" ] && [ "$(stat -c %s "$work/d/BIG.BIN")" -lt $((1 << 30)) ]; }
wait_until 10 copying || fail "the copy did not start"
kill "$cover_pid"
cover_pid=
wait_until 5 window_gone xlogo || fail "xlogo did not go"

# During the copy: the title shows it, and the uncovered half is as before.
title_shows() { xdotool getwindowname "$wid" | grep -Eq '^Tarvolin - Copy [0-9]+% \([0-9.]+ of 1\.0 GB, 0 of 1 file\)$'; }
wait_until 10 title_shows || fail "the title shows no progress: '$(xdotool getwindowname "$wid")'"
title=$(xdotool getwindowname "$wid")
# The exposure is answered at the next read of the host, within 50 ms.
drawn_again() { shot uncovered && [ "$(right_changes uncovered)" -lt 50 ]; }
wait_until 5 drawn_again || fail "the uncovered part was not drawn again ($(right_changes uncovered) pixels differ)"
copying || fail "the uncovered part was drawn again only after the copy"

copied() { [ "$(stat -c %s "$work/d/BIG.BIN")" -eq $((1 << 30)) ] && restored; }
restored() { [ "$(xdotool getwindowname "$wid")" = Tarvolin ]; }
wait_until 60 copied || fail "the copy did not end"
wait_until 10 restored || fail "the title stays '$(xdotool getwindowname "$wid")'"
cmp -s "$work/c/BIG.BIN" "$work/d/BIG.BIN" || fail "the copy differs from its source"
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: during a 1 GiB copy the title read '$title' and the uncovered window was drawn again"
