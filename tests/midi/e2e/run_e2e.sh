#!/usr/bin/env bash
# Runs an end-to-end MIDI test over JACK, on a JACK server of its own (dummy
# driver, server name "r12-e2e"), so that a server the user runs is never
# disturbed and no other client shows up in the port lists. The server is
# stopped afterwards.
#
# Runs side by side take turns through a lock of the whole machine, whatever
# their TMPDIR: the names of the servers the tests start are fixed, and JACK's
# registry of servers is the machine's (tests/midi/e2e/jack_registry.sh). A
# run waits for its turn up to R12_E2E_LOCK_WAIT seconds (as long as another
# checkout's whole end-to-end run takes; CMake adds it to these tests'
# time-outs) and says when it waits.
#
# JACK keeps its registry of servers, its servers' sockets and semaphores and
# libjack's metadata store (tests/midi/e2e/jack_store.sh) in /dev/shm, one of
# each for all of a user's JACK processes. Where the run can have a mount
# namespace (root), its JACK gets a /dev/shm of its own, which goes with the
# run: whatever a test kills or leaves there touches neither the user's JACK
# nor the next run's. Either way the run first checks that the metadata store
# lets a JACK client start, and stops saying so when it does not.
set -u
if [ -z "${R12_E2E_OWN_SHM:-}" ] && unshare --mount true 2>/dev/null; then
  export R12_E2E_OWN_SHM=1
  exec unshare --mount bash -c 'mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec bash "$0" "$@"' "$0" "$@"
fi
test_bin=$1
shift
lock=/tmp/r12-e2e-jack.lock
lock_wait=${R12_E2E_LOCK_WAIT:-900}

# Clients never start a server themselves and use ours; the server never asks
# for the audio device.
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1
export JACK_DEFAULT_SERVER=r12-e2e

if ! command -v jackd >/dev/null 2>&1; then
  echo "run_e2e: jackd is not installed (Debian package jackd2)" >&2
  exit 1
fi

# One run at a time on the machine. The lock file is only read: a file
# another user made can be opened so too.
{ exec 9<"$lock"; } 2>/dev/null || exec 9>>"$lock"
if ! flock -n 9; then
  echo "run_e2e: another end-to-end run on this machine has the JACK server (lock $lock): waiting for it, up to $lock_wait s" >&2
  waited=$SECONDS
  if ! flock -w "$lock_wait" 9; then
    echo "run_e2e: the other run still has the JACK server after $lock_wait s" >&2
    exit 1
  fi
  echo "run_e2e: had the JACK server after $((SECONDS - waited)) s" >&2
fi

# A store of JACK's metadata left half made by a process that ended while it
# made it holds every JACK process of this user at its start, this run's
# server and clients too: the run says so and stops rather than wait on it.
bash "$(dirname "$0")/jack_store.sh" || exit 1

jack_running() { jack_lsp >/dev/null 2>&1; }

server_pid=""
test_pid=""
log=$(mktemp -t r12-jackd.XXXXXX)
# The state and processor time of each process still there, of the server or
# of the test's process group (from /proc, after each name, which is in
# parentheses); a process ended but not yet waited for is not listed.
server_progress() { sed 's/^.*) //' "/proc/$server_pid/stat" 2>/dev/null | awk '$1 != "Z" { print $1, $12 + $13 }'; }
group_progress() {
  cat /proc/[0-9]*/stat 2>/dev/null | awk -v group="$test_pid" '{
    split(substr($0, match($0, /\) [A-Za-z] /) + 2), field, " ")
    if (field[3] == group && field[1] != "Z") print field[1], field[12] + field[13]
  }'
}
# Waits while what `$1` lists works on its end (one of them runs, or took
# processor time since the last look): a busy machine slows an end, it does
# not stop it. False once it stood still for `$2` seconds without ending.
ended_while_busy() {
  local last="" now still_since=$SECONDS
  while now=$($1) && [ -n "$now" ]; do
    if [ "$now" != "$last" ] || grep -q '^[RD]' <<<"$now"; then
      last=$now
      still_since=$SECONDS
    elif [ $((SECONDS - still_since)) -ge "$2" ]; then
      return 1
    fi
    sleep 0.1
  done
}
stop_server() {
  # Whatever the test left running (a simulator whose test crashed or timed
  # out) goes first: a client that outlives its server upsets the next server
  # of the same name. Each is asked to end and killed only once it stands
  # still: a JACK process killed while it makes libjack's metadata store
  # leaves it half made.
  if [ -n "$test_pid" ]; then
    kill -TERM -- "-$test_pid" 2>/dev/null
    ended_while_busy group_progress 3 || kill -KILL -- "-$test_pid" 2>/dev/null
  fi
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    ended_while_busy server_progress 10 || kill -9 "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -f "$log"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# A server of that name left by a run that died is used as it is.
# Synchronous mode (-S): the server waits for every client's cycle, so that a
# client without real-time scheduling on a busy machine loses no MIDI. A short
# client time-out (-t 500): in synchronous mode a client that dies without
# closing holds the whole server for ten time-outs, 5 s, before it is dropped
# (the simulator closes its client when it is stopped).
if ! jack_running; then
  jackd -n "$JACK_DEFAULT_SERVER" --no-realtime -S -t 500 -d dummy -r 48000 -p 256 >"$log" 2>&1 9>&- &
  server_pid=$!
  # A busy machine starts a server slowly: the run waits while it runs and
  # says more (but its reports of late cycles, which it writes whether or not
  # it answers), and gives up once it said nothing more for 10 s.
  said=0
  said_since=$SECONDS
  until jack_running; do
    [ -n "$(server_progress)" ] || break
    now=$(grep -vc XRun "$log")
    if [ "$now" != "$said" ]; then
      said=$now
      said_since=$SECONDS
    elif [ $((SECONDS - said_since)) -ge 10 ]; then
      break
    fi
    sleep 0.1
  done
  if ! jack_running; then
    if [ -n "$(server_progress)" ]; then
      echo "run_e2e: the JACK server did not come up: it runs and has said nothing more for 10 s:" >&2
    else
      echo "run_e2e: the JACK server did not come up: it ended:" >&2
    fi
    cat "$log" >&2
    if grep -q "Too many servers already active" "$log"; then
      echo "run_e2e: JACK's registry of servers is full: servers killed under other names keep their entries." >&2
      bash "$(dirname "$0")/jack_registry.sh" >&2
    fi
    exit 1
  fi
fi

# The lock stays with this script alone: a process the test leaves behind
# must not hold it for every later run. The test runs in a process group of
# its own, which is ended with the server.
setsid "$test_bin" "$@" 9>&- &
test_pid=$!
wait "$test_pid"
status=$?
# A failed run shows what the server said: a client it dropped, xruns.
if [ "$status" -ne 0 ] && [ -s "$log" ]; then
  echo "run_e2e: the JACK server's log:" >&2
  cat "$log" >&2
fi
exit "$status"
