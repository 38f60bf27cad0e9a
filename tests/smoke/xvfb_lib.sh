# Shared pieces of the real-display smoke scripts; source it, do not run it.
# A private work folder (HOME and the config live there), a private Xvfb
# server on a display of its own choosing, window lookup with xdotool and
# pixels read back from screenshots. Every wait is bounded; the program
# (app_pid) and Xvfb are stopped and the work folder removed on any exit.
#
# Globals: work, xvfb_pid, app_pid; originX, originY and scale for pixel_is;
# last holds the reason of the last pixel_is miss; fail_files are the work
# files fail shows, and a script may define on_fail for more.

fail_files="out err xvfb.log"
last=

fail()
{
    echo "FAIL: $*" >&2
    local f
    for f in $fail_files; do
        [ -s "$work/$f" ] && { echo "--- $f" >&2; head -n 40 "$work/$f" >&2; }
    done
    declare -F on_fail >/dev/null && on_fail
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

smoke_cleanup()
{
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# smoke_init PREFIX: the work folder, the cleanup traps and an environment
# that knows nothing of the user's.
smoke_init()
{
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    xvfb_pid=
    app_pid=
    trap smoke_cleanup EXIT
    trap 'exit 1' INT TERM
    export HOME=$work XDG_CONFIG_HOME=$work/config
    # Removable media only where a test mounts them, never the host's.
    export TARVOLIN_MEDIA_DIR=$work/media
    unset WAYLAND_DISPLAY
    # Sanitizer builds: what system libraries keep until exit is not ours,
    # and the count of what was suppressed is no line of the program's.
    export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

smoke_require_tools()
{
    local tool
    for tool in Xvfb xdotool import convert; do
        command -v "$tool" >/dev/null || fail "$tool is missing: install the packages of scripts/packages.txt (make deps)"
    done
}

# A display number of Xvfb's own choosing, so parallel runs never collide.
smoke_start_xvfb()
{
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$work/display")"
    export SDL_VIDEODRIVER=x11
}

# find_window VAR NAME: VAR gets the id of the visible window of that exact
# name, waiting up to 10 s for it.
find_window()
{
    local id
    id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] || fail "no window named '$2' appeared"
    printf -v "$1" '%s' "$id"
}

# window_shown NAME: a visible window of that exact name exists now.
window_shown()
{
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

window_gone() # NAME: no visible window of that exact name is left
{
    ! window_shown "$1"
}

# window_origin WINDOW: originX and originY get its content's screen point.
window_origin()
{
    eval "$(xdotool getwindowgeometry --shell "$1")"
    originX=$X
    originY=$Y
}

# start_app: runs $app in $work, its output in $work/out and $work/err;
# app_pid gets the process, wid its main window, and the window's origin
# is taken (WIDTH and HEIGHT hold its size).
start_app()
{
    (cd "$work" && exec "$app") >"$work/out" 2>"$work/err" </dev/null &
    app_pid=$!
    find_window wid Tarvolin
    window_origin "$wid"
}

screenshot() # FILE: the whole screen
{
    import -display "$DISPLAY" -window root "$1" 2>/dev/null
}

pixel_at() # FILE X Y: #RRGGBB of that screen point of a screenshot
{
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr a-f A-F
}

# pixel_is X Y RRGGBB: a fresh screenshot shows that colour at the content
# point (X, Y), in units of scale pixels.
pixel_is()
{
    screenshot "$work/shot.png" || return 1
    local got
    got=$(pixel_at "$work/shot.png" $((originX + $1 * ${scale:-1})) $((originY + $2 * ${scale:-1})))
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

# write_settings PATH1 PATH2 [COPY]: the program's 606-byte settings file,
# sorted by name, with the two pane paths; both confirmations on, or the
# copy's off when COPY is 0.
write_settings()
{
    local f
    {
        if [ "${3:-1}" = 0 ]; then
            printf '\001\000\000\000\000\000'
        else
            printf '\001\000\001\000\000\000'
        fi
        for f in "$1" "$2"; do
            printf '%s' "$f"
            head -c $((300 - ${#f})) /dev/zero
        done
    } >"$work/config/tarvolin/tarvolin.ini"
}

app_ended()
{
    ! kill -0 "$app_pid" 2>/dev/null
}

# reap_app SECONDS WHAT: the program ends within SECONDS (else fail with
# WHAT); app_status gets its exit status.
reap_app()
{
    wait_until "$1" app_ended || fail "$2"
    wait "$app_pid"
    app_status=$?
    app_pid=
}
