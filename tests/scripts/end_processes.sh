# Sourced by scripts/with-simulator and its tests: ends processes that may be
# JACK's. A JACK process killed while it makes libjack's metadata store leaves
# the store half made, and every later JACK process of the user then waits at
# its start for good (tests/midi/e2e/jack_store.sh); and a busy machine slows
# an end, it does not stop it. So each process is asked to end (SIGTERM, and
# SIGCONT to one that is stopped) and given the time it works on its end; only
# one that stands still is killed.
#   end_processes <seconds> <pid | -process group>...
#       asks each to end, waits while one of them works on its end, and kills
#       what is left once none did for <seconds> (the caller waits for its
#       own children)
#   wait_while_busy <seconds> <pid | -process group>...
#       waits while one of them works (runs, or took processor time since the
#       last look); true once all ended, false once none worked for <seconds>

# "pid state processor-time" of each process named that is still there (from
# /proc, after each process's name, which is in parentheses); one that ended
# and is not yet waited for is not listed.
processes_progress() {
  cat /proc/[0-9]*/stat 2>/dev/null | awk -v named=" $* " '{
    match($0, /.*\) /)
    split(substr($0, RLENGTH + 1), field, " ")
    if (field[1] != "Z" && (index(named, " " $1 " ") || index(named, " -" field[3] " ")))
      print $1, field[1], field[12] + field[13]
  }'
}

wait_while_busy() {
  local seconds=$1 last="" now still_since=$SECONDS
  shift
  while now=$(processes_progress "$@") && [ -n "$now" ]; do
    if [ "$now" != "$last" ] || grep -q ' [RD] ' <<<"$now"; then
      last=$now
      still_since=$SECONDS
    elif [ $((SECONDS - still_since)) -ge "$seconds" ]; then
      return 1
    fi
    sleep 0.1
  done
}

end_processes() {
  local seconds=$1
  shift
  [ $# -gt 0 ] || return 0
  kill -TERM -- "$@" 2>/dev/null
  kill -CONT -- "$@" 2>/dev/null
  wait_while_busy "$seconds" "$@" || kill -KILL -- "$@" 2>/dev/null
}
