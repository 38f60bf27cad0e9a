#!/usr/bin/env bash
# bench/run.sh BUILD_DIR: makes the fixture, then runs the floor and every
# registered benchmark on each fixture folder, then each benchmark that brings
# its own floors once over the fixture, and prints one table with each
# figure's ratio to the floor measured in the same run.
set -euo pipefail
build=${1:-build-bench}
fixture=${TARVOLIN_BENCH_DIR:-${TMPDIR:-/tmp}/tarvolin-bench}
"$build/bench/bench_fixture" "$fixture"

rows=()
status=0
# One row: label entries ms floor_ms goal, with its ratio and verdict.
add_row() {
    local label=$1 entries=$2 ms=$3 floor_ms=$4 goal=$5 ratio verdict="-"
    [[ $label != *" failed" ]] || status=1
    if [ "$ms" = "-" ] || [ "$floor_ms" = "-" ]; then
        ratio="-"
    else
        ratio=$(awk -v a="$ms" -v b="$floor_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    fi
    if [ "$goal" != "-" ] && [ "$ratio" != "-" ]; then
        if awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r <= g) }'; then verdict="<= $goal ok"; else
            verdict="> $goal OVER"; status=1; fi
    fi
    rows+=("$label	$entries	$ms	$floor_ms	$ratio	$verdict")
}
for entries in 1000 10000 100000; do
    folder="$fixture/n$entries"
    floor_line=$("$build/bench/bench_floor" "$folder" "$entries")
    floor_ms=$(cut -f2 <<<"$floor_line")
    rows+=("$(cut -f1 <<<"$floor_line")	$entries	$floor_ms	$floor_ms	1.00	-")
    while read -r bench; do
        [ -n "$bench" ] || continue
        while IFS=$'\t' read -r label ms goal; do
            add_row "$label" "$entries" "$ms" "$floor_ms" "$goal"
        done < <("$build/bench/$bench" "$folder" "$entries")
    done <"$build/bench/benchmarks.txt"
done
while read -r bench; do
    [ -n "$bench" ] || continue
    while IFS=$'\t' read -r label entries ms floor_ms goal; do
        add_row "$label" "$entries" "$ms" "$floor_ms" "$goal"
    done < <("$build/bench/$bench" "$fixture" || echo "$bench failed	-	-	-	-")
done <"$build/bench/benchmarks-once.txt"

printf '%-60s %13s %10s %10s %6s  %s\n' "benchmark" "entries" "ms" "floor ms" "ratio" "goal"
for row in "${rows[@]}"; do
    IFS=$'\t' read -r label entries ms floor_ms ratio verdict <<<"$row"
    printf '%-60s %13s %10s %10s %6s  %s\n' "$label" "$entries" "$ms" "$floor_ms" "$ratio" "$verdict"
done
exit $status
