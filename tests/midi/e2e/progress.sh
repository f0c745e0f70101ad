# Sourced by the end-to-end scripts: whether a process works on what it does,
# read in one place. A busy machine slows a JACK process's start or end, it
# does not stop it, so a wait on one goes on while it works (it runs, or took
# processor time since the last look) and gives up only once it stood still.

# One line "state ticks" for each process given by its id that is still
# there: its state and the processor time it has had, in clock ticks, from
# /proc/PID/stat after its name (which is in parentheses and may hold
# anything, a parenthesis too). A process ended but not yet waited for (Z) is
# not listed.
progress() {
  local pid files=()
  for pid; do files+=("/proc/$pid/stat"); done
  [ ${#files[@]} -gt 0 ] || return 0
  # A process that ended meanwhile is left out, whatever the caller's
  # pipefail.
  { cat "${files[@]}" 2>/dev/null || true; } | awk '{ sub(/^.*\) /, ""); if ($1 != "Z") print $1, $12 + $13 }'
}

# Whether what `progress` printed shows work since the last look, which was
# `$1`: another reading, or one of them running (R) or in the disk (D).
worked() { [ "$2" != "$1" ] || grep -q '^[RD]' <<<"$2"; }

# The ids of the processes whose environment holds `$1` (NAME=VALUE): what a
# run started, marked in the environment its programs pass on, whatever
# process group or session they went to and whoever adopted them.
marked() { grep -lzxF -- "$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3; }

# Ends the processes whose ids the command `$2...` prints, those it lists
# later too: each is asked (SIGTERM, then SIGCONT, for a stopped process takes
# the request only once continued), the wait goes on while any of them works
# on its end, and those left once all stood still for `$1` seconds are killed.
end_processes() {
  local still=$1 last="" now pids pid since=$SECONDS
  local -A asked=()
  shift
  while pids=$("$@") && now=$(progress $pids) && [ -n "$now" ]; do
    for pid in $pids; do
      [ -z "${asked[$pid]:-}" ] || continue
      asked[$pid]=1
      kill -TERM "$pid" 2>/dev/null
      kill -CONT "$pid" 2>/dev/null
      since=$SECONDS
    done
    if worked "$last" "$now"; then
      last=$now
      since=$SECONDS
    elif [ $((SECONDS - since)) -ge "$still" ]; then
      kill -KILL $pids 2>/dev/null
    fi
    sleep 0.1
  done
}

# The wait the others share: while the reading the command `$2...` prints
# shows work since the last look (`worked`). True once it prints nothing,
# false once it read the same, with nothing running, for `$1` seconds.
wait_on_reading() {
  local still=$1 last="" now since=$SECONDS
  shift
  while now=$("$@") && [ -n "$now" ]; do
    if worked "$last" "$now"; then
      last=$now
      since=$SECONDS
    elif [ $((SECONDS - since)) -ge "$still" ]; then
      return 1
    fi
    sleep 0.1
  done
}

# Nothing once the command `$3...` succeeds; else how far process `$1` is and
# how much it said into the file `$2` (but for its reports of late cycles,
# which a running JACK server writes whether or not it answers).
readiness() {
  local pid=$1 log=$2 now
  shift 2
  "$@" && return 0
  now=$(progress "$pid")
  [ -z "$now" ] || printf '%s\nsaid %s\n' "$now" "$(grep -vc XRun "$log")"
}

# Waits until the command `$4...` succeeds, while process `$1`, which writes
# to the file `$2`, works or says more. False once the process ended, or once
# it stood still and said nothing more for `$3` seconds.
ready_while_working() {
  local pid=$1 log=$2 still=$3
  shift 3
  # The reading ends when the command succeeds or the process ends.
  wait_on_reading "$still" readiness "$pid" "$log" "$@" && [ -n "$(progress "$pid")" ]
}

# Whether the JACK server that JACK_DEFAULT_SERVER names answers a client.
jack_answers() { jack_lsp >/dev/null 2>&1; }

# Waits until the JACK server that JACK_DEFAULT_SERVER names answers a client,
# the server being process `$1`, which writes to the file `$2`, while it works
# on its start or says more; false once it ended, or stood still and said
# nothing more for `$3` seconds.
server_up() { ready_while_working "$1" "$2" "$3" jack_answers; }

# The ids of the processes of the process group `$1`.
in_group() {
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v group="$1" '{ pid = $1; sub(/^.*\) /, ""); if ($3 == group) print pid }'
}

# The reading of the processes whose ids the command `$1...` prints.
progress_of() { progress $("$@"); }

# Waits while any of the processes whose ids the command `$2...` prints works
# (runs, or took processor time since the last look): true once none is
# left, false once they all stood still for `$1` seconds.
wait_while_working() {
  local still=$1
  shift
  wait_on_reading "$still" progress_of "$@"
}
