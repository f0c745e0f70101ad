#!/usr/bin/env bash
# Runs an end-to-end MIDI test over JACK: starts a JACK server with the dummy
# driver when none runs, runs the test, and stops the server it started.
set -u
test_bin=$1
shift

# Clients never start a server of their own; the audio device is never asked for.
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1

jack_running() { jack_lsp >/dev/null 2>&1; }

server_pid=""
log=$(mktemp -t r12-jackd.XXXXXX)
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -f "$log"
}
trap stop_server EXIT

if ! jack_running; then
  if ! command -v jackd >/dev/null 2>&1; then
    echo "run_e2e: jackd is not installed (Debian package jackd2)" >&2
    exit 1
  fi
  jackd --no-realtime -d dummy -r 48000 -p 256 >"$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    jack_running && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! jack_running; then
    echo "run_e2e: the JACK server did not come up:" >&2
    cat "$log" >&2
    exit 1
  fi
fi

"$test_bin" "$@"
