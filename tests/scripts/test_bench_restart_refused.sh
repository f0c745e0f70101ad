#!/usr/bin/env bash
# bench_restart beside a JACK server that ends at its start: a stand-in jackd,
# on PATH for this run only, says what jackd says when JACK's registry of
# servers is full and ends. Every benchmark on the plain server fails at once,
# saying that the server ended and what it said, and that the registry is full.
#   test_bench_restart_refused.sh <build folder>/bin/bench_restart
set -u
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/jackd" <<'STANDIN'
#!/bin/sh
echo "jackdmp stand-in"
echo "Too many servers already active" >&2
exit 255
STANDIN
chmod +x "$work/jackd"

out=$(PATH="$work:$PATH" "$bench" --benchmark_filter=PlainServer --benchmark_min_time=0.001 2>&1)
echo "$out"
failures=0
for name in QuitWithTheServerStopped PortsAfterCleanEnd PortsAfterKill; do
  line=$(printf '%s\n' "$out" | grep -A3 "Restart/PlainServer/$name" | tr '\n' ' ')
  for said in "ended at its start (exit code 255)" "Too many servers already active" "registry of servers is full"; do
    if [[ "$line" != *"$said"* ]]; then
      echo "FAIL: Restart/PlainServer/$name does not say: $said" >&2
      failures=$((failures + 1))
    fi
  done
done
exit $((failures > 0))
