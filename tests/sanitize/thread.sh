#!/usr/bin/env bash
# Runs the MIDI and transfer tests of the ThreadSanitizer build (./build-tsan,
# made by scripts/build --thread), the end-to-end ones over their JACK
# server, with the editor and the simulated instrument of that build, and
# fails when a race report has an access whose stack runs through src/. Qt's
# and JACK's libraries are not built with ThreadSanitizer: what their own
# threads do among themselves (image painting on Qt's pooled threads, a
# QThread's end, its mutexes on futexes) it reports without seeing their
# order, and those reports are passed over. Every report is kept in
# build-tsan/tsan-reports.
set -uo pipefail
root=$1
cd "$root/build-tsan"
reports=$PWD/tsan-reports
rm -rf "$reports"
mkdir -p "$reports"
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=0 exitcode=0 second_deadlock_stack=1 log_path=$reports/report suppressions=$root/tests/sanitize/tsan.supp"
failed=0
for unit in test_midi test_transfer test_transfer_logic; do
  bin/$unit --gtest_brief=1 || failed=1
done
for e2e in test_midi_e2e test_jack_layer_e2e test_transfer_e2e test_loader_e2e test_port_loss_e2e; do
  bash "$root/tests/midi/e2e/run_e2e.sh" "bin/$e2e" --gtest_brief=1 || failed=1
done
bash "$root/tests/midi/e2e/run_e2e.sh" bin/test_editor_process --gtest_brief=1 \
  --gtest_filter='EditorProcess.SigtermWithABoxOfReceivedMidi*:EditorProcessOverJack.*' || failed=1

# A report is the project's when one of its two accesses (the stacks under
# "Read of"/"Write of"/"Previous ...") is made by code of src/: the first
# frame past the sanitizer's own and the standard and Qt headers inlined into
# the caller is in src/ (not in a library: Qt's pooled threads painting for a
# paint event of ours are Qt's).
ours=$(awk -v src="$root/src/" '
  /^WARNING: ThreadSanitizer/ { report = FILENAME ":" FNR ": " $0; access = 0; next }
  /^  (Read|Write|Atomic|Previous)/ { access = 1; decided = 0; next }
  /^$/ { access = 0; next }
  access && !decided && /^ +#[0-9]+ / {
    if (index($0, "/libsanitizer/") || index($0, " /usr/include/")) next
    decided = 1
    if (index($0, src) && !(report in told)) { told[report] = 1; print report; print "  " $0 }
  }
' "$reports"/report.* 2>/dev/null)
count=$(cat "$reports"/report.* 2>/dev/null | grep -c '^WARNING: ThreadSanitizer' || true)
if [ -n "$ours" ]; then
  echo "ThreadSanitizer: races through src/ (the whole reports are in $reports):"
  echo "$ours"
  failed=1
else
  echo "ThreadSanitizer: no race through src/ ($count reports of Qt's and JACK's own threads passed over, in $reports)"
fi
exit $failed
