#!/usr/bin/env bash
# Runs the MIDI and transfer tests of the ThreadSanitizer build (./build-tsan,
# made by scripts/build --thread), the end-to-end ones over their JACK
# server, with the editor and the simulated instrument of that build, and
# fails on every report of ours: one with a frame of src/ or tests/ in what
# it reports, whatever its kind (tsan_judge.awk says which those are, and the
# kinds of them it passes over, each by name with its reason). Qt's and JACK's libraries are not built
# with ThreadSanitizer: what their own threads do among themselves it reports
# without seeing their order, and those reports are passed over. Every report
# is kept in build-tsan/tsan-reports.
set -uo pipefail
root=$1
cd "$root/build-tsan"
reports=$PWD/tsan-reports
rm -rf "$reports"
mkdir -p "$reports"
export QT_QPA_PLATFORM=offscreen
options="halt_on_error=0 exitcode=0 second_deadlock_stack=1 suppressions=$root/tests/sanitize/tsan.supp"
judge() { awk -v root="$root" -f "$root/tests/sanitize/tsan_judge.awk" "$@"; }

# First the judge on what is known to be ours: a race in a header and a
# lock-order inversion, compiled the way the editor is.
mkdir -p "$reports/fixture"
TSAN_OPTIONS="$options log_path=$reports/fixture/report" bin/tsan_fixture
fixture=$(judge "$reports"/fixture/report.* 2>/dev/null)
race=$(grep -A1 '^ours .*: data race' <<<"$fixture" | grep -c 'tests/sanitize/TsanFixture\.h:')
inversion=$(grep -A1 '^ours .*: lock-order-inversion' <<<"$fixture" | grep -c 'tests/sanitize/TsanFixture\.h:')
if [ "$race" = 0 ] || [ "$inversion" = 0 ]; then
  echo "ThreadSanitizer: the judge does not call the race and the lock-order inversion of bin/tsan_fixture ours"
  echo "(tests/sanitize/TsanFixture.h; its reports are in $reports/fixture); it said:"
  echo "${fixture:-nothing}"
  exit 1
fi

export TSAN_OPTIONS="$options log_path=$reports/report"
failed=0
for unit in test_midi test_transfer test_transfer_logic; do
  bin/$unit --gtest_brief=1 || failed=1
done
for e2e in test_midi_e2e test_jack_layer_e2e test_transfer_e2e test_loader_e2e test_port_loss_e2e; do
  bash "$root/tests/midi/e2e/run_e2e.sh" "bin/$e2e" --gtest_brief=1 || failed=1
done
bash "$root/tests/midi/e2e/run_e2e.sh" bin/test_editor_process --gtest_brief=1 \
  --gtest_filter='EditorProcess.SigtermWithABoxOfReceivedMidi*:EditorProcessOverJack.*' || failed=1

verdicts=$(judge "$reports"/report.* 2>/dev/null)
ours=$(awk '/^ours /{ print substr($0, 6); mine = 1; next } /^  / && mine { print; next } { mine = 0 }' <<<"$verdicts")
passed=$(awk '/^theirs / { n++ } /^pass / { kind[$2]++ }
              END { printf "%d with no frame of ours", n; for (k in kind) printf ", %d %s", kind[k], k }' <<<"$verdicts")
if [ -n "$ours" ]; then
  echo "ThreadSanitizer: reports of ours, each with its first frame of ours (the whole reports are in $reports):"
  echo "$ours"
  failed=1
else
  echo "ThreadSanitizer: no report of ours (passed over: $passed; all in $reports)"
fi
exit $failed
