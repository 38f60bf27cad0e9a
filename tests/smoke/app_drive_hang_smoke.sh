#!/usr/bin/env bash
# A drive that stops answering never freezes the window:
#   app_drive_hang_smoke.sh TARVOLIN
# The real program runs under strace, which holds every statfs call for
# DELAY seconds as a hung network share would. The window loses the focus
# (the drive watch asks both panes' drives for their free space), and then
# File's menu, opened at once, must show within a second. File > Exit then
# ends the program at once, the queries still stuck in the kernel.
set -u
app=${1:?program}
delay=${DELAY:-6}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-drivehang
smoke_require_tools
command -v strace >/dev/null || fail "strace is missing: install the packages of scripts/packages.txt (make deps)"
command -v xlogo >/dev/null || fail "xlogo is missing: install the packages of scripts/packages.txt (make deps)"
[ -x "$app" ] || fail "$app is not a program"

mkdir -p "$work/config/tarvolin" "$work/c"
echo hello >"$work/c/README.TXT"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

smoke_start_xvfb

# LeakSanitizer stops the threads through ptrace at exit, which it cannot
# do under strace; the leak checks run in the other tests.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
strace -f -qq -o /dev/null -e trace=statfs -e inject=statfs:delay_enter=$((delay * 1000000)) \
    "$app" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!
find_window wid Tarvolin
prog_pid=$(pgrep -P "$app_pid" | head -n 1)
[ -n "$prog_pid" ] || fail "no program under strace"
eval "$(xdotool getwindowgeometry --shell "$wid")"
winX=$X winY=$Y

# Another window takes the focus: the drive watch starts.
xlogo -geometry 100x100+1100+600 >/dev/null 2>&1 &
logo_pid=$!
on_fail() { kill "$logo_pid" 2>/dev/null; }
find_window logo xlogo
xdotool windowfocus --sync "$logo" 2>/dev/null || fail "xlogo did not take the focus"
sleep 0.7

# The part of the window where File's menu opens, as a crop of a screenshot.
area() # SHOT
{
    convert "$work/$1.png" -crop "70x60+$((winX + 25))+$((winY + 25))" +repage "$work/$1-area.png"
}
screenshot "$work/before.png" || fail "no screenshot"
area before
menu_shown()
{
    screenshot "$work/menu.png" && area menu || return 1
    local differ
    differ=$(compare -metric AE "$work/before-area.png" "$work/menu-area.png" null: 2>&1)
    [ "${differ%% *}" -gt 200 ] 2>/dev/null
}
xdotool mousemove --window "$wid" 22 8 click 1
wait_until 1 menu_shown || fail "File's menu did not open within a second while statfs hangs ${delay} s"

# File > Exit: the program ends without waiting for its stuck queries.
xdotool mousemove --window "$wid" 40 98 click 1
program_ended() # the program itself (strace's child) is gone or a zombie
{
    local st
    st=$(ps -o stat= -p "$prog_pid" 2>/dev/null) || return 0
    [[ $st == Z* ]]
}
wait_until 2 program_ended || fail "File > Exit did not end the program within 2 s while statfs hangs"
# strace itself stays until the delay it holds has run out.
reap_app $((delay + 5)) "strace did not end"
[ "$app_status" -eq 0 ] || fail "exit status $app_status after File > Exit"
kill "$logo_pid" 2>/dev/null
echo "ok: the menu opened and the program ended while statfs hung ${delay} s"
