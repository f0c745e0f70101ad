#!/usr/bin/env bash
# JACK's metadata store: one Berkeley DB environment for each user,
# /dev/shm/jack_db-UID, which every JACK process of the user, server or
# client, opens as it starts its client (a server as it starts). A server that
# ends normally removes it; the next JACK process makes it anew. A process
# that ends while it makes it (killed, or ending with a thread still inside
# libjack's start) leaves it half made, and from then on every JACK process of
# the user, servers too, waits at its start for good.
#   jack_store.sh   starts one JACK client that looks for a server that is
#                   not there (so no server is touched) and waits while it
#                   works (runs, or takes processor time); exits 0 once it got
#                   past the store, 1 saying so when it stood still (asleep
#                   or stopped, no processor time) for R12_JACK_STORE_STILL
#                   seconds (5) inside its start, or spun there: took that
#                   much processor time, where a start takes milliseconds
set -u
here=$(dirname "$0")
source "$here/progress.sh"
store=/dev/shm/jack_db-$(id -u)
still_limit=${R12_JACK_STORE_STILL:-5}
spin_limit=$((still_limit * $(getconf CLK_TCK)))

JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=r12-store-check jack_lsp >/dev/null 2>&1 &
client=$!

last=""
still_since=$SECONDS
held=""
while now=$(progress "$client") && [ -n "$now" ]; do
  if [ "${now#* }" -ge "$spin_limit" ]; then
    held="it spun there, taking $still_limit s of processor time"
  elif worked "$last" "$now"; then
    last=$now
    still_since=$SECONDS
  elif [ $((SECONDS - still_since)) -ge "$still_limit" ]; then
    held="it stood still there for $still_limit s (no processor time)"
  fi
  [ -z "$held" ] || break
  sleep 0.1
done
if [ -n "$held" ]; then
  # Waiting on the store, it holds nothing of it: asked to end, it goes as
  # it stands.
  end_processes "$still_limit" echo "$client"
  wait "$client" 2>/dev/null
  cat >&2 <<EOF
JACK's metadata store ($store) holds every JACK client of this user at its start:
a JACK client started to check it did not get past it: $held.
A JACK process of yours ended while it was making the store (or is stopped while it holds it),
and no JACK server or client of yours starts until the store is cleared:
end your JACK processes (SIGTERM), then move the store aside: mv $store $store.held
EOF
  exit 1
fi
wait "$client" 2>/dev/null
exit 0
