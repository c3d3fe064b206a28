#!/usr/bin/env bash
# Runs a command on a private Xvfb display with a window manager.
set -euo pipefail
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.1
done
export DISPLAY="$display"
unset QT_QPA_PLATFORM
openbox &
wm=$!
# A window mapped before the window manager has taken over the screen is left
# unframed or unmapped: wait for its check window (at most five seconds).
for _ in $(seq 100); do
  xdotool search --classname openbox >/dev/null 2>&1 && break
  sleep 0.05
done
"$@"
