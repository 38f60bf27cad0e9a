#!/usr/bin/env bash
# The real program under a private Xvfb server, driven by xdotool:
#   app_main_smoke.sh TARVOLIN [SHOTS_DIR]
# The window "Tarvolin" shows the groove, both frames and the "ZOB" pattern;
# the lower toolbar's NEW (a typed name) and BACK work and its caption bar
# follows; the about box opens and closes; File > Exit ends with status 0.
# Screenshots go to SHOTS_DIR when given. Every wait is bounded.
set -u
app=${1:?program}
shots=${2:-}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-appsmoke
smoke_require_tools
[ -x "$app" ] || fail "$app is not a program"

# C: is a fixture folder with one folder and one file.
mkdir -p "$work/config/tarvolin" "$work/c/DOS"
echo hello >"$work/c/README.TXT"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

smoke_start_xvfb

"$app" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!

find_window wid Tarvolin
eval "$(xdotool getwindowgeometry --shell "$wid")"
winX=$X winY=$Y winW=$WIDTH winH=$HEIGHT

shot() # NAME: a screenshot of the whole screen
{
    screenshot "$work/$1.png" || return 1
    [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"
}

# column SHOT X: the colours of the screen column X over the window, one a line.
column()
{
    convert "$work/$1.png" -crop "1x$winH+$2+$winY" +repage -depth 8 txt:- | tail -n +2 \
        | grep -o '#[0-9A-Fa-f]\{6\}' | tr a-f A-F
}
px() # SHOT X Y
{
    pixel_at "$work/$1.png" "$2" "$3"
}

# The groove: black, three rows of 969696, white; g is its first grey row.
find_groove()
{
    shot start || return 1
    mapfile -t col < <(column start $((winX + winW / 2)))
    local i
    for ((i = 1; i + 3 < ${#col[@]}; i++)); do
        if [ "${col[i - 1]}" = "#000000" ] && [ "${col[i]}" = "#969696" ] && [ "${col[i + 1]}" = "#969696" ] \
            && [ "${col[i + 2]}" = "#969696" ] && [ "${col[i + 3]}" = "#FFFFFF" ]; then
            g=$((winY + i))
            return 0
        fi
    done
    return 1
}
wait_until 5 find_groove || fail "no groove (black, three grey rows, white) across the window's middle"

# Client x 0: in a row inside the lower pane, the frame's black left side is
# the first black pixel after the pattern begins; it stands at client x 19.
row=$((g + 60))
mapfile -t line < <(convert "$work/start.png" -crop "${winW}x1+$winX+$row" +repage -depth 8 txt:- | tail -n +2 \
    | grep -o '#[0-9A-Fa-f]\{6\}' | tr a-f A-F)
x0=
seen_pattern=
for ((i = 0; i < ${#line[@]}; i++)); do
    case ${line[i]} in
    "#C0C0C0" | "#FFFFFF") seen_pattern=1 ;;
    "#000000") [ -n "$seen_pattern" ] && { x0=$((winX + i - 19)); break; } ;;
    esac
done
[ -n "$x0" ] || fail "no black left side of the lower frame in row $row"

# Relative to the groove (client row m - 1): the upper frame's white bottom
# at m - 19, its black left side at x 19, the lower frame's black top at
# m + 39, the pattern between the upper frame and the groove.
check() # WHAT X Y RRGGBB
{
    local got
    got=$(px start "$2" "$3")
    [ "$got" = "#$4" ] || fail "$1 at screen ($2, $3) is $got, not #$4"
}
check "upper frame, bottom side" $((x0 + 300)) $((g - 18)) FFFFFF
check "upper frame, left side" $((x0 + 19)) $((g - 40)) 000000
check "lower frame, top side" $((x0 + 300)) $((g + 40)) 000000
check "lower frame, left side" $((x0 + 19)) $((g + 60)) 000000
whites=0
greys=0
for ((y = g - 16; y < g - 4; y++)); do
    for ((x = x0 + 4; x < x0 + 8; x++)); do
        case $(px start $x $y) in
        "#FFFFFF") whites=$((whites + 1)) ;;
        "#C0C0C0") greys=$((greys + 1)) ;;
        *) fail "the pattern has a foreign colour at ($x, $y)" ;;
        esac
    done
done
[ "$whites" -eq 12 ] && [ "$greys" -eq 36 ] || fail "pattern: $whites white and $greys grey of 48, not 12 and 36"

# The lower toolbar at client (20 + 16k, m + 20): screen row g + 21. Its
# pictures: white top-left edge, black bottom-right edge.
by=$((g + 21))
check "BACK button's top edge" $((x0 + 25)) $by FFFFFF
check "BACK button's bottom edge" $((x0 + 25)) $((by + 15)) 000000
# The lower caption bar shows "C:\*.*" in black on the grey-text colour.
caption_marks() # SHOT: pixels of the lower caption bar that are not its light grey
{
    convert "$work/$1.png" -crop "$((winW - 150))x16+$((x0 + 90))+$by" +repage -depth 8 txt:- | tail -n +2 \
        | grep -o '#[0-9A-Fa-f]\{6\}' | grep -vci '#C0C0C0'
}
[ "$(caption_marks start)" -gt 20 ] || fail "the lower caption bar shows no path"

click() # CLIENT-X SCREEN-Y
{
    xdotool mousemove "$((x0 + $1))" "$2" click 1
}

# NEW on the lower toolbar: the prompt, a typed name, Enter.
click 44 $((by + 8))
wait_until 5 window_shown "New Folder" \
    || { shot prompt; fail "no New Folder prompt"; }
sleep 0.3
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 30 "MADE"
xdotool key Return
wait_until 5 eval 'ls "$work/c" | grep -qix made' || fail "NEW made no folder MADE in C:"

# BACK on the lower toolbar: the root goes up to the drives; the caption bar
# is plain light grey.
click 28 $((by + 8))
back_done() { shot back && [ "$(caption_marks back)" -eq 0 ]; }
wait_until 5 back_done || fail "after BACK the lower caption bar still shows a path"

# Help > About opens the about box; Enter closes it.
# Help is the last title at the menu bar's right end; About is the third
# line of its popup, below the separator.
xdotool mousemove --window "$wid" $((winW - 25)) 8 click 1
sleep 0.3
shot helpmenu
xdotool mousemove --window "$wid" $((winW - 71)) 58 click 1
wait_until 5 window_shown "About Tarvolin" \
    || { shot about; fail "no About Tarvolin box"; }
shot about
xdotool key Return
wait_until 5 window_gone "About Tarvolin" \
    || fail "the about box did not close on Enter"

# File > Exit ends the program with status 0: the first title, then the
# fifth line of its popup (Info, Rename, Delete, a separator, Exit).
xdotool mousemove --window "$wid" 22 8 click 1
sleep 0.3
shot filemenu
xdotool mousemove --window "$wid" 40 98 click 1
reap_app 5 "File > Exit did not end the program within 5 s"
[ "$app_status" -eq 0 ] || fail "exit status $app_status after File > Exit"
echo "ok: Tarvolin drawn, NEW made MADE, BACK reached the drives, about box shown, File > Exit status 0"
