#!/usr/bin/env bash
# The real program on Wayland: weston with its X11 back end inside a private
# Xvfb server (a headless weston has no seat, which SDL needs), the program
# with WAYLAND_DISPLAY set and DISPLAY unset. weston takes its input from its
# own X window, so xdotool drives weston's pointer and keyboard by moving,
# clicking and typing into that window on the X server; screenshots of the X
# root show what weston composed. A Wayland window is no X window, so the
# program's window is found by its pixels: the box of its light grey.
#   app_wayland_smoke.sh TARVOLIN [SHOTS_DIR]
# With the pointer left on weston's panel, away from where any window opens,
# the main window is drawn 1 s after the start (its grey, not black); a left
# drag of A.TXT from C: onto D: brings up "Confirm Operation", drawn within
# 1 s without the pointer moving; Return copies the file.
# Every wait is bounded; weston, Xvfb and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")
shots=${2:-}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
fail_files="err weston.log xvfb.log"
smoke_init tarvolin-wayland-smoke

[ -x "$app" ] || fail "$app is not a program"
smoke_require_tools
command -v weston >/dev/null || fail "weston is missing: install the packages of scripts/packages.txt (make deps)"

weston_pid=
stop_weston() { [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null; weston_pid=; }
trap 'stop_weston; smoke_cleanup' EXIT

mkdir -p "$work/config/tarvolin" "$work/c" "$work/d" "$work/run"
chmod 700 "$work/run"
printf 'copied on Wayland\n' >"$work/c/A.TXT"
printf '[drives]\nC = %s\nD = %s\n' "$work/c" "$work/d" >"$work/config/tarvolin/drives.ini"
write_settings 'C:\*.*' 'D:\*.*'

smoke_start_xvfb
# weston's output is its X window at the screen's origin; its panel is the
# top 32 rows.
outW=1100 outH=760 panelH=32
export XDG_RUNTIME_DIR=$work/run
weston --backend=x11-backend.so --socket=wayland-smoke --width=$outW --height=$outH --idle-time=0 \
    --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!

shot() # NAME: the whole screen, kept in SHOTS_DIR when given
{
    screenshot "$work/$1.png" || return 1
    [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"
}
# The desktop is up once the shell has drawn its background.
desktop_drawn() { shot desktop && [ "$(pixel_at "$work/desktop.png" $((outW / 2)) $((outH / 2)))" != "#000000" ]; }
wait_until 15 test -S "$XDG_RUNTIME_DIR/wayland-smoke" || fail "weston did not start"
wait_until 15 desktop_drawn || fail "weston drew no desktop"

# weston moves its pointer by the differences of the X pointer's moves in its
# window, from where the X pointer last entered it: leaving the window and
# entering it again puts weston's pointer where the X pointer is. It then
# rests on the panel, over no window of the program.
xdotool mousemove $((outW + 50)) $((outH + 20))
sleep 0.2
xdotool mousemove 300 10
sleep 0.3

(cd "$work" && exec env -u DISPLAY WAYLAND_DISPLAY=wayland-smoke SDL_VIDEODRIVER=wayland "$app") \
    >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!

# grey_box SHOT: "W H X Y", the box of the light grey pixels below the panel.
grey_box()
{
    convert "$work/$1.png" -crop "${outW}x$((outH - panelH))+0+$panelH" +repage \
        -fill black +opaque '#C0C0C0' -fill white -opaque '#C0C0C0' -trim -format '%w %h %[fx:page.x] %[fx:page.y]' info: 2>/dev/null
}
# ticks SHOT: the green pixels of OK buttons' ticks in weston's output.
ticks()
{
    convert "$work/$1.png" -crop "${outW}x$outH+0+0" +repage -fill black +opaque '#008000' \
        -fill white -opaque '#008000' -format '%[fx:int(mean*w*h+0.5)]' info:
}

sleep 1
app_ended && fail "the program ended at its start"
shot start
box=$(grey_box start)
read -r winW winH originX originY <<<"$box"
originY=$((originY + panelH))
[ "${winW:-0}" -ge 500 ] && [ "${winH:-0}" -ge 300 ] \
    || fail "the main window was not drawn 1 s after the start (light grey box: '$box')"
window_shown Tarvolin && fail "the program opened an X window, not a Wayland one"
# A.TXT is the upper pane's first cell; its icon is white at (75, 85).
pixel_is 75 85 FFFFFF || fail "A.TXT is not drawn in the upper pane: $last"
before=$(ticks start)

# The drag: press on A.TXT, move in steps into the lower pane, release; the
# pointer then stays where it was released.
dropY=$((winH * 3 / 4))
xdotool mousemove $((originX + 75)) $((originY + 85)) mousedown 1
for y in 95 120 160 200 $((dropY - 20)) "$dropY"; do
    xdotool mousemove $((originX + 80)) $((originY + y))
    sleep 0.05
done
xdotool mouseup 1

box_drawn() { shot confirm && [ "$(ticks confirm)" -gt $((before + 10)) ]; }
wait_until 1 box_drawn || fail "Confirm Operation was not drawn within 1 s of the drop"
[ -e "$work/d/A.TXT" ] && fail "A.TXT was copied before the confirmation"
xdotool key Return
box_gone() { shot answered && [ "$(ticks answered)" -le "$before" ]; }
wait_until 5 box_gone || fail "Confirm Operation did not close on Return"
wait_until 5 test -s "$work/d/A.TXT" || fail "A.TXT was not copied to D:"
cmp -s "$work/c/A.TXT" "$work/d/A.TXT" || fail "the copy differs from its source"
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: on weston the main window was drawn at once, and a left drag copied A.TXT after Confirm Operation was drawn"
