#!/usr/bin/env bash
# What scripts/run and scripts/with-simulator make of their arguments, in a
# checkout of stand-ins: scripts/setup and scripts/build say what they were
# asked and do nothing, and what scripts/run starts (scripts/with-simulator,
# the editor of either build) says how it was started. scripts/run is the
# checkout's own: an argument it does not know, or one that does not go with
# the others, is refused with the usage (exit code 2) before anything is
# installed or built, and --server NAME goes on to scripts/with-simulator.
# scripts/with-simulator refuses what is left over in the same way; refused a
# second run on a server name (the test holds the name's lock, as a first run
# does), it names a command that gives this run another name, and the command
# does.
#   test_run_arguments.sh <checkout>
set -u
checkout=$1
work=$(mktemp -d)
name=r12-test-refused-$$
lock=/tmp/r12-with-simulator-$name.lock
trap 'rm -rf "$work"; rm -f "$lock"' EXIT
failures=0
fail() {
  echo "FAIL ($case): $*" >&2
  failures=$((failures + 1))
}

tree=$work/checkout ran=$work/ran
mkdir -p "$tree/scripts" "$tree/tests/sanitize" "$tree/build/bin" "$tree/build-asan/bin"
ln -s "$checkout/scripts/run" "$tree/scripts/run"
ln -s "$checkout/tests/sanitize/options.sh" "$tree/tests/sanitize/options.sh"
# standin <path in the checkout> <what it says it did, expanded when it runs>
standin() {
  printf '#!/usr/bin/env bash\necho "%s" >>"%s"\n' "$2" "$ran" >"$tree/$1"
  chmod +x "$tree/$1"
}
standin scripts/setup "setup"
standin scripts/build "build \$*"
standin scripts/with-simulator "with-simulator \$*"
standin build/bin/rodazed12-editor "editor"
standin build/bin/r12_sim_instrument "simulator"
standin build-asan/bin/rodazed12-editor "editor of build-asan\${ASAN_OPTIONS:+ with the sanitizer options}"

# run <program> <arguments...>: its exit status in $status, what it printed
# on stderr in $said, what the stand-ins did in turn in $did ("; " between).
run() {
  rm -f "$ran"
  said=$(cd "$tree" && "$@" 2>&1 >/dev/null)
  status=$?
  did=$([ -f "$ran" ] && paste -sd';' "$ran" | sed 's/;/; /g')
}
refused_with_usage() {
  [ "$status" -eq 2 ] || fail "ended with $status, not 2 (refused)"
  [[ "$said" == "usage: $1 "*"--server NAME"* ]] || fail "printed no usage naming --server NAME: $said"
  [ -z "$did" ] || fail "did before it refused: $did"
}

editor="rodazed12-editor r12_platform_midi"
while IFS='|' read -r arguments expected; do
  read -ra arguments <<<"$arguments"
  case="scripts/run ${arguments[*]}"
  run scripts/run "${arguments[@]}"
  if [ -z "$expected" ]; then
    refused_with_usage scripts/run
  else
    [ "$status" -eq 0 ] || fail "ended with $status; it printed: $said"
    [ "$did" = "$expected" ] || fail "did \"$did\", not \"$expected\""
  fi
done <<EOF
                               |setup; build $editor; editor
--sanitize                     |setup; build --sanitize $editor; editor of build-asan with the sanitizer options
--simulator                    |setup; build $editor r12_sim_instrument; with-simulator build/bin
--simulator --server r12-a     |setup; build $editor r12_sim_instrument; with-simulator --server r12-a build/bin
--server r12-a --simulator     |setup; build $editor r12_sim_instrument; with-simulator --server r12-a build/bin
--bogus                        |
--simulator --bogus            |
--simulator --sanitize         |
--simulator --server           |
--simulator --server --sanitize|
--server r12-a                 |
--sanitize --server r12-a      |
EOF

for arguments in "build/bin --server $name" "--server $name build/bin build/bin" "--server" "--bogus build/bin"; do
  read -ra arguments <<<"$arguments"
  case="scripts/with-simulator ${arguments[*]}"
  run "$checkout/scripts/with-simulator" "${arguments[@]}"
  refused_with_usage scripts/with-simulator
done

case="a second run on the server name of a first"
exec 7>>"$lock"
flock -n 7 || { echo "another run of the test holds $lock" >&2; exit 1; }
run "$checkout/scripts/with-simulator" --server "$name" build/bin
[ "$status" -eq 1 ] || fail "ended with $status, not 1"
[[ "$said" == *"another run uses the server \"$name\""* ]] || fail "did not say that another run uses the server: $said"
command=$(grep -o 'scripts/run [^()"]*NAME' <<<"$said")
if [ -z "$command" ]; then
  fail "named no scripts/run command that takes another name: $said"
else
  run bash -c "${command//NAME/r12-b}"
  [ "$status" -eq 0 ] && [ "${did##*; }" = "with-simulator --server r12-b build/bin" ] ||
    fail "what it named, $command, with r12-b for NAME, ended with $status and did \"$did\""
fi
[ "$failures" -eq 0 ]
