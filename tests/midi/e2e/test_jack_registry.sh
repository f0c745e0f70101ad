#!/usr/bin/env bash
# JACK's registry of servers filled by servers killed under names of their
# own: the end-to-end run says that it is full, which servers hold it and how
# to free it; jack_registry.sh --free frees it, and the run then starts its
# server. All of it with a /dev/shm (JACK's registry, sockets, semaphores)
# and a lock of the runs of its own, so that nothing else on the machine is
# touched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/own_shm.sh"
failed=0
fail() { echo "FAILED: $*"; failed=1; }

source "$here/progress.sh"
# A server still starting when the test is interrupted is ended with it.
server=""
trap 'trap "" INT TERM HUP PIPE; [ -z "$server" ] || end_processes 10 echo "$server"; wait' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

for i in 0 1 2 3 4 5 6 7; do
  setpriv --pdeathsig TERM jackd -n "r12-registry-$i" --no-realtime -d dummy >/dev/null 2>&1 &
  server=$!
  until JACK_DEFAULT_SERVER=r12-registry-$i jack_lsp >/dev/null 2>&1; do
    kill -0 "$server" 2>/dev/null || { echo "the server r12-registry-$i did not start"; exit 1; }
    sleep 0.1
  done
  # As a crash: the server keeps its entry.
  kill -KILL "$server"
  wait "$server" 2>/dev/null
  server=""
done

said=$(bash "$here/run_e2e.sh" true 2>&1)
status=$?
echo "$said"
[ "$status" -ne 0 ] || fail "the run started a server in a full registry"
for line in "JACK's registry of servers is full" '"r12-registry-7" (user' "jack_registry.sh --free"; do
  grep -qF -- "$line" <<<"$said" || fail "the failed run does not say: $line"
done

bash "$here/jack_registry.sh" --free || fail "jack_registry.sh --free"
bash "$here/run_e2e.sh" true || fail "the run after jack_registry.sh --free"
exit $failed
