#!/usr/bin/env bash
# Requests per second and latency (p50, p99) of quorbit-leaderboard builds
# under wrk, at 1, 8 and 64 keep-alive connections, one build after the
# other in one run so that the machine is the same for all:
#
#   bench/leaderboard_load/wrk_compare.sh [--seconds S] LABEL=BINARY...
#
# Each build gets a fresh database with five full boards and is asked for a
# track's list (the request the game makes most); submits are measured by
# bench_leaderboard_load. Needs wrk and md5sum.
set -euo pipefail
seconds=10
if [[ "${1:-}" == "--seconds" ]]; then seconds=$2; shift 2; fi
[[ $# -gt 0 ]] || { echo "usage: $0 [--seconds S] LABEL=BINARY..." >&2; exit 2; }
command -v wrk >/dev/null || { echo "wrk is missing (apt-get install wrk)" >&2; exit 2; }
work=$(mktemp -d)
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
word=benchword
printf "%-10s %5s %10s %10s %10s\n" build conns "req/s" p50 p99
for entry in "$@"; do
  label=${entry%%=*}
  binary=${entry#*=}
  rm -f "$work"/lb.db*
  args=(--host 127.0.0.1 --port 0 --db "$work/lb.db" --word "$word")
  # Builds with a per-address submit limit: all seeding comes from here.
  if "$binary" --help | grep -q -- --submits-per-minute; then args+=(--submits-per-minute 0 --max-per-address 128); fi
  "$binary" "${args[@]}" >"$work/out" 2>"$work/err" &
  pid=$!
  for _ in $(seq 100); do grep -q "listening on" "$work/out" && break; sleep 0.1; done
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/out" | head -n1)
  [[ -n "$port" ]] || { echo "$label did not start: $(cat "$work/err")" >&2; exit 1; }
  for track in Test_Track Lazcon Narp Yuurot Babstar; do
    for i in $(seq 0 19); do
      time=$((90000 + 500 * i))
      digest=$(printf '%s' "Seed$i$track$time$word" | md5sum | cut -c1-32)
      curl -s -o /dev/null "http://127.0.0.1:$port/leaderboards/qb_submittime.php?driver=Seed$i&trackname=$track&laptime=$time&mdfive=$digest"
    done
  done
  url="http://127.0.0.1:$port/leaderboards/qb_leaderboard.php?trackname=Lazcon"
  for conns in 1 8 64; do
    threads=$(( conns < 2 ? 1 : 2 ))
    wrk -t"$threads" -c"$conns" -d"${seconds}s" --latency "$url" >"$work/wrk" 2>&1
    rps=$(awk '/^Requests\/sec/ {print $2}' "$work/wrk")
    p50=$(awk '$1 == "50%" {print $2}' "$work/wrk")
    p99=$(awk '$1 == "99%" {print $2}' "$work/wrk")
    errors=$(grep -E "Non-2xx|Socket errors" "$work/wrk" | tr -s ' ' | tr '\n' ';' || true)
    printf "%-10s %5d %10s %10s %10s %s\n" "$label" "$conns" "$rps" "$p50" "$p99" "$errors"
  done
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
done
