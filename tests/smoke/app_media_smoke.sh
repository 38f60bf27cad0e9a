#!/usr/bin/env bash
# A removable medium in the real program: a tmpfs mounted below a
# temporary media folder (TARVOLIN_MEDIA_DIR) in a user and mount namespace
# of the test's own, so no root is needed; where the host refuses such a
# namespace the test is skipped (status 77). The upper pane shows the
# drives view: C: alone, then D: once the tmpfs is mounted (tarvolin-dos
# drives gives its label), C: alone once it is unmounted, and D: again
# when it comes back.
#   app_media_smoke.sh TARVOLIN [SHOTS_DIR]
# Every wait is bounded; Xvfb, the program and the mount go on any exit.
set -u
if [ "${TARVOLIN_MEDIA_SMOKE_INSIDE:-}" != 1 ]; then
    if ! unshare -rm true 2>/dev/null; then
        echo "skipped: no user and mount namespace to be had here"
        exit 77
    fi
    TARVOLIN_MEDIA_SMOKE_INSIDE=1 exec unshare -rm bash "${BASH_SOURCE[0]}" "$@"
fi
app=$(realpath "${1:?program}")
shots=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

. "$here/xvfb_lib.sh"
smoke_init tarvolin-media-smoke
smoke_require_tools
[ -x "$app" ] || fail "$app is not a program"
tool=$(dirname "$app")/tarvolin-dos
[ -x "$tool" ] || fail "$tool is not a program"

stick=$work/media/STICK
mkdir -p "$work/config/tarvolin" "$work/c" "$stick"
echo hello >"$work/c/README.TXT"
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"
write_settings '' 'C:\*.*'
trap 'umount "$stick" 2>/dev/null; smoke_cleanup' EXIT

smoke_start_xvfb
start_app

shot() # NAME: the whole screen, kept in SHOTS_DIR when given
{
    screenshot "$work/$1.png" || return 1
    [ -z "$shots" ] || cp "$work/$1.png" "$shots/$1.png"
}
# colours CELL: how many colours the icon of the upper pane's CELL-th
# drive shows (1: nothing drawn there). The cells are 110 wide, the first
# icon's centre at (75, 85) below the window's top left.
colours()
{
    shot now || return 1
    local x=$((originX + 55 + 110 * ($1 - 1))) y=$((originY + 72))
    convert "$work/now.png" -crop "40x26+$x+$y" +repage -format %k info:
}
drawn() { [ "$(colours "$1")" -gt 1 ]; }
empty() { [ "$(colours "$1")" -eq 1 ]; }

wait_until 5 drawn 1 || fail "no C: in the drives view"
empty 2 || { shot start; fail "a second drive before anything is mounted"; }

mount -t tmpfs -o size=1m tmpfs "$stick" || fail "cannot mount a tmpfs in the namespace"
wait_until 5 drawn 2 || { shot mounted; fail "the mounted tmpfs did not come as D:"; }
shot mounted
drives=$("$tool" drives 2>&1)
grep -qxF "D:	removable	$stick	STICK" <<<"$drives" || fail "tarvolin-dos drives: $drives"

umount "$stick" || fail "cannot unmount the tmpfs"
wait_until 5 empty 2 || { shot unmounted; fail "D: stayed in the drives view after the unmount"; }
drawn 1 || fail "C: left the drives view"

mount -t tmpfs -o size=1m tmpfs "$stick" || fail "cannot mount the tmpfs again"
wait_until 5 drawn 2 || { shot again; fail "the tmpfs mounted again did not come back as D:"; }
app_ended && fail "the program ended"

kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=
echo "ok: a tmpfs below the media folder comes as D:, goes and comes back"
