#!/usr/bin/env python3
"""Counts the opens of a folder and of what is in it, through inotify.
   open_counter.py FOLDER COUNT_FILE
COUNT_FILE holds the count so far, rewritten after each open (and once at
the start, when the watch is in place). Runs until killed."""
import ctypes
import os
import select
import struct
import sys

IN_OPEN = 0x00000020


def publish(path, count):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write("%d\n" % count)
    os.replace(tmp, path)


def main():
    folder, out = sys.argv[1], sys.argv[2]
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_NONBLOCK)
    if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), IN_OPEN) < 0:
        sys.exit("open_counter: no inotify watch on " + folder)
    count = 0
    publish(out, count)
    while True:
        select.select([fd], [], [])
        try:
            data = os.read(fd, 65536)
        except BlockingIOError:
            continue
        offset = 0
        while offset + 16 <= len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, offset)
            offset += 16 + length
            if mask & IN_OPEN:
                count += 1
        publish(out, count)


main()
