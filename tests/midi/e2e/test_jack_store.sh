#!/usr/bin/env bash
# libjack's metadata store left half made, as a JACK process that ended while
# it made the store's database leaves it (the file it made the database in,
# which every later JACK process of the user waits to see go, for good): the
# end-to-end run says so and stops instead of waiting on it, and runs once the
# store is moved aside. The check ends too when its client spins in its start
# (a stand-in for jack_lsp that never stops working). All of it with a
# /dev/shm and a lock of the runs of its own (own_shm.sh), so that nothing
# else on the machine is touched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/own_shm.sh"
source "$here/progress.sh"
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# A client that spins: the check says so once it took R12_JACK_STORE_STILL
# seconds of processor time, and ends it. Given up on, as failed, once the
# spinning client took ten times that.
standin=$(mktemp -d)
printf '#!/bin/sh\nwhile :; do :; done\n' >"$standin/jack_lsp"
chmod +x "$standin/jack_lsp"
mark=R12_STORE_CHECK=$$
env "$mark" PATH="$standin:$PATH" R12_JACK_STORE_STILL=1 bash "$here/jack_store.sh" 2>"$standin/said" &
check=$!
until ! kill -0 "$check" 2>/dev/null; do
  spun=$(progress $(marked "$mark") | awk '{ if ($2 > most) most = $2 } END { print most + 0 }')
  if [ "$spun" -ge $((10 * $(getconf CLK_TCK))) ]; then
    fail "the check still waits on a client that spun for 10 s of processor time"
    end_processes 5 marked "$mark"
  fi
  sleep 0.1
done
wait "$check"
status=$?
cat "$standin/said"
[ "$status" -eq 1 ] || fail "the check of a spinning client ended with $status, not 1"
grep -qF "it spun there, taking 1 s of processor time" "$standin/said" || fail "the check does not say that its client spun"
[ -z "$(marked "$mark")" ] || fail "the spinning client was left running"
rm -rf "$standin"

store=/dev/shm/jack_db-$(id -u)
JACK_DEFAULT_SERVER=r12-store-none jack_lsp >/dev/null 2>&1
rm -f "$store/metadata.db" && : >"$store/__db.metadata.db" || exit 1
out=/dev/shm/run.out
# In a process group of its own, so that what waits on the store can go with
# it should the run hang: a process waiting there holds nothing of it.
setsid bash "$here/run_e2e.sh" true >"$out" 2>&1 &
run=$!
for _ in $(seq 1 1200); do
  kill -0 "$run" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$run" 2>/dev/null; then
  fail "the run still waited on the held store after 120 s"
  kill -KILL -- "-$run"
fi
wait "$run"
status=$?
cat "$out"
[ "$status" -ne 0 ] || fail "the run went on over a held store"
for line in "JACK's metadata store ($store) holds every JACK client of this user at its start" \
  "end your JACK processes (SIGTERM), then move the store aside: mv $store $store.held"; do
  grep -qF -- "$line" "$out" || fail "the failed run does not say: $line"
done

mv "$store" "$store.held"
bash "$here/run_e2e.sh" true || fail "the run after the store was moved aside"
exit $failed
