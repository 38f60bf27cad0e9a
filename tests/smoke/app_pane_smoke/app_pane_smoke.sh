#!/usr/bin/env bash
# The real program on a private Xvfb server with drive C: mapped to a small
# fixture folder: the upper pane shows the icons and names, a click selects
# an entry with its frame, a double-click on a folder opens it.
#   app_pane_smoke.sh TARVOLIN
# Points are in the window's content (the menu bar at the top, 18 pixels at
# scale 1). Every wait is bounded; Xvfb and the program stop on any exit.
set -u
app=$(realpath "${1:?program}")

fail()
{
    echo "FAIL: $*" >&2
    for f in err xvfb.log; do
        [ -s "$work/$f" ] && { echo "--- $f" >&2; head -n 40 "$work/$f" >&2; }
    done
    [ -s "$work/shot.png" ] && convert "$work/shot.png" -crop "600x400+${originX:-0}+${originY:-0}" +repage "${TMPDIR:-/tmp}/tarvolin-pane-smoke-failed.png" 2>/dev/null
    exit 1
}

wait_until() # SECONDS COMMAND...
{
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvolin-pane-smoke.XXXXXX")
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
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

[ -x "$app" ] || fail "$app is not a program"
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing: install the packages of scripts/packages.txt (make deps)"
done

# The fixture: a folder first, then two files.
mkdir -p "$work/config/tarvolin" "$work/c/DOCS"
echo inner >"$work/c/DOCS/INNER.TXT"
echo a >"$work/c/A.TXT"
echo b >"$work/c/B.TXT"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_VIDEODRIVER=x11

(cd "$work" && exec "$app") >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tarvolin$' 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "no window named Tarvolin appeared"
eval "$(xdotool getwindowgeometry --shell "$wid")"
originX=$X
originY=$Y

last=
pixel_is() # X Y RRGGBB (content point)
{
    import -display "$DISPLAY" -window root "$work/shot.png" 2>/dev/null || return 1
    local got
    got=$(convert "$work/shot.png" -crop "1x1+$((originX + $1))+$((originY + $2))" +repage -depth 8 txt:- \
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

# The upper pane's client area starts at (20, 58); its cells at (59, 68),
# (169, 68), (279, 68); names on the grey-text colour under the icons.
expect_pixels "icons and names" \
    75 85 FFFF00 75 114 808080 185 85 FFFFFF 185 114 808080 295 85 FFFFFF 295 114 808080 400 85 C0C0C0

# A click on A.TXT: its black and white frame, its name on dark grey.
xdotool mousemove --window "$wid" 185 85 click 1
expect_pixels "the selection frame" 174 63 000000 164 80 000000 206 80 FFFFFF 205 105 FFFFFF 170 108 646464

# Far from the last click in time, a double-click on DOCS opens it: only
# INNER.TXT is left, in the first cell, and nothing is selected.
sleep 1
xdotool mousemove --window "$wid" 75 85 click --repeat 2 --delay 80 1
expect_pixels "the opened folder" 75 85 FFFFFF 75 114 808080 185 85 C0C0C0 174 63 C0C0C0

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: icons and names shown, a click framed A.TXT, a double-click opened DOCS"
