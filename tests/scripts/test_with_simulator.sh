#!/usr/bin/env bash
# scripts/with-simulator over a build's own programs, on the offscreen
# platform and a JACK server name of the test's own: the editor comes up
# without the box of a start without MIDI, its ports and the simulator's are
# connected both ways, and once the editor ends, however it ends, nothing the
# launcher started is left, while a server it found running is left running.
# A second run on the server of one still running is refused, from whichever
# build folder. Over stand-ins for the editor and the simulator that end
# slowly, the launcher kills only what stands still once asked to end, and
# continues what is stopped and waits while it works on its end.
#   test_with_simulator.sh <scripts/with-simulator> <build folder>/bin
set -u
launcher=$1
bin=$2
source "$(dirname "$0")/../midi/e2e/progress.sh"
server=r12-e2e-simrun
export QT_QPA_PLATFORM=offscreen JACK_DEFAULT_SERVER=$server JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
unset XDG_CONFIG_HOME
ulimit -c 0  # the crashes below leave no core files

if [ -r /dev/snd/seq ] && [ -w /dev/snd/seq ]; then
  echo "skipped: the ALSA sequencer is there, so the editor and the simulator do not use JACK"
  exit 77
fi

[ -x "$bin/r12_jack_watch" ] || { echo "no $bin/r12_jack_watch: build the tests first" >&2; exit 1; }

work=$(mktemp -d)
launcher_pid="" own_server="" watch_pid=""
failures=0 case=""
cleanup() {
  [ -n "$launcher_pid" ] && end_processes 10 in_group "$launcher_pid"
  stop_watch
  stop_own_server
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

fail() {
  echo "FAIL ($case): $*" >&2
  failures=$((failures + 1))
}

# Polls a condition for up to `seconds`.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# While the launcher starts the simulator and the editor, the test watches
# the server through one client that stays on it (r12_jack_watch), never
# through clients that come and go such as jack_lsp: one leaving while
# another opens can stop the server's graph (tests/common/jack_watch_main.cpp).
start_watch() {
  "$bin/r12_jack_watch" "$server" 60000 >"$work/watch" 2>/dev/null &
  watch_pid=$!
}
stop_watch() {
  [ -n "$watch_pid" ] || return 0
  kill -TERM "$watch_pid" 2>/dev/null
  wait "$watch_pid" 2>/dev/null
  watch_pid=""
}
# "from -> to" for every connection of the server's ports, as the watching
# client last listed them.
connections() {
  awk '$0 == "PORTS" { block = ""; next }
       $0 == "END" { last = block; next }
       { block = block $0 "\n" }
       END {
         n = split(last, line, "\n")
         for (i = 1; i <= n; i++) {
           if (line[i] ~ /^\t\t/) print port " -> " substr(line[i], 3)
           else if (line[i] ~ /^\t/) port = substr(line[i], 2)
         }
       }' "$work/watch" 2>/dev/null
}
connected_both_ways() {
  local c
  c=$(connections)
  grep -qx "CoreMIDI:outport -> Rodazed 12 Sim:inport" <<<"$c" &&
    grep -qx "Rodazed 12 Sim:outport -> CoreMIDI:inport" <<<"$c"
}
gone() { ! kill -0 "$1" 2>/dev/null; }
launcher_gone() { gone "$launcher_pid"; }
connected_or_ended() { connected_both_ways || launcher_gone; }

# A server of that name running before the launcher, as a user's would.
start_own_server() {
  jackd -n "$server" --no-realtime -S -t 500 -d dummy -r 48000 -p 256 >"$work/own-server.log" 2>&1 &
  own_server=$!
  server_up "$own_server" "$work/own-server.log" 10 || { cat "$work/own-server.log" >&2; return 1; }
}
stop_own_server() {
  [ -n "$own_server" ] || return 0
  end_processes 10 echo "$own_server"
  wait "$own_server" 2>/dev/null
  own_server=""
}

# The launcher started as from a terminal (a session of its own, whose
# process group a Ctrl+C reaches, and SIGINT not ignored; ended with this
# script should this script be killed), on the server of the test.
#   launch <its home, for its output> <build folder>/bin
launch() {
  HOME="$1" setsid setpriv --pdeathsig TERM env --default-signal=INT "$launcher" --server "$server" "$2" >"$1/out" 2>"$1/err" &
  launcher_pid=$!
}
# Once the editor was told to end: the launcher's exit status in $status,
# and nothing of its process group left.
launcher_ended() {
  # While it ends what it started, the launcher works (it looks at them):
  # one that stands still is stuck.
  if ! wait_while_working 10 echo "$launcher_pid"; then
    fail "the launcher did not end"
    end_processes 10 in_group "$launcher_pid"
  fi
  wait "$launcher_pid"
  status=$?
  if kill -0 -- "-$launcher_pid" 2>/dev/null; then
    fail "something of the launcher's process group was left"
    end_processes 10 in_group "$launcher_pid"
  fi
  launcher_pid=""
}
# None of `$1` ("pid name" a line), which the launcher started, is left.
none_left() {
  local pid name
  while read -r pid name; do
    [ -z "$pid" ] || gone "$pid" || fail "$name ($pid), which the launcher started, is left"
  done <<<"$1"
}

# One run: the launcher started, the editor ended the way named, then what is
# left looked at.
#   run_case <way> <server: started | running> <the launcher's exit status: a number, or "crash">
run_case() {
  local way=$1 server_was=$2 expected=$3
  case="$way, server $server_was"
  echo "--- $case"
  local failed_before=$failures
  if [ "$server_was" = running ]; then
    start_own_server || { fail "the test's own server did not start"; return; }
  fi
  local home="$work/$way-$server_was" log="${bin%/}/../simulator-$server.log"
  mkdir -p "$home"
  rm -f "$log"
  launch "$home" "$bin"
  start_watch

  wait_for 60 connected_or_ended
  if ! connected_both_ways; then
    fail "the editor and the simulator were not connected both ways; connections:"
    connections >&2
  fi
  # What the launcher started: its children, now that it waits for the editor.
  local started editor
  started=$(ps -o pid=,comm= --ppid "$launcher_pid")
  editor=$(awk '$2 ~ /^rodazed12-edit/ { print $1 }' <<<"$started")
  local expected_children="r12_sim_instrum rodazed12-edito"
  [ "$server_was" = started ] && expected_children="jackd $expected_children"
  [ "$(awk '{ print $2 }' <<<"$started" | sort | xargs)" = "$expected_children" ] ||
    fail "the launcher's children are not $expected_children: $started"
  grep -qE "MIDI: (neither the ALSA sequencer nor a JACK server|the JACK server refused the client)" "$home/err" &&
    fail "the editor started without MIDI"
  grep -q "^Started .*simulator-$server\.log$" "$home/out" ||
    fail "no line telling what it started and where its log is"
  grep -qs "^READY JACK" "$log" || fail "the log holds no READY JACK of the simulator"

  local signal target
  case $way in
    editor-sigterm) signal=TERM target=$editor ;;
    ctrl-c) signal=INT target=-$launcher_pid ;;
    launcher-sigterm) signal=TERM target=$launcher_pid ;;
    editor-sigkill) signal=KILL target=$editor ;;
    editor-sigsegv) signal=SEGV target=$editor ;;
  esac
  if [ -n "$target" ]; then kill "-$signal" -- "$target"; else fail "no editor to end"; fi
  local status
  launcher_ended
  if [ "$expected" = crash ]; then
    [ "$status" -gt 128 ] || fail "the launcher ended with $status, not with the editor's crash"
  else
    [ "$status" -eq "$expected" ] || fail "the launcher ended with $status, not $expected"
  fi
  stop_watch

  none_left "$started"
  if [ "$server_was" = started ]; then
    jack_answers && fail "the server \"$server\" still answers"
  else
    gone "$own_server" && fail "the server it found running was ended"
    jack_answers || fail "the server it found running no longer answers"
    jack_lsp 2>/dev/null | grep -q "^Rodazed 12 Sim:" && fail "the simulator's ports are left on the server"
    stop_own_server
  fi
  if [ "$failures" -gt "$failed_before" ]; then
    echo "the launcher's output, and the log:" >&2
    cat "$home/out" "$home/err" >&2
    [ -f "$log" ] && cat "$log" >&2
  fi
}

# A second run on the server of one still running, from the same build folder
# or another, is refused, and leaves the first as it was: its server, its
# log, its connections.
second_run_case() {
  case="a second run on the server of the first"
  echo "--- $case"
  local failed_before=$failures
  local home="$work/second" log="${bin%/}/../simulator-$server.log"
  mkdir -p "$home/first" "$home/other-build/bin"
  # Another build folder: the same programs, its own log beside them.
  ln -s "$(cd "$bin" && pwd)/rodazed12-editor" "$(cd "$bin" && pwd)/r12_sim_instrument" "$home/other-build/bin/"
  rm -f "$log"
  launch "$home/first" "$bin"
  start_watch
  wait_for 60 connected_or_ended
  connected_both_ways || fail "the first run's editor and simulator were not connected both ways"
  local from second
  for from in "$bin" "$home/other-build/bin"; do
    second="$home/second-from-$(basename "$(dirname "$from")")"
    mkdir -p "$second"
    HOME="$second" timeout 60 "$launcher" --server "$server" "$from" >"$second/out" 2>"$second/err"
    status=$?
    [ "$status" -eq 1 ] || fail "the second run from $from ended with $status, not 1"
    grep -q "another run uses the server \"$server\"" "$second/err" ||
      fail "the second run from $from did not say that another run uses the server"
  done
  grep -qs "^READY JACK" "$log" || fail "the first run's log lost what its simulator said"
  connected_both_ways || fail "the first run's editor and simulator were parted"
  kill -TERM "$launcher_pid"
  launcher_ended
  stop_watch
  if [ "$failures" -gt "$failed_before" ]; then
    cat "$home"/second-from-*/err >&2
    [ -f "$log" ] && cat "$log" >&2
  fi
}

# The launcher ended (SIGTERM) over programs that end slowly, in a build
# folder of stand-ins: an editor that stands still when asked to end (it
# ignores SIGTERM and sleeps), which the launcher kills once it stood still;
# and a simulator, stopped (SIGSTOP) as the launcher is told to end, that
# runs for 5 s on its end and then says ENDED in the log, which the launcher
# continues and lets end by itself.
slow_end_case() {
  case="an editor that stands still and a stopped simulator that works on its end"
  echo "--- $case"
  local failed_before=$failures home="$work/slow-end"
  local standins="$home/build/bin" log="$home/build/simulator-$server.log"
  mkdir -p "$standins"
  printf '%s\n' '#!/bin/bash' "trap '' TERM" 'exec sleep infinity' >"$standins/rodazed12-editor"
  printf '%s\n' '#!/bin/bash' \
    'trap '\''ending=$SECONDS; while [ $((SECONDS - ending)) -lt 5 ]; do :; done; echo ENDED; exit 0'\'' TERM' \
    'echo "READY JACK"' 'while :; do sleep 0.2; done' >"$standins/r12_sim_instrument"
  chmod +x "$standins"/*
  launch "$home" "$standins"
  wait_for 60 grep -qs "^Started " "$home/out" || fail "the launcher did not start the stand-ins"
  local started simulator
  started=$(ps -o pid=,comm= --ppid "$launcher_pid")
  simulator=$(awk '$2 ~ /^r12_sim_instrum/ { print $1 }' <<<"$started")
  if [ -n "$simulator" ]; then
    kill -STOP "$simulator"
    stopped() { [ "$(progress "$simulator" | cut -d' ' -f1)" = T ]; }
    wait_for 10 stopped || fail "the simulator stand-in did not stop"
  else
    fail "no simulator stand-in among the launcher's children: $started"
  fi
  kill -TERM "$launcher_pid"
  launcher_ended
  [ "$status" -eq 143 ] || fail "the launcher ended with $status, not 143"
  grep -qx ENDED "$log" || fail "the stopped simulator was not let end by itself"
  none_left "$started"
  jack_answers && fail "the server \"$server\" still answers"
  if [ "$failures" -gt "$failed_before" ]; then
    cat "$home/out" "$home/err" "$log" >&2
  fi
}

jack_answers && { echo "a JACK server \"$server\" runs already: end it first" >&2; exit 1; }
#        the editor ends by        the server   the launcher's status
run_case editor-sigterm            started      0
run_case ctrl-c                    started      130
run_case launcher-sigterm          started      143
run_case editor-sigkill            started      crash
run_case editor-sigsegv            started      crash
run_case editor-sigterm            running      0
second_run_case
slow_end_case
[ "$failures" -eq 0 ]
