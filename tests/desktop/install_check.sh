#!/usr/bin/env bash
# What an install puts on the disk, checked in a folder of its own:
#   install_check.sh BUILD_DIR SOURCE_DIR
# Installs the build with DESTDIR into a temporary folder (the one
# component, so make install's manifest stays as it is), then checks the
# layout: the desktop entry passes desktop-file-validate, each theme icon is
# a PNG of its size with alpha, the manual page renders without a warning,
# the installed tarvolin answers --version, --help and a bad option without
# a display. Last, uninstall.sh removes exactly what the manifest lists.
set -u
build=${1:?build folder}
source=${2:?source folder}
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvolin-install.XXXXXX")
manifest=$build/install_manifest_tarvolin.txt
trap 'rm -rf "$work"; rm -f "$manifest"' EXIT
fail()
{
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate man groff identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing: install the packages of scripts/packages.txt (make deps)"
done

prefix=/usr/local
DESTDIR=$work cmake --install "$build" --prefix "$prefix" --component tarvolin >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "the install failed"; }
root=$work$prefix

for program in tarvolin tarvolin-dos; do
    [ -f "$root/bin/$program" ] && [ -x "$root/bin/$program" ] || fail "bin/$program is not installed as a program"
done

entry=$root/share/applications/tarvolin.desktop
[ -f "$entry" ] || fail "share/applications/tarvolin.desktop is not installed"
desktop-file-validate "$entry" >"$work/validate" 2>&1 || { cat "$work/validate" >&2; fail "the desktop entry is not valid"; }
[ ! -s "$work/validate" ] || { cat "$work/validate" >&2; fail "desktop-file-validate has remarks on the entry"; }
for line in "Name=Tarvolin" "GenericName=File Manager" "Exec=tarvolin" "Icon=tarvolin" \
    "Categories=System;FileTools;FileManager;" "StartupWMClass=tarvolin"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry has no line $line"
done
grep -q '^Comment=.' "$entry" || fail "the desktop entry has no Comment"

for size in 16 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/tarvolin.png
    [ -f "$icon" ] || fail "no $size x $size icon"
    got=$(identify -format '%m %w %h %A' "$icon" 2>&1)
    case $got in
    "PNG $size $size "[Bb]lend | "PNG $size $size "[Tt]rue) ;;
    *) fail "${size}x$size/apps/tarvolin.png is '$got', not a $size x $size PNG with alpha" ;;
    esac
done

page=$root/share/man/man1/tarvolin.1
[ -f "$page" ] || fail "share/man/man1/tarvolin.1 is not installed"
LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -z "$page" 2>"$work/groff" || fail "groff cannot format the manual page"
[ ! -s "$work/groff" ] || { cat "$work/groff" >&2; fail "groff -ww warns on the manual page"; }
LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=80 man --warnings=w -l "$page" >"$work/man" 2>"$work/manerr" \
    || fail "man -l cannot show the page"
[ ! -s "$work/manerr" ] || { cat "$work/manerr" >&2; fail "man -l warns on the manual page"; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONFIGURATION ENVIRONMENT FILES TARVOLIN-DOS; do
    grep -q "^$section" "$work/man" || fail "the manual page has no $section section"
done

# The installed program, without a display.
run() # ARGS...: status, standard output and error of the installed tarvolin
{
    env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/tarvolin" "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
}
run --version
[ "$status" -eq 0 ] || fail "tarvolin --version ended with status $status"
grep -qx 'tarvolin [0-9][0-9.]*' "$work/out" || fail "tarvolin --version printed '$(cat "$work/out")'"
[ ! -s "$work/err" ] || fail "tarvolin --version wrote to standard error"
run --help
[ "$status" -eq 0 ] && grep -q '^Usage: tarvolin' "$work/out" || fail "tarvolin --help: status $status"
run --no-such-option
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
[ ! -s "$work/out" ] && grep -q '^Usage: tarvolin' "$work/err" || fail "an unknown option does not show the usage on standard error"

# Uninstall: every listed file goes, a file of another program beside them
# and the shared folders stay.
[ -s "$manifest" ] || fail "the install wrote no manifest"
[ "$(grep -c "" "$manifest")" -eq 10 ] || fail "the manifest does not list the 10 installed files"
echo other >"$root/share/applications/other.desktop"
# The manifest lists the paths under the prefix; DESTDIR says where they are.
grep -qvx "$prefix/.*" "$manifest" && fail "the manifest lists paths outside $prefix"
DESTDIR=$work "$source/scripts/uninstall.sh" "$manifest" "$prefix" >"$work/uninstall.log" || fail "uninstall.sh failed"
left=$(find "$root" -type f -o -type l)
[ "$left" = "$root/share/applications/other.desktop" ] || fail "after uninstall: $left"
[ -d "$root/share/icons/hicolor/16x16/apps" ] || fail "uninstall removed a folder"
DESTDIR=$work "$source/scripts/uninstall.sh" "$manifest" "$prefix" >/dev/null || fail "a second uninstall failed"

# A manifest that leads elsewhere: a path outside the prefix, one that
# climbs out with "..", and one through a link in a folder below the
# prefix. Each is left alone and reported; the others still go.
mkdir -p "$work/outside" "$root/bin"
for name in a b c; do echo keep >"$work/outside/$name"; done
echo keep >"$work/etc-file"
ln -s "$work/outside" "$root/share/linked"
echo go >"$root/bin/tarvolin"
printf '%s\n' /etc-file "$prefix/bin/../../../outside/a" "$prefix/share/linked/b" "$prefix/bin/tarvolin" \
    >"$work/bad_manifest"
DESTDIR=$work "$source/scripts/uninstall.sh" "$work/bad_manifest" "$prefix" >/dev/null 2>"$work/bad.err" \
    && fail "uninstall.sh did not report the lines it left alone"
for kept in "$work/outside/a" "$work/outside/b" "$work/outside/c" "$work/etc-file"; do
    [ -f "$kept" ] || fail "uninstall.sh removed $kept, outside $prefix"
done
[ -L "$root/share/linked" ] || fail "uninstall.sh removed the link share/linked"
[ ! -e "$root/bin/tarvolin" ] || fail "uninstall.sh kept bin/tarvolin"
[ "$(grep -c "left alone" "$work/bad.err")" -eq 3 ] || fail "uninstall.sh said: $(cat "$work/bad.err")"
echo "ok: installed 10 files under $prefix, checked, uninstalled"
