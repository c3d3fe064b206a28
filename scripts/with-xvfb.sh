#!/usr/bin/env bash
# Runs a command on a private Xvfb display with a window manager. Xvfb chooses a
# free display number itself (-displayfd); the display is used only when the
# server that holds it is the one started here, so keys and clicks of the tests
# never reach another program's screen. Exits 1 with a message when no server
# of its own comes up.
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
xvfb="" wm=""
# The folder of the X servers' sockets, which Xvfb makes where none ran before;
# it goes again with our server when nothing else is left in it.
sockets=/tmp/.X11-unix
made_sockets=0
[[ -e $sockets ]] || made_sockets=1
# Every step runs whatever the one before it met (a server that died already
# cannot be killed), so the folder always goes. The window manager ends before
# its server, so it has nothing to complain of; the server has removed its
# socket once it has ended.
clean_up() {
  if [[ -n $wm ]]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  if [[ -n $xvfb ]]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  ((made_sockets == 0)) || rmdir "$sockets" 2>/dev/null || true
  rm -rf "$work"
}
trap clean_up EXIT

fail() {
  echo "with-xvfb.sh: $1" >&2
  [[ -s $work/xvfb.log ]] && sed 's/^/  Xvfb: /' "$work/xvfb.log" >&2
  exit 1
}

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
# Xvfb writes the number once it takes connections (within 60 s even on a
# loaded machine).
number=""
for _ in $(seq 600); do
  read -r number <"$work/display" || true
  [[ -n $number ]] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended before it took connections"
  sleep 0.1
done
[[ $number =~ ^[0-9]+$ ]] || fail "Xvfb named no display within 60 seconds"
# Every socket that listens under the display's name must be one of our
# server's: then whatever answers on the display is our Xvfb.
ours=$(find "/proc/$xvfb/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n')
listening=$(awk -v name="/tmp/.X11-unix/X$number" '$8 == name || $8 == "@" name { print $7 }' /proc/net/unix)
[[ -n $listening ]] || fail "nothing listens on display :$number"
for inode in $listening; do
  grep -qx "$inode" <<<"$ours" || fail "display :$number answers from another X server than our Xvfb ($xvfb)"
done

export DISPLAY=":$number"
unset QT_QPA_PLATFORM
# The window manager keeps its log and settings in a home of its own here.
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" openbox >&2 &
wm=$!
# A window mapped before the window manager has taken over the screen is left
# unframed or unmapped: wait for its check window (at most five seconds).
for _ in $(seq 100); do
  xdotool search --classname openbox >/dev/null 2>&1 && break
  sleep 0.05
done
"$@"
