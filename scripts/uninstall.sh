#!/usr/bin/env bash
# uninstall.sh MANIFEST PREFIX: removes the files an install listed in its
# manifest (CMake's install_manifest.txt, one absolute path a line), under
# $DESTDIR when the install had one, and nothing else: a path that is a
# folder or is gone is left alone, and folders stay, since others may share
# them (share/applications, the icon theme). A line outside PREFIX, one
# with "." or ".." in it, or one that passes through a link below PREFIX
# is reported and left alone, so a changed manifest or a link planted in
# the installed tree never leads the removal elsewhere.
set -u
manifest=${1:?manifest}
prefix=${2:?prefix}
destdir=${DESTDIR:-}
destdir=${destdir%/}
if [ ! -f "$manifest" ]; then
    echo "uninstall: $manifest is missing; make install writes it" >&2
    exit 1
fi
case $prefix in
/*) ;;
*)
    echo "uninstall: the prefix '$prefix' is not an absolute path" >&2
    exit 1
    ;;
esac
prefix=${prefix%/} # "/" is then empty, and every line lies under it

# The first link among the folders between PREFIX and the listed file.
link_below_prefix()
{
    local rest=${1#"$prefix"/} at=$destdir$prefix
    while [ "${rest#*/}" != "$rest" ]; do
        at=$at/${rest%%/*}
        rest=${rest#*/}
        if [ -L "$at" ]; then
            echo "$at"
            return 0
        fi
    done
    return 1
}

status=0
left_alone()
{
    echo "uninstall: '$1' in $manifest $2; left alone" >&2
    status=1
}
while IFS= read -r listed || [ -n "$listed" ]; do
    case $listed in
    '') continue ;;
    */./* | */. | */../* | */..) left_alone "$listed" "has . or .. in it"; continue ;;
    "$prefix"/*) ;;
    *) left_alone "$listed" "is not under $prefix"; continue ;;
    esac
    if link=$(link_below_prefix "$listed"); then
        left_alone "$listed" "passes through the link $link"
        continue
    fi
    file=$destdir$listed
    if [ -L "$file" ] || [ -f "$file" ]; then
        if rm -f -- "$file"; then
            echo "Removed $file"
        else
            status=1
        fi
    fi
done <"$manifest"
exit $status
