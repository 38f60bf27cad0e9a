#!/usr/bin/env bash
# uninstall.sh MANIFEST: removes the files an install listed in its manifest
# (CMake's install_manifest.txt, one absolute path a line), under $DESTDIR
# when the install had one, and nothing else: a path that is a folder or is
# gone is left alone, and folders stay, since others may share them
# (share/applications, the icon theme).
set -u
manifest=${1:?manifest}
destdir=${DESTDIR:-}
destdir=${destdir%/}
if [ ! -f "$manifest" ]; then
    echo "uninstall: $manifest is missing; make install writes it" >&2
    exit 1
fi
status=0
while IFS= read -r listed || [ -n "$listed" ]; do
    case $listed in
    '') continue ;;
    /*) ;;
    *)
        echo "uninstall: '$listed' in $manifest is not an absolute path; left alone" >&2
        status=1
        continue
        ;;
    esac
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
