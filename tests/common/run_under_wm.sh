#!/usr/bin/env bash
# Runs a GUI test program for the real pointer: on an X display of its own
# (Xvfb takes the first free number) under a window manager (openbox), on
# Qt's xcb platform. The display and the window manager stop with the run,
# however it ends; the program's exit status is the run's. The screen is
# 1280x1024 unless given; with --composite a compositing manager (xcompmgr)
# draws the windows, as on most desktops: a window raised over another then
# brings it no exposure; with --no-wm the display alone, without a window
# manager (for the tests of the display itself). The program finds the
# window manager's process in R12_WINDOW_MANAGER_PID (to hold it back as a
# busy machine does).
#   run_under_wm.sh [--screen WIDTHxHEIGHT] [--composite | --no-wm] <program> [arguments...]
set -uo pipefail
screen=1280x1024
composite=""
manager=yes
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --composite) composite=yes; shift ;;
    --no-wm) manager=""; shift ;;
    *) break ;;
  esac
done
for tool in Xvfb xprop ${manager:+openbox xdotool} ${composite:+xcompmgr xwininfo}; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb="" wm="" compositor=""
finish() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Polls a condition until it holds, or gives up after the seconds given.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then
      echo "$what did not happen within $seconds s" >&2
      return 1
    fi
    sleep 0.05
  done
}

# Xvfb writes the number of the display it took once it takes connections.
# It never resets: by default an X server resets when its last client leaves,
# closing every connection still in its setup, and while the window manager
# connects, the poll below is the only client, coming and going.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
alive_with_display() { kill -0 "$xvfb" 2>/dev/null && [ -s "$work/display" ]; }
if ! wait_for 60 "Xvfb's start" alive_with_display; then
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
if [ -z "$manager" ]; then
  QT_QPA_PLATFORM=xcb "$@"
  exit $?
fi

# The window manager, with a home of its own; up once it marks the root window.
HOME="$work" openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
if ! wait_for 60 "the window manager's start" wm_up; then
  # Seen once with many displays starting at once, cause unknown: say what
  # the display was doing, so that the next time tells.
  cat "$work/wm.log" >&2
  if kill -0 "$xvfb" 2>/dev/null; then state="running"; else state="gone"; fi
  echo "display $DISPLAY: Xvfb $state; a client now: $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1 | head -n1)" >&2
  echo "sockets: $(ls /tmp/.X11-unix 2>&1 | tr '\n' ' ')" >&2
  echo "Xvfb's log:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# The compositing manager, up once its window is there.
if [ -n "$composite" ]; then
  xcompmgr >"$work/compositor.log" 2>&1 &
  compositor=$!
  compositor_up() { xwininfo -root -children 2>/dev/null | grep -q '"xcompmgr"'; }
  if ! wait_for 60 "the compositing manager's start" compositor_up; then
    cat "$work/compositor.log" >&2
    exit 1
  fi
fi

R12_WINDOW_MANAGER_PID=$wm QT_QPA_PLATFORM=xcb "$@"
status=$?
exit $status
