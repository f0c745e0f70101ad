#!/usr/bin/env bash
# The judge of ThreadSanitizer's reports (tsan_judge.awk) gives each report of
# tsan_judge_cases.txt the verdict written above it: ours (with the file of
# its first frame of ours), passed over by name, or theirs.
set -uo pipefail
root=$1
cases=$root/tests/sanitize/tsan_judge_cases.txt
expected=$(awk '/^# expect: / { sub(/^# expect: /, ""); verdict = $0 }
                /^WARNING: ThreadSanitizer: / { print FNR ": " verdict }' "$cases")
actual=$(awk -v root="$root" -f "$root/tests/sanitize/tsan_judge.awk" "$cases" | awk '
  /^  / {
    file = $0
    sub(/ \(.*\)$/, "", file); sub(/.* /, "", file); sub(/:[0-9]+(:[0-9]+)?$/, "", file)
    match(file, /(src|tests)\/.*$/)
    print line " " substr(file, RSTART); line = ""; next
  }
  { if (line != "") print line
    verdict = $1 == "pass" ? $1 " " $2 : $1
    where = $1 == "pass" ? $3 : $2
    sub(/:$/, "", where); sub(/^.*:/, "", where)
    line = where ": " verdict }
  END { if (line != "") print line }')
if [ "$actual" != "$expected" ]; then
  echo "tsan_judge.awk on $cases, line: verdict (expected, then what it said):"
  diff <(echo "$expected") <(echo "$actual")
  exit 1
fi
echo "tsan_judge.awk: every report judged as expected"
