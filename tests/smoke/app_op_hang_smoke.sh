#!/usr/bin/env bash
# A file operation whose host call does not return never freezes the window:
#   app_op_hang_smoke.sh TARVOLIN
# For each case the real program runs, strace is attached to it and holds
# one kind of call on the source or the destination for DELAY seconds (as
# a hung share would), and BIG.BIN is dragged from C: (upper pane) to D:
# (lower pane), without confirmation. Within 2 s the title names the drive
# the call waits on; a part of the window that another window covered is
# drawn again; Escape brings the stop question within a second (the space
# check, before anything changed, ends at once); after Yes File's menu
# opens within a second, the call still held. Once the call has returned,
# the files are what a stop there leaves: the source whole, and no
# part-written copy. Two cases end the program by File > Exit while the
# call is held, and one by SIGTERM, within 2 s: the copy being written
# then goes with it.
set -u
app=$(realpath "${1:?program}")
delay=${DELAY:-5}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-op-hang
smoke_require_tools
command -v strace >/dev/null || fail "strace is missing: install the packages of scripts/packages.txt (make deps)"
command -v xlogo >/dev/null || fail "xlogo is missing: install the packages of scripts/packages.txt (make deps)"
[ -x "$app" ] || fail "$app is not a program"
smoke_start_xvfb
# LeakSanitizer cannot stop the threads at exit under strace.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

strace_pid=
logo_pid=
on_fail()
{
    [ -n "$logo_pid" ] && kill "$logo_pid" 2>/dev/null
    [ -n "$strace_pid" ] && kill "$strace_pid" 2>/dev/null
}
trap 'on_fail; smoke_cleanup' EXIT

# The settings: no confirmation of copies or deletions, C: above, D: below.
settings()
{
    local f
    {
        printf '\000\000\000\000\000\000'
        for f in 'C:\*.*' 'D:\*.*'; do
            printf '%s' "$f"
            head -c $((300 - ${#f})) /dev/zero
        done
    } >"$work/config/tarvolin/tarvolin.ini"
}

# The crop of File's menu, as the drive hang test takes it.
menu_area() # SHOT
{
    convert "$work/$1.png" -crop "70x60+$((originX + 25))+$((originY + 25))" +repage "$work/$1-area.png"
}
menu_shown()
{
    screenshot "$work/menu.png" && menu_area menu || return 1
    local differ
    differ=$(compare -metric AE "$work/before-area.png" "$work/menu-area.png" null: 2>&1)
    [ "${differ%% *}" -gt 200 ] 2>/dev/null
}
right_changes() # SHOT: pixels of the right half that differ from "before"
{
    local crop="$((WIDTH / 2 - 20))x$((HEIGHT - 40))+$((originX + WIDTH / 2))+$((originY + 20))"
    convert "$work/before.png" -crop "$crop" +repage "$work/before-right.png" || return 1
    convert "$work/$1.png" -crop "$crop" +repage "$work/$1-right.png" || return 1
    compare -metric AE "$work/before-right.png" "$work/$1-right.png" null: 2>&1 | cut -d' ' -f1
}
title_is() { [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "$1" ]; }
program_ended() # the program is gone or a zombie
{
    local st
    st=$(ps -o stat= -p "$app_pid" 2>/dev/null) || return 0
    [[ $st == Z* ]]
}

# case NAME BUTTON CALLS PATH LETTER QUESTION END
#   BUTTON 1 copies, 3 moves; CALLS are held on the host PATH (relative
#   to the work folder); LETTER is the drive the title names; QUESTION the
#   stop question's caption, or "" when Escape ends at once; END "menu"
#   opens File's menu after Yes, "exit" ends the program by File > Exit,
#   "term" ends it by SIGTERM, without Escape.
run_case() # ctype=TYPE before it: C:'s type in drives.ini
{
    local name=$1 button=$2 calls=$3 path=$4 letter=$5 question=$6 end=$7
    rm -rf "$work/c" "$work/d" "$work/config"
    mkdir -p "$work/config/tarvolin" "$work/c" "$work/d"
    head -c $((8 << 20)) /dev/urandom >"$work/c/BIG.BIN"
    cp "$work/c/BIG.BIN" "$work/source.bin"
    printf '[drives]\nC = %s%s\nD = %s\n' "$work/c" "${ctype:+, $ctype}" "$work/d" >"$work/config/tarvolin/drives.ini"
    settings
    start_app
    expect_pixels "$name: BIG.BIN in the upper pane" 75 85 FFFFFF
    sleep 0.3
    screenshot "$work/before.png" || fail "no screenshot"
    menu_area before

    local inject=
    local call
    for call in ${calls//,/ }; do
        inject="$inject -e inject=$call:delay_enter=$((delay * 1000000))"
    done
    # shellcheck disable=SC2086
    strace -f -qq -o /dev/null -p "$app_pid" -P "$work/$path" -e trace="$calls" $inject 2>"$work/strace.err" &
    strace_pid=$!
    sleep 1 # attached to every thread

    local dropY=$((HEIGHT * 3 / 4)) y
    xdotool mousemove --window "$wid" 75 85 mousedown "$button"
    for y in 95 120 160 200 $((dropY - 20)) "$dropY"; do
        xdotool mousemove --window "$wid" 80 "$y"
        sleep 0.05
    done
    xdotool mouseup "$button"
    local started=$SECONDS

    local waiting="Tarvolin - waiting for drive $letter: (Esc gives up)"
    wait_until 4 title_is "$waiting" || fail "$name: the title reads '$(xdotool getwindowname "$wid")', not '$waiting'"

    if [ "$name" = read ]; then
        # Covered and uncovered while the call is held: drawn again.
        xlogo -geometry "$((WIDTH / 2))x$((HEIGHT - 20))+$((originX + WIDTH / 2 - 10))+$((originY + 10))" 2>/dev/null &
        logo_pid=$!
        find_window logo xlogo
        sleep 0.3
        kill "$logo_pid"
        logo_pid=
        wait_until 5 window_gone xlogo || fail "xlogo did not go"
        drawn_again() { screenshot "$work/uncovered.png" && [ "$(right_changes uncovered)" -lt 50 ]; }
        wait_until 1 drawn_again || fail "$name: the uncovered part was not drawn again"
    fi

    if [ "$end" = term ]; then
        # The session ends: the copy stops as Yes would, the program is
        # gone within 2 s, and so is the part written.
        kill -TERM "$app_pid"
        wait_until 2 program_ended || fail "$name: SIGTERM did not end the program within 2 s"
        wait "$app_pid" 2>/dev/null
        cmp -s "$work/source.bin" "$work/c/BIG.BIN" || fail "$name: the source changed or went"
        [ ! -e "$work/d/BIG.BIN" ] || fail "$name: a part-written copy is left in D: after SIGTERM"
        kill "$strace_pid" 2>/dev/null
        wait "$strace_pid" 2>/dev/null
        strace_pid=
        app_pid=
        echo "ok: $name held: SIGTERM ended the program, the part written went"
        return
    fi

    xdotool key --window "$wid" Escape
    if [ -n "$question" ]; then
        wait_until 1 window_shown "$question" || fail "$name: no '$question' within a second of Escape"
        local box
        find_window box "$question"
        # No is the default: Shift+Tab goes to Yes.
        xdotool windowfocus --sync "$box" 2>/dev/null
        sleep 0.2
        xdotool key shift+Tab Return
        wait_until 1 window_gone "$question" || fail "$name: the stop question stays after Yes"
    fi
    wait_until 1 title_is Tarvolin || fail "$name: the title stays '$(xdotool getwindowname "$wid")' after the stop"
    xdotool mousemove --window "$wid" 22 8 click 1
    wait_until 1 menu_shown || fail "$name: File's menu did not open within a second of the stop"
    ((SECONDS - started < delay)) || fail "$name: the call was no longer held when the menu opened"

    if [ "$end" = exit ]; then
        xdotool mousemove --window "$wid" 40 98 click 1
        wait_until 2 program_ended || fail "$name: File > Exit did not end the program within 2 s"
        # The copy the worker was closing went with the program, as its
        # stop would have removed it.
        [ ! -e "$work/d/BIG.BIN" ] || fail "$name: the copy being written stays after File > Exit"
    else
        xdotool key --window "$wid" Escape
    fi
    # The call returns; what the worker left behind is a stop's end. The
    # stop itself may hold the next call too: strace lets go at the end.
    while ((SECONDS - started <= delay)); do sleep 0.2; done
    cmp -s "$work/source.bin" "$work/c/BIG.BIN" || fail "$name: the source changed or went"
    if [ "$end" != exit ]; then
        copy_gone() { [ ! -e "$work/d/BIG.BIN" ] || cmp -s "$work/source.bin" "$work/d/BIG.BIN"; }
        wait_until $((delay + 2)) copy_gone || fail "$name: a part-written copy is left in D:"
        app_ended && fail "$name: the program ended"
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    else
        wait "$app_pid" 2>/dev/null
    fi
    kill "$strace_pid" 2>/dev/null
    wait "$strace_pid" 2>/dev/null
    strace_pid=
    app_pid=
    echo "ok: $name held ${delay} s: the window answered, the title read '$waiting'"
}

# A copy whose read of the source, on a share, is held (the copy inside
# the kernel reads and writes in one call: the title names the share).
ctype=remote run_case read 1 read,copy_file_range c/BIG.BIN C "Copy Warning" menu
# A move whose write of the destination is held (between two fixed
# drives, the one written).
run_case write 3 write,copy_file_range d/BIG.BIN D "Move Warning" menu
# A move whose close of the destination is held (a share flushes there),
# ended by File > Exit.
run_case close 3 close d/BIG.BIN D "Move Warning" exit
# A copy whose open of the source folder is held.
run_case openat 1 openat c C "Copy Warning" menu
# A move whose read of the source, on a share, is held, ended by SIGTERM.
ctype=remote run_case term 3 read,copy_file_range c/BIG.BIN C "" term
# A move whose space check is held, ended by File > Exit.
run_case statvfs 3 statfs,fstatfs d D "" exit
