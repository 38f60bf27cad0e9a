#!/usr/bin/env bash
# The real program when its display goes away:
#   app_display_lost_smoke.sh TARVOLIN [ROUNDS]
# 1. Xvfb is stopped under the running program, which must end by itself,
#    with status 1 and one line saying why, rather than spin or hang.
# 2. SIGTERM alone ends it with status 0. Then the end of a desktop
#    session, ROUNDS (20) times: SIGTERM and the end of Xvfb come
#    together, in either order or a few ms apart, now and then with a
#    dialog open.
#    Each time the program is gone within 2 s, with status 0 and nothing
#    said (the quit won), or status 1 and the one line (the display went).
# 3. A server that stops answering (SIGSTOP) while the program ends on
#    SIGTERM: it is gone within 2 s, with status 1 and one line; a second
#    SIGTERM meanwhile ends it at once.
set -u
app=${1:?program}
rounds=${2:-20}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-lostsmoke
smoke_require_tools
[ -x "$app" ] || fail "$app is not a program"

mkdir -p "$work/config/tarvolin" "$work/c"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

start_program()
{
    rm -f "$work/display" # the last server's number
    smoke_start_xvfb
    "$app" >"$work/out" 2>"$work/err" </dev/null &
    app_pid=$!
    find_window wid Tarvolin
}

stop_xvfb() # the server is gone, and its pid forgotten
{
    kill -CONT "$xvfb_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}

# expect_end WHAT LINE: gone within 2 s, status 1 and exactly LINE, or
# (with LINE "or-quit") also status 0 and nothing on standard error.
expect_end()
{
    reap_app 2 "$1: the program still runs 2 s later"
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$2" = or-quit ] && [ "$app_status" -eq 0 ]; then
        [ "$lines" -eq 0 ] || fail "$1: status 0 but standard error has $lines lines"
        return
    fi
    [ "$app_status" -eq 1 ] || fail "$1: status $app_status, not 1"
    [ "$lines" -eq 1 ] || fail "$1: $lines lines on standard error, not one"
    local want=${2/or-quit/the connection to the display was lost}
    grep -qx "tarvolin: $want" "$work/err" || fail "$1: the line is not 'tarvolin: $want'"
}

start_program
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
expect_end "display stopped" "the connection to the display was lost"
echo "ok: the program ends when its display goes away"

# SIGTERM alone, the server answering: a clean end, status 0, nothing said.
start_program
kill -TERM "$app_pid"
reap_app 2 "SIGTERM: the program still runs 2 s later"
[ "$app_status" -eq 0 ] || fail "SIGTERM: status $app_status, not 0"
[ ! -s "$work/err" ] || fail "SIGTERM: standard error is not empty"
stop_xvfb
echo "ok: SIGTERM ends the program cleanly"

quit=0 lost=0
for ((round = 1; round <= rounds; round++)); do
    start_program
    if ((round % 5 == 0)); then
        # Help > About: the last title of the menu bar, then its third line.
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        xdotool mousemove --window "$wid" $((WIDTH - 25)) 8 click 1
        sleep 0.2
        xdotool mousemove --window "$wid" $((WIDTH - 71)) 58 click 1
        wait_until 5 window_shown "About Tarvolin" || fail "round $round: no About Tarvolin box"
    fi
    if ((round % 4 == 3)); then
        # The server goes while the program is quitting.
        kill -TERM "$app_pid" 2>/dev/null
        sleep 0.0$((round % 10))
        kill "$xvfb_pid" 2>/dev/null
    elif ((round % 2)); then
        kill -TERM "$app_pid" 2>/dev/null
        kill "$xvfb_pid" 2>/dev/null
    else
        kill "$xvfb_pid" 2>/dev/null
        kill -TERM "$app_pid" 2>/dev/null
    fi
    expect_end "round $round" or-quit
    [ "$app_status" -eq 0 ] && quit=$((quit + 1)) || lost=$((lost + 1))
    stop_xvfb
done
echo "ok: $rounds session ends: $quit quit first, $lost lost the display first, each gone within 2 s"

start_program
kill -STOP "$xvfb_pid"
kill -TERM "$app_pid"
expect_end "server stopped answering" "the display stopped answering"
stop_xvfb
echo "ok: a server that stops answering does not hold the program's end"

# The same, with the session insisting: a second SIGTERM ends it at once.
start_program
kill -STOP "$xvfb_pid"
kill -TERM "$app_pid"
sleep 0.3
kill -TERM "$app_pid" 2>/dev/null
reap_app 1 "a second SIGTERM did not end the program"
[ "$app_status" -eq 143 ] || fail "status $app_status after a second SIGTERM, not 143"
stop_xvfb
echo "ok: a second SIGTERM ends the program at once"
