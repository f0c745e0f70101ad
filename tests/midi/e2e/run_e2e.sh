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
# Tied to whoever started it (ctest, a script, a shell): should that end, by
# whatever signal, this run is asked to end (SIGTERM) and ends what it
# started, as on a Ctrl+C.
if [ "${R12_E2E_TIED:-}" != $$ ]; then
  export R12_E2E_TIED=$$
  exec setpriv --pdeathsig TERM bash "$0" "$@"
fi
# Where the mount namespace is allowed but the mount in it is not (a
# container's profile), the run says so and goes on on the shared /dev/shm.
if [ -z "${R12_E2E_OWN_SHM:-}" ] && unshare --mount true 2>/dev/null; then
  export R12_E2E_OWN_SHM=1
  exec unshare --mount bash -c 'refused=$(mount -t tmpfs -o mode=1777 tmpfs /dev/shm 2>&1) ||
    echo "run_e2e: no /dev/shm of its own (${refused:-mount refused}): the run uses the shared one" >&2
    exec bash "$0" "$@"' "$0" "$@"
fi
unset R12_E2E_TIED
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

here=$(dirname "$0")
source "$here/progress.sh"

# What the run starts carries a mark of the run in its environment (its
# server one of its own), which every program passes on: at its end the run
# finds all of it, whatever process group or session it went to (a JACK
# server takes a session of its own) and whoever adopted it once its parent
# died (a test killed without its destructors).
run=R12_E2E_RUN=$$.$(date +%s%N)
waiter=""
log=$(mktemp -t r12-jackd.XXXXXX)
stop_server() {
  # Once, whatever comes meanwhile: a Ctrl+C that also ends ctest brings this
  # run a SIGTERM too, and what it writes may find no reader any more.
  trap '' INT TERM HUP PIPE
  [ -z "$waiter" ] || kill "$waiter" 2>/dev/null
  # What the test left running (a simulator whose test crashed or timed out;
  # everything when the run was interrupted) goes first: a client that
  # outlives its server upsets the next server of the same name. Each is
  # asked to end and killed only once it stands still: a JACK process killed
  # while it makes libjack's metadata store leaves it half made, a JACK
  # server killed keeps its place in JACK's registry of servers, and a
  # server's end waits up to 5 s, asleep, for a client that does not answer
  # (a test's own server among them).
  end_processes 10 marked "$run"
  end_processes 10 marked "$run-server"
  wait
  rm -f "$log"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# One run at a time on the machine. The lock file is only read: a file
# another user made can be opened so too.
{ exec 9<"$lock"; } 2>/dev/null || exec 9>>"$lock"
if ! flock -n 9; then
  echo "run_e2e: another end-to-end run on this machine has the JACK server (lock $lock): waiting for it, up to $lock_wait s" >&2
  waited=$SECONDS
  # Waited for in the background, so that a signal ends the run at once; the
  # lock, taken on the descriptor this shell shares, stays with the shell.
  flock -w "$lock_wait" 9 &
  waiter=$!
  wait "$waiter"
  taken=$?
  waiter=""
  if [ "$taken" -ne 0 ]; then
    echo "run_e2e: the other run still has the JACK server after $lock_wait s" >&2
    exit 1
  fi
  echo "run_e2e: had the JACK server after $((SECONDS - waited)) s" >&2
fi

# A store of JACK's metadata left half made by a process that ended while it
# made it holds every JACK process of this user at its start, this run's
# server and clients too: the run says so and stops rather than wait on it.
bash "$here/jack_store.sh" || exit 1

# A server of that name left by a run that died is used as it is.
# Synchronous mode (-S): the server waits for every client's cycle, so that a
# client without real-time scheduling on a busy machine loses no MIDI. A short
# client time-out (-t 500): in synchronous mode a client that dies without
# closing holds the whole server for ten time-outs, 5 s, before it is dropped
# (the simulator closes its client when it is stopped).
if ! jack_lsp >/dev/null 2>&1; then
  env "$run-server" jackd -n "$JACK_DEFAULT_SERVER" --no-realtime -S -t 500 -d dummy -r 48000 -p 256 >"$log" 2>&1 9>&- &
  server_pid=$!
  # A busy machine starts a server slowly: the run waits while it works on
  # its start or says more, and gives up once it stood still and said nothing
  # more for 10 s.
  if ! server_up "$server_pid" "$log" 10; then
    if [ -n "$(progress "$server_pid")" ]; then
      echo "run_e2e: the JACK server did not come up: it runs, and has stood still and said nothing more for 10 s:" >&2
    else
      echo "run_e2e: the JACK server did not come up: it ended:" >&2
    fi
    cat "$log" >&2
    if grep -q "Too many servers already active" "$log"; then
      echo "run_e2e: JACK's registry of servers is full: servers killed under other names keep their entries." >&2
      bash "$here/jack_registry.sh" >&2
    fi
    exit 1
  fi
fi

# The lock stays with this script alone: a process the test leaves behind
# must not hold it for every later run. The test runs in a session of its
# own, out of reach of a Ctrl+C at the terminal: the run ends it, and all it
# started, when it is interrupted.
env "$run" setsid "$test_bin" "$@" 9>&- &
wait $!
status=$?
# A failed run shows what the server said: a client it dropped, xruns.
if [ "$status" -ne 0 ] && [ -s "$log" ]; then
  echo "run_e2e: the JACK server's log:" >&2
  cat "$log" >&2
fi
exit "$status"
