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
#                   runs; exits 0 once it got past the store, 1 saying so
#                   when it stood still (no processor time, asleep) for
#                   R12_JACK_STORE_STILL seconds (5) inside its start
set -u
store=/dev/shm/jack_db-$(id -u)
still_limit=${R12_JACK_STORE_STILL:-5}

JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=r12-store-check jack_lsp >/dev/null 2>&1 &
client=$!
# Its state and the processor time it has had, from /proc (after the name,
# which is in parentheses).
progress() { sed 's/^.*) //' "/proc/$client/stat" 2>/dev/null | awk '{ print $1, $12 + $13 }'; }

last=$(progress)
still_since=$SECONDS
while kill -0 "$client" 2>/dev/null; do
  now=$(progress)
  [ -n "$now" ] || break
  state=${now%% *}
  [ "$state" != Z ] || break  # ended, not yet waited for
  if [ "$now" != "$last" ] || [ "$state" = R ] || [ "$state" = D ]; then
    last=$now
    still_since=$SECONDS
  elif [ $((SECONDS - still_since)) -ge "$still_limit" ]; then
    # Asleep inside libjack's start, waiting on the store: it holds nothing
    # of it, so it can go as it stands.
    kill -KILL "$client" 2>/dev/null
    wait "$client" 2>/dev/null
    cat >&2 <<EOF
JACK's metadata store ($store) holds every JACK client of this user at its start:
a JACK client started to check it stood still there for $still_limit s (no processor time).
A JACK process of yours ended while it was making the store (or is stopped while it holds it),
and no JACK server or client of yours starts until the store is cleared:
end your JACK processes (SIGTERM), then move the store aside: mv $store $store.held
EOF
    exit 1
  fi
  sleep 0.1
done
wait "$client" 2>/dev/null
exit 0
