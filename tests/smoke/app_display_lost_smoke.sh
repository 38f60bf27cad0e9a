#!/usr/bin/env bash
# The real program when its display goes away:
#   app_display_lost_smoke.sh TARVOLIN
# Xvfb is stopped under the running program, which must end by itself
# within a few seconds, with status 1 and one line saying why, rather than
# spin or hang in its exit handlers.
set -u
app=${1:?program}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-lostsmoke
smoke_require_tools
[ -x "$app" ] || fail "$app is not a program"

mkdir -p "$work/config/tarvolin" "$work/c"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

smoke_start_xvfb

"$app" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!
find_window wid Tarvolin

kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null
xvfb_pid=

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_until 10 app_ended || fail "the program still runs 10 s after its display went away"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 1 ] || fail "status $status, not 1"
grep -q 'connection to the display was lost' "$work/err" || fail "no line about the lost display"
echo "ok: the program ends when its display goes away"
