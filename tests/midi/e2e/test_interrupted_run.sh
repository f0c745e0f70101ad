#!/usr/bin/env bash
# An end-to-end run interrupted ends everything it started, however and
# whenever it is interrupted: a Ctrl+C (SIGINT to ctest's process group) or a
# SIGTERM of ctest alone, while the run waits for its turn, while its server
# or the test's own starts, and while the test holds its own server stopped
# (SIGSTOP) with its watching client and the simulator on it; a SIGTERM of the
# test alone, in a run and by itself. What each case started carries a mark
# in its environment, and once it is interrupted nothing with the mark may
# be left. All of it with a /dev/shm and a lock of the runs of its own
# (own_shm.sh), so that nothing else on the machine is touched.
#   test_interrupted_run.sh <build>/bin/r12_e2e_holder
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/own_shm.sh"
source "$here/progress.sh"
holder=$1
work=$(mktemp -d)
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# The run as ctest runs it (r12_add_e2e_test): the fixture (holder_main.cpp)
# holds the test's own server stopped once all is up.
cat >"$work/CTestTestfile.cmake" <<EOF
add_test(held "bash" "$here/run_e2e.sh" "$holder" "$work/holding" "--pause")
EOF

mark=""
# The processes of the case, each by its id.
of_case() { marked "$mark"; }
# Whether one of them runs a command line that matches the pattern.
runs() {
  local pid
  for pid in $(of_case); do
    # shellcheck disable=SC2053
    [[ "$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")" == $1 ]] && echo "$pid" && return 0
  done
  return 1
}
# The moments of a run, as its processes show them.
waiting_for_its_turn() { runs "flock -w *" >/dev/null; }
starting_its_server() { runs "*jackd -n r12-e2e *" >/dev/null; }
starting_the_tests_server() { runs "*jackd -n r12-e2e-own *" >/dev/null; }
holding() { [ -e "$work/holding" ]; }

# Waits until nothing of the case is left, while it ends: while the run
# works on its end (run_e2e.sh asks, waits and kills only what stands still)
# or processes of the case still end. False, saying what is left, once that
# stood unchanged for 20 s.
nothing_left() {
  local left last="" now since=$SECONDS
  while left=$(of_case) && [ -n "$left" ]; do
    now="$left
$(progress $(runs "bash $here/run_e2e.sh *"))"
    if worked "$last" "$now"; then
      last=$now
      since=$SECONDS
    elif [ $((SECONDS - since)) -ge 20 ]; then
      # shellcheck disable=SC2046
      ps -o pid,ppid,pgid,stat,args -p $(echo $left | tr ' ' ,)
      return 1
    fi
    sleep 0.1
  done
}

# Each case: how the run is started (by ctest, as run_e2e.sh alone, or the
# test alone), the moment it is interrupted, whom the signal reaches, which.
cases=(
  "ctest waiting_for_its_turn ctest TERM"
  "ctest starting_its_server group INT"
  "ctest starting_the_tests_server group INT"
  "ctest holding group INT"
  "ctest holding ctest TERM"
  "run_e2e holding test TERM"
  "test holding test TERM"
)
n=0
for c in "${cases[@]}"; do
  read -r how moment whom signal <<<"$c"
  n=$((n + 1))
  echo "--- $how, $moment: SIG$signal to the $whom"
  mark=R12_INTERRUPTED_CASE=$$.$n
  rm -f "$work/holding"
  # A /dev/shm of the case's own: a JACK server ended while a client of it
  # ends too dies of SIGPIPE as it writes to that client, keeping its entry
  # in JACK's registry as long as it is not waited for, and the process that
  # adopted it may wait for it late.
  mount -t tmpfs -o mode=1777 tmpfs /dev/shm || exit 1
  # Another run has the turn (this test's lock, bound over the runs' one).
  [ "$moment" != waiting_for_its_turn ] || { exec 8<>/tmp/r12-e2e-jack.lock && flock 8; }
  # In a process group of its own, as a shell's job, taking SIGINT.
  set -m
  case $how in
    ctest) env "$mark" ctest --test-dir "$work" --output-on-failure >"$work/out" 2>&1 & ;;
    run_e2e) env "$mark" bash "$here/run_e2e.sh" "$holder" "$work/holding" --pause >"$work/out" 2>&1 & ;;
    test) env "$mark" "$holder" "$work/holding" >"$work/out" 2>&1 & ;;
  esac
  started=$!
  set +m
  until "$moment"; do
    kill -0 "$started" 2>/dev/null || break
    sleep 0.01
  done
  if ! "$moment"; then
    fail "the run ended before it came to the moment"
    cat "$work/out"
    continue
  fi
  case $whom in
    group) kill "-$signal" -- "-$started" ;;
    ctest) kill "-$signal" "$started" ;;
    test) kill "-$signal" "$(runs "$holder *")" ;;
  esac
  wait "$started"
  exec 8<&-
  if ! nothing_left; then
    fail "$how, $moment, SIG$signal to the $whom: the processes above were left"
    cat "$work/out"
    end_processes 10 of_case
  fi
done
rm -rf "$work"
exit $failed
