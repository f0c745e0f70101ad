#!/usr/bin/env bash
# JACK's registry of servers, one for the whole machine (shared memory,
# /dev/shm/jack-shm-registry): eight entries, each a server's name and
# process id. A server that ends frees its entry; a killed one keeps it until
# a server of the same name (and user) starts. Once eight entries are taken,
# no server of a new name starts ("Too many servers already active").
#   jack_registry.sh          lists the entries, each running or dead
#   jack_registry.sh --free   frees the entries of this user's dead servers:
#                             starts a server (dummy driver) under each of
#                             their names and stops it, in turn with the
#                             end-to-end runs
# Without a JACK server running on the machine, removing the registry's file
# frees it as well.
set -u
registry=/dev/shm/jack-shm-registry
# The end-to-end runs' lock (run_e2e.sh): a server started here must not
# meet one of theirs under the same name.
lock=/tmp/r12-e2e-jack.lock

# The header: magic, protocol, type, size, header length, entry length; then
# the eight entries of 264 bytes: the process id, the name "jack-<uid>:<name>:".
entries=8
first=24
stride=264
word() { od -An -t d4 -j "$1" -N 4 "$registry" | tr -d ' '; }

if [ ! -r "$registry" ]; then
  echo "JACK's registry of servers: none ($registry): no server has run since the machine started"
  exit 0
fi
if [ "$(word 16)" != $((first + entries * stride)) ]; then
  echo "JACK's registry of servers ($registry) is not of the layout this script reads" >&2
  exit 1
fi

dead=()
echo "JACK's registry of servers ($registry):"
for ((i = 0; i < entries; i++)); do
  at=$((first + i * stride))
  pid=$(word "$at")
  [ "$pid" -ne 0 ] || continue
  entry=$(tail -c +$((at + 5)) "$registry" | head -c 257 | tr '\0' '\n' | head -n 1)
  owner=${entry#jack-}
  owner=${owner%%:*}
  name=${entry#jack-*:}
  name=${name%:}
  if [ -d "/proc/$pid" ]; then
    state="running"
  else
    state="dead"
    [ "$owner" = "$(id -u)" ] && dead+=("$name")
  fi
  echo "  \"$name\" (user $owner, process $pid): $state"
done
[ ${#dead[@]} -gt 0 ] || { echo "  no dead server of this user"; exit 0; }
if [ "${1:-}" != "--free" ]; then
  echo "  $0 --free frees the entries of the dead servers of this user"
  exit 0
fi

{ exec 9<"$lock"; } 2>/dev/null || exec 9>>"$lock"
flock 9
source "$(dirname "$0")/progress.sh"
export JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
log=$(mktemp -t r12-jack-registry.XXXXXX)
# Each server started here is asked to end when it has done its work, or when
# this script is interrupted, and killed only once it stands still (see
# run_e2e.sh).
server=""
end_server() {
  [ -z "$server" ] || end_processes 10 echo "$server"
  wait
  server=""
}
trap 'trap "" INT TERM HUP PIPE; end_server; rm -f "$log"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
status=0
for name in "${dead[@]}"; do
  setpriv --pdeathsig TERM jackd -n "$name" --no-realtime -d dummy >"$log" 2>&1 9>&- &
  server=$!
  if JACK_DEFAULT_SERVER=$name server_up "$server" "$log" 10; then
    echo "  freed \"$name\""
  else
    echo "  could not start a server under \"$name\":" >&2
    cat "$log" >&2
    status=1
  fi
  end_server
done
exit $status
