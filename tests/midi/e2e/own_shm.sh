# Sourced by a test that needs JACK's /dev/shm (its registry of servers, its
# sockets and semaphores, libjack's metadata store) and the end-to-end runs'
# lock of its own, so that nothing else on the machine is touched: runs the
# test again in a mount namespace (root; else it is skipped, exit code 77) and
# mounts both there. The runs of run_e2e.sh it makes use that /dev/shm.
if [ "${R12_OWN_SHM_INSIDE:-}" != 1 ]; then
  if ! unshare --mount true 2>/dev/null; then
    echo "skipped: needs a mount namespace of its own (root)"
    exit 77
  fi
  R12_OWN_SHM_INSIDE=1 exec unshare --mount bash "$0" "$@"
fi
lock=/tmp/r12-e2e-jack.lock
[ -e "$lock" ] || : >>"$lock"
mount -t tmpfs tmpfs /dev/shm && : >/dev/shm/lock && mount --bind /dev/shm/lock "$lock" || exit 1
export JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1 R12_E2E_OWN_SHM=1
