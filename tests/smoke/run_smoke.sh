#!/usr/bin/env bash
# Real-display checks on a private Xvfb server, driven by xdotool and read
# back from screenshots.
#   run_smoke.sh smoke APP CLOSER SCALE   the smoke program draws, takes a click, draws again, closes
#   run_smoke.sh program TARVOLIN CLOSER  the program opens its window and ends when it is closed
#   run_smoke.sh nodisplay TARVOLIN       without a display (none set, a dead server, a bad name, a
#                                         driver that shows nothing) it says so in one line, status 1
# CLOSER is smoke_close, which asks a window to close as a window manager
# would. Every wait is bounded; Xvfb and the program are stopped on any exit.
set -u
mode=${1:?mode}
app=${2:?program}
closer=${3:-}
scale=${4:-1}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-smoke

[ -x "$app" ] || fail "$app is not a program"
[ "$mode" = nodisplay ] || [ -x "$closer" ] || fail "$closer is not a program"

if [ "$mode" = nodisplay ]; then
    # A display number with no server: no socket and no lock file.
    dead=209
    while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done
    # Each case: the environment, then what the line must name.
    cases=(
        "-u DISPLAY -u WAYLAND_DISPLAY|neither DISPLAY nor WAYLAND_DISPLAY"
        "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:$dead|X display ':$dead'"
        "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=bogus|X display 'bogus'"
        "-u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR=$work|Wayland display 'wayland-9'"
        "-u WAYLAND_DISPLAY DISPLAY=:$dead SDL_VIDEODRIVER=offscreen|SDL_VIDEODRIVER=offscreen"
    )
    for c in "${cases[@]}"; do
        # shellcheck disable=SC2086 # the environment is split on purpose
        timeout 10 env ${c%%|*} "$app" >"$work/out" 2>"$work/err" </dev/null
        status=$?
        [ "$status" -ne 124 ] || fail "${c%%|*}: still running after 10 s"
        [ "$status" -eq 1 ] || fail "${c%%|*}: exit status $status, not 1"
        [ ! -s "$work/out" ] || fail "${c%%|*}: wrote to standard output"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "${c%%|*}: not exactly one line on standard error"
        grep -q '^tarvolin: no display: ' "$work/err" || fail "${c%%|*}: the line does not say there is no display"
        grep -qF "${c#*|}" "$work/err" || fail "${c%%|*}: the line does not name ${c#*|}"
        echo "ok: ${c%%|*}: $(cat "$work/err")"
    done
    exit 0
fi

smoke_require_tools
smoke_start_xvfb

TARVOLIN_SCALE=$scale "$app" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!

close_program() # WINDOW: asks it to close; the program must end with status 0
{
    "$closer" "$1" || fail "could not send the close request"
    reap_app 5 "did not end within 5 s of the close request"
    [ "$app_status" -eq 0 ] || fail "exit status $app_status after the close request"
}

if [ "$mode" = program ]; then
    find_window wid Tarvolin
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" -gt 0 ] && [ "$HEIGHT" -gt 0 ] || fail "window of size ${WIDTH}x$HEIGHT"
    close_program "$wid"
    echo "ok: window Tarvolin ${WIDTH}x$HEIGHT, closed"
    exit 0
fi

[ "$mode" = smoke ] || fail "unknown mode $mode"
find_window wid "Tarvolin Smoke"
wait_until 5 grep -q '^painted' "$work/out" || fail "never painted"
grep -qx "scale $scale" "$work/out" || fail "not at scale $scale"
window_origin "$wid"

expect_pixels "before the click" \
    70 50 0000FF 20 20 0000FF 119 79 0000FF 19 20 FFFFFF 120 50 FFFFFF \
    20 100 000000 199 100 000000 200 100 FFFFFF 100 101 FFFFFF

xdotool mousemove --window "$wid" $((70 * scale + scale / 2)) $((50 * scale + scale / 2)) click 1
wait_until 5 grep -q '^clicked' "$work/out" || fail "the click did not arrive"
grep -qx 'clicked 70 50' "$work/out" || fail "the click arrived at the wrong place: $(grep '^clicked' "$work/out")"

expect_pixels "after the click" 70 50 FF0000 20 20 FF0000 19 20 FFFFFF 199 100 000000

# An owned pop-up opens on a right click and closes on a click in it. Asking
# for the activation of a window (without a window manager xdotool refuses
# it) and pointing at one that is gone must leave the program unharmed.
xdotool mousemove --window "$wid" $((150 * scale)) $((150 * scale)) click 3
wait_until 5 grep -qx 'popup 1' "$work/out" || fail "the right click opened no pop-up"
find_window pid_popup "Smoke Popup"
xdotool windowactivate "$pid_popup" >/dev/null 2>&1
xdotool mousemove --window "$pid_popup" $((20 * scale)) $((20 * scale)) click 1
wait_until 5 grep -qx 'popup closed 1' "$work/out" || fail "the click in the pop-up did not close it"
xdotool windowactivate "$pid_popup" >/dev/null 2>&1
xdotool windowactivate "$wid" >/dev/null 2>&1
expect_pixels "after the pop-up" 70 50 FF0000 160 90 FFFFFF

close_program "$wid"
! grep -q 'X Error' "$work/err" || fail "X errors on standard error"
echo "ok: scale $scale, drawn, clicked at 70 50, drawn again, pop-up opened and closed, closed"
