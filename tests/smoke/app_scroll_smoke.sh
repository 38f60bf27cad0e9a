#!/usr/bin/env bash
# The real program's scroll bar under quick clicks:
#   app_scroll_smoke.sh TARVOLIN
# xdotool's click brings the press and the release in one batch. One click
# on the upper pane's down arrow moves its content up one line (8 pixels)
# and stops there; one click on the page area below the thumb scrolls it
# and stops there too (the page's size is checked headless).
set -u
app=${1:?program}

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
smoke_init tarvolin-scrollsmoke
smoke_require_tools
[ -x "$app" ] || fail "$app is not a program"

mkdir -p "$work/config/tarvolin" "$work/c"
for i in $(seq -w 1 200); do : >"$work/c/F$i.TXT"; done
printf '[drives]\nC = %s\n' "$work/c" >"$work/config/tarvolin/drives.ini"

smoke_start_xvfb
"$app" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!
find_window wid Tarvolin
eval "$(xdotool getwindowgeometry --shell "$wid")"
winX=$X winY=$Y
[ "$WIDTH" -eq 592 ] && [ "$HEIGHT" -eq 378 ] || fail "window ${WIDTH}x$HEIGHT, not the default 592x378"

# In the default layout, window coordinates: the upper pane's client area
# spans 20..554 x 59..178, its vertical bar 555..571 with the down arrow
# at the bottom. A band of the client area is compared between shots.
band() # SHOT DY: the band 30..529 x (64 + DY) .. (64 + DY + 99) of a shot, as a checksum
{
    convert "$work/$1.png" -crop "500x100+$((winX + 30))+$((winY + 64 + $2))" +repage -depth 8 rgb:- | md5sum
}
shot() { screenshot "$work/$1.png" || fail "no screenshot $1"; }
settled() # NAME: two shots 0.3 s apart agree; NAME.png is the later one
{
    shot "$1a"
    sleep 0.3
    shot "$1"
    [ "$(band "$1a" 0)" = "$(band "$1" 0)" ]
}

wait_until 5 settled start || fail "the window does not settle"
xdotool mousemove --window "$wid" 563 170 click 1
wait_until 5 settled arrow || fail "the pane still moves after one click on its arrow"
# Repeats would have come every 0.1 s after 0.4 s: wait past them.
sleep 0.8
shot arrow_later
[ "$(band arrow_later 0)" = "$(band arrow 0)" ] || fail "the pane went on scrolling after one click on the arrow"
[ "$(band start 8)" = "$(band arrow 0)" ] || fail "one click on the arrow did not move the pane one line"

xdotool mousemove --window "$wid" 563 150 click 1
wait_until 5 settled page || fail "the pane still moves after one click on its page area"
sleep 0.8
shot page_later
[ "$(band page_later 0)" = "$(band page 0)" ] || fail "the pane went on scrolling after one click on the page area"
[ "$(band page 0)" != "$(band arrow 0)" ] || fail "a click on the page area did not scroll"
echo "ok: one quick click on the arrow moves one line, one on the page area one page, and both stop"
