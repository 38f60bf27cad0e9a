#!/usr/bin/env bash
# The hover tip in the real program on a private Xvfb server: C: holds
# "Quarterly Report 2024.txt", shown as QUARTE~1.TXT. The pointer moved
# onto it and left to rest brings up a tip with a black frame and a pale
# yellow ground just below the pointer, and nothing reads the folder again
# meanwhile (an inotify count of the opens in it stays where it was).
#   app_tip_smoke.sh TARVOLIN [SHOTS_DIR]
# Every wait is bounded; Xvfb, the program and the counter stop on any exit.
set -u
app=$(realpath "${1:?program}")
shots=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

. "$here/xvfb_lib.sh"
fail_files="err xvfb.log"
smoke_init tarvolin-tip-smoke

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools
command -v python3 >/dev/null || fail "python3 is missing: install the packages of scripts/packages.txt (make deps)"

mkdir -p "$work/config/tarvolin" "$work/c" "$work/d"
printf 'figures\n' >"$work/c/Quarterly Report 2024.txt"
printf '[drives]\nC = %s\nD = %s\n' "$work/c" "$work/d" >"$work/config/tarvolin/drives.ini"
write_settings 'C:\*.*' 'D:\*.*'

counter_pid=
stop_counter() { [ -n "$counter_pid" ] && kill "$counter_pid" 2>/dev/null && wait "$counter_pid" 2>/dev/null; counter_pid=; }
trap 'stop_counter; smoke_cleanup' EXIT

# The opens of C:'s folder, from before the program starts.
python3 "$here/open_counter.py" "$work/c" "$work/opens" 2>"$work/counter.err" &
counter_pid=$!
wait_until 5 test -s "$work/opens" || fail "the open counter did not start ($(cat "$work/counter.err"))"

smoke_start_xvfb

start_app

shot() # NAME: the whole screen, kept in SHOTS_DIR when given
{
    screenshot "$work/$1.png" || return 1
    [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"
}
opens() { cat "$work/opens"; }

# The entry is the upper pane's first cell; its icon is white at (75, 85).
expect_pixels "the entry in the upper pane" 75 85 FFFFFF
# The start-up reads were seen: the counter counts this program's reads.
[ "$(opens)" -gt 0 ] || fail "no open of C:'s folder seen at start-up"
# Quiet first: the window takes the pointer's focus and settles.
xdotool mousemove --window "$wid" 300 20
sleep 1.5
before=$(opens)
shot quiet

# Onto the entry in a few steps, then a rest.
px=75 py=80
for x in 200 120 90 "$px"; do
    xdotool mousemove --window "$wid" "$x" "$py"
    sleep 0.05
done
# The tip's top-left corner is 20 below the pointer: frame, then ground.
tip_shown()
{
    pixel_is "$px" $((py + 20)) 000000 && pixel_is $((px + 2)) $((py + 22)) FFFFE1 \
        && pixel_is $((px + 40)) $((py + 22)) FFFFE1
}
wait_until 5 tip_shown || { shot tip; fail "no tip below the pointer: $last"; }
shot tip
# Black text on the ground: the full name is wider than the 8.3 one.
eval "$(xdotool getwindowgeometry --shell "$wid")"
row=$(convert "$work/tip.png" -crop "300x14+$((originX + px + 1))+$((originY + py + 21))" +repage -depth 8 txt:- \
    | tail -n +2 | grep -ci '#000000')
[ "$row" -gt 60 ] || fail "the tip shows no text ($row black pixels)"

sleep 1
after=$(opens)
[ "$after" = "$before" ] || fail "C:'s folder was opened $((after - before)) times while the tip showed"

# A key ends it.
xdotool key shift
under=$(pixel_at "$work/quiet.png" $((originX + px + 2)) $((originY + py + 22)))
tip_gone() { pixel_is $((px + 2)) $((py + 22)) "${under#\#}"; }
wait_until 5 tip_gone || { shot gone; fail "the tip did not go on a key: $last"; }
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: a rest on QUARTE~1.TXT shows its host name in a tip, and nothing reads C: again"
