#!/usr/bin/env bash
# Real-display checks on a private Xvfb server, driven by xdotool and read
# back from screenshots.
#   run_smoke.sh smoke APP CLOSER SCALE   the smoke program draws, takes a click, draws again, closes
#   run_smoke.sh program TARVOLIN CLOSER  the program opens its window and ends when it is closed
#   run_smoke.sh nodisplay TARVOLIN       without a display it says so in one line and fails
# CLOSER is smoke_close, which asks a window to close as a window manager
# would. Every wait is bounded; Xvfb and the program are stopped on any exit.
set -u
mode=${1:?mode}
app=${2:?program}
closer=${3:-}
scale=${4:-1}

fail()
{
    echo "FAIL: $*" >&2
    for f in out err xvfb.log; do
        [ -s "$work/$f" ] && { echo "--- $f" >&2; head -n 40 "$work/$f" >&2; }
    done
    exit 1
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, polled every 0.1 s.
wait_until()
{
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvolin-smoke.XXXXXX")
xvfb_pid=
app_pid=
cleanup()
{
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
export HOME=$work XDG_CONFIG_HOME=$work/config
unset WAYLAND_DISPLAY
# Sanitizer builds: what system libraries keep until exit is not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

[ -x "$app" ] || fail "$app is not a program"
[ "$mode" = nodisplay ] || [ -x "$closer" ] || fail "$closer is not a program"

if [ "$mode" = nodisplay ]; then
    env -u DISPLAY "$app" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    [ "$status" -ne 0 ] || fail "exit status 0 without a display"
    [ ! -s "$work/out" ] || fail "wrote to standard output"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not exactly one line on standard error"
    grep -q '^tarvolin: no display' "$work/err" || fail "the line does not say there is no display"
    echo "ok: status $status: $(cat "$work/err")"
    exit 0
fi

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing: install the packages of scripts/packages.txt (make deps)"
done

# A display number of Xvfb's own choosing, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_VIDEODRIVER=x11

TARVOLIN_SCALE=$scale "$app" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!

find_window() # NAME: the id of the visible window of that exact name
{
    local id
    id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] || fail "no window named '$1' appeared"
    echo "$id"
}

close_program() # WINDOW: asks it to close; the program must end with status 0
{
    "$closer" "$1" || fail "could not send the close request"
    wait_until 5 eval '! kill -0 "$app_pid" 2>/dev/null' || fail "did not end within 5 s of the close request"
    wait "$app_pid"
    local status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "exit status $status after the close request"
}

if [ "$mode" = program ]; then
    wid=$(find_window Tarvolin)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" -gt 0 ] && [ "$HEIGHT" -gt 0 ] || fail "window of size ${WIDTH}x$HEIGHT"
    close_program "$wid"
    echo "ok: window Tarvolin ${WIDTH}x$HEIGHT, closed"
    exit 0
fi

[ "$mode" = smoke ] || fail "unknown mode $mode"
wid=$(find_window "Tarvolin Smoke")
wait_until 5 grep -q '^painted' "$work/out" || fail "never painted"
grep -qx "scale $scale" "$work/out" || fail "not at scale $scale"
eval "$(xdotool getwindowgeometry --shell "$wid")"
originX=$X
originY=$Y

# pixel_is X Y RRGGBB: the screen shows that colour at the client point (X, Y).
pixel_is()
{
    import -display "$DISPLAY" -window root "$work/shot.png" 2>/dev/null || return 1
    local got
    got=$(convert "$work/shot.png" -crop "1x1+$((originX + $1 * scale))+$((originY + $2 * scale))" +repage -depth 8 txt:- \
        | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr a-f A-F)
    [ "$got" = "#$3" ] && return 0
    last="($1, $2) is $got, not #$3"
    return 1
}

expect_pixels() # WHAT X Y RRGGBB ...: all at once within 5 s
{
    local what=$1
    shift
    local args=("$@")
    all()
    {
        local i
        for ((i = 0; i < ${#args[@]}; i += 3)); do
            pixel_is "${args[i]}" "${args[i + 1]}" "${args[i + 2]}" || return 1
        done
    }
    wait_until 5 all || fail "$what: $last"
}

last=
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
pid_popup=$(find_window "Smoke Popup")
xdotool windowactivate "$pid_popup" >/dev/null 2>&1
xdotool mousemove --window "$pid_popup" $((20 * scale)) $((20 * scale)) click 1
wait_until 5 grep -qx 'popup closed 1' "$work/out" || fail "the click in the pop-up did not close it"
xdotool windowactivate "$pid_popup" >/dev/null 2>&1
xdotool windowactivate "$wid" >/dev/null 2>&1
expect_pixels "after the pop-up" 70 50 FF0000 160 90 FFFFFF

close_program "$wid"
! grep -q 'X Error' "$work/err" || fail "X errors on standard error"
echo "ok: scale $scale, drawn, clicked at 70 50, drawn again, pop-up opened and closed, closed"
