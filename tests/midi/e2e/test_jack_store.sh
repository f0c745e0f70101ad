#!/usr/bin/env bash
# libjack's metadata store left half made, as a JACK process that ended while
# it made the store's database leaves it (the file it made the database in,
# which every later JACK process of the user waits to see go, for good): the
# end-to-end run says so and stops instead of waiting on it, and runs once the
# store is moved aside. All of it with a /dev/shm and a lock of the runs of its
# own (own_shm.sh), so that nothing else on the machine is touched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/own_shm.sh"
failed=0
fail() { echo "FAILED: $*"; failed=1; }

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
