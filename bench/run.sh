#!/usr/bin/env bash
# bench/run.sh BUILD_DIR: makes the fixture, then runs the floor and every
# registered benchmark on each fixture folder, then each benchmark that brings
# its own floors once over the fixture, and prints one table with each
# figure's ratio to its floor measured in the same run.
#
# The machine may be shared, so one pair of figures says little: each folder's
# floor and benchmarks are run BENCH_REPEAT times (5; 3 at a million
# entries), and the benchmarks that bring their own floors (the file
# operations beside cp, dd, du and rm) BENCH_REPEAT_ONCE times (3), each
# time as a pair, and a row shows the medians of its figures,
# the median of the pairs' ratios and their spread (lowest - highest). A row
# is judged by that median; the exit status is 1 only when a median is over
# its goal or a benchmark failed.
set -euo pipefail
build=${1:-build-bench}
fixture=${TARVOLIN_BENCH_DIR:-${TMPDIR:-/tmp}/tarvolin-bench}
repeat=${BENCH_REPEAT:-5}
repeat_large=${BENCH_REPEAT_LARGE:-3}
repeat_once=${BENCH_REPEAT_ONCE:-3}
"$build/bench/bench_fixture" "$fixture"

# One figure a line: label entries ms floor_ms goal.
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for entries in 1000 10000 100000 1000001; do
    folder="$fixture/n$entries"
    runs=$repeat
    [ "$entries" -lt 1000000 ] || runs=$repeat_large
    for ((run = 0; run < runs; ++run)); do
        floor_line=$("$build/bench/bench_floor" "$folder" "$entries")
        floor_ms=$(cut -f2 <<<"$floor_line")
        printf '%s\t%s\t%s\t%s\t-\n' "$(cut -f1 <<<"$floor_line")" "$entries" "$floor_ms" "$floor_ms" >>"$figures"
        while read -r bench; do
            [ -n "$bench" ] || continue
            while IFS=$'\t' read -r label ms goal own_floor; do
                printf '%s\t%s\t%s\t%s\t%s\n' "$label" "$entries" "$ms" "${own_floor:-$floor_ms}" "$goal" >>"$figures"
            done < <("$build/bench/$bench" "$folder" "$entries" || printf '%s failed\t-\t-\n' "$bench")
        done <"$build/bench/benchmarks.txt"
    done
done
for ((run = 0; run < repeat_once; ++run)); do
    while read -r bench; do
        [ -n "$bench" ] || continue
        "$build/bench/$bench" "$fixture" >>"$figures" || printf '%s failed\t-\t-\t-\t-\n' "$bench" >>"$figures"
    done <"$build/bench/benchmarks-once.txt"
done

exec python3 - "$figures" <<'PY'
import statistics
import sys

rows = {}  # (label, entries) -> figures, in the order first seen
for line in open(sys.argv[1]):
    fields = line.rstrip("\n").split("\t")
    if len(fields) < 5:
        continue
    label, entries, ms, floor, goal = fields[:5]
    rows.setdefault((label, entries), []).append((ms, floor, goal))

def number(text):
    try:
        return float(text)
    except ValueError:
        return None

# Small figures (a hit test takes microseconds, a watch tick's share of
# a core is under a thousandth) with more decimals.
def figure(value):
    return "%.2f" % value if value >= 1 else "%.4f" % value if value >= 0.01 else "%.6f" % value

status = 0
print("%-62s %9s %4s %10s %10s %8s %19s  %s" % ("benchmark", "entries", "runs", "ms", "floor ms", "ratio", "spread", "goal"))
for (label, entries), figures in rows.items():
    if label.endswith(" failed"):
        status = 1
    ms = [number(f[0]) for f in figures if number(f[0]) is not None]
    floors = [number(f[1]) for f in figures if number(f[1]) is not None]
    ratios = [number(f[0]) / number(f[1]) for f in figures
              if number(f[0]) is not None and number(f[1]) and number(f[1]) > 0]
    goal = number(figures[-1][2])
    cells = ["-"] * 4
    if ms:
        cells[0] = figure(statistics.median(ms))
    if floors:
        cells[1] = figure(statistics.median(floors))
    verdict = "-"
    if ratios:
        median = statistics.median(ratios)
        cells[2] = figure(median)
        if len(ratios) > 1:
            cells[3] = "%s - %s" % (figure(min(ratios)), figure(max(ratios)))
        if goal is not None:
            if median <= goal:
                verdict = "<= %g ok" % goal
            else:
                verdict = "> %g OVER" % goal
                status = 1
    print("%-62s %9s %4d %10s %10s %8s %19s  %s" % (label, entries, len(figures), *cells, verdict))
sys.exit(status)
PY
