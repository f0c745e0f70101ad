#!/usr/bin/env bash
# scripts/test interrupted, in a checkout of stand-ins: scripts/setup,
# scripts/build and the checks of JACK before the tests do nothing, and the
# stand-in ctest starts a test that, asked to end, works seconds on its end
# (as an end-to-end run ending its JACK server does), while ctest itself dies
# at once. Whether a Ctrl+C reaches the script's process group or a SIGTERM
# the script alone, the script ends only once that test has ended: when it
# has, nothing it started is left.
#   test_interrupted_tests.sh <checkout>
set -u
checkout=$1
source "$checkout/tests/midi/e2e/progress.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL ($case): $*" >&2
  failures=$((failures + 1))
}

tree=$work/checkout
mkdir -p "$tree/scripts" "$tree/tests/midi/e2e" "$tree/build" "$work/bin"
ln -s "$checkout/scripts/test" "$tree/scripts/test"
ln -s "$checkout/tests/midi/e2e/progress.sh" "$tree/tests/midi/e2e/progress.sh"
for standin in scripts/setup scripts/build tests/midi/e2e/jack_store.sh tests/midi/e2e/jack_registry.sh; do
  printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/$standin"
  chmod +x "$tree/$standin"
done
# The stand-in ctest: its test says "up", and asked to end works 3 s on its
# end before it says "ended"; ctest, asked to end, asks its test and dies.
test_body='trap "end=\$((SECONDS + 3)); while [ \$SECONDS -lt \$end ]; do :; done; echo ended >>\"\$0\"; exit 0" TERM
echo up >>"$0"
while :; do sleep 0.1; done'
printf '%s\n' '#!/usr/bin/env bash' \
  "bash -c '$test_body' \"\$R12_SAID\" &" \
  'test=$!' \
  'trap '"'"'kill -TERM "$test"; exit 130'"'"' INT TERM' \
  'wait' >"$work/bin/ctest"
chmod +x "$work/bin/ctest"

# Nothing once the test said "up"; else how far the script's processes are.
not_up() { [ "$(cat "$said")" = up ] || progress $(in_group "$script"); }

while read -r signal whom; do
  case="SIG$signal to the $whom"
  said=$work/said-$signal-$whom
  mark=R12_INTERRUPTED_TESTS=$$.$signal.$whom
  : >"$said"
  # In a process group of its own, as a shell's job, taking SIGINT.
  set -m
  (cd "$tree" && exec env "$mark" R12_SAID="$said" PATH="$work/bin:$PATH" scripts/test) </dev/null >/dev/null 2>&1 &
  script=$!
  set +m
  wait_on_reading 10 not_up
  [ "$(cat "$said")" = up ] || fail "the test did not come up"
  case $whom in
    group) kill "-$signal" -- "-$script" ;;
    script) kill "-$signal" "$script" ;;
  esac
  wait "$script"
  left=$(marked "$mark")
  if [ -n "$left" ]; then
    # shellcheck disable=SC2046
    fail "the script ended with these left: $(ps -o pid=,args= -p $(echo $left | tr ' ' ,) | tr '\n' ';')"
    end_processes 10 marked "$mark"
  fi
  [ "$(tail -n 1 "$said")" = ended ] || fail "the test did not end its own way"
done <<EOF
INT group
TERM script
EOF
exit "$failures"
