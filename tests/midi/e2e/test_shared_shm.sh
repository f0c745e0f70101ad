#!/usr/bin/env bash
# Where the run may have a mount namespace but not mount in it (a container's
# profile: here a stand-in for mount that refuses as mount does there), it
# says so and runs on the shared /dev/shm, instead of ending with mount's
# error. Within a /dev/shm and a lock of the runs of its own (own_shm.sh), so
# that "shared" is this test's alone.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/own_shm.sh"
standin=$(mktemp -d)
trap 'rm -rf "$standin"' EXIT
cat >"$standin/mount" <<'STANDIN'
#!/bin/sh
echo "mount: /dev/shm: permission denied." >&2
exit 32
STANDIN
chmod +x "$standin/mount"

said=$(env -u R12_E2E_OWN_SHM PATH="$standin:$PATH" bash "$here/run_e2e.sh" true 2>&1)
status=$?
echo "$said"
failed=0
[ "$status" -eq 0 ] || { echo "FAILED: the run ended with $status"; failed=1; }
grep -qF "run_e2e: no /dev/shm of its own (mount: /dev/shm: permission denied.): the run uses the shared one" <<<"$said" ||
  { echo "FAILED: the run does not say that it uses the shared /dev/shm"; failed=1; }
exit $failed
