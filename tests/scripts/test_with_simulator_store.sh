#!/usr/bin/env bash
# scripts/with-simulator over libjack's metadata store left half made, as a
# JACK process that ended while it made the store leaves it (planted as
# tests/midi/e2e/test_jack_store.sh plants it): the launcher stops before
# anything of it waits on JACK, saying what scripts/test's check of the store
# says, with its exit status, and starts nothing. All of it with a /dev/shm of
# its own (own_shm.sh), so that nothing else on the machine is touched.
#   test_with_simulator_store.sh <scripts/with-simulator> <build folder>/bin
set -u
if [ -r /dev/snd/seq ] && [ -w /dev/snd/seq ]; then
  echo "skipped: the ALSA sequencer is there, so the launcher does not use JACK"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../midi/e2e/own_shm.sh"
source "$here/../midi/e2e/progress.sh"
launcher=$1
bin=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }
# The check gives the client it starts 1 s to get past the store, here and
# for the launcher alike.
export R12_JACK_STORE_STILL=1

store=/dev/shm/jack_db-$(id -u)
JACK_DEFAULT_SERVER=r12-store-none jack_lsp >/dev/null 2>&1
rm -f "$store/metadata.db" && : >"$store/__db.metadata.db" || exit 1

bash "$here/../midi/e2e/jack_store.sh" 2>"$work/check-said"
check_status=$?
[ "$check_status" -ne 0 ] || fail "scripts/test's check of the store passed over the planted store"

# The programs of the build, in a build folder of the test's, which takes the
# launcher's log.
mkdir -p "$work/build/bin"
ln -s "$bin/rodazed12-editor" "$bin/r12_sim_instrument" "$work/build/bin/"
# In a process group of its own, so that what waits on the store can go with
# it should the launcher wait there.
setsid "$launcher" --server r12-e2e-simstore "$work/build/bin" >"$work/out" 2>"$work/err" &
launcher_pid=$!
if ! wait_while_working 10 in_group "$launcher_pid"; then
  fail "the launcher stood still for 10 s without ending, waiting on the held store"
  ps -o pid=,stat=,args= -g "$launcher_pid"
  end_processes 10 in_group "$launcher_pid"
fi
wait "$launcher_pid"
status=$?
echo "the launcher ended with $status and said:"
cat "$work/out" "$work/err"
[ "$status" -eq "$check_status" ] || fail "the launcher ended with $status, not $check_status as scripts/test's check"
diff -u "$work/check-said" "$work/err" || fail "the launcher did not say what scripts/test's check said (above)"
[ ! -s "$work/out" ] || fail "the launcher said it started something"
[ ! -s "$work/build/simulator-r12-e2e-simstore.log" ] || fail "the launcher started a server or the simulator"
exit $failed
