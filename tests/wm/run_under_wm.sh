#!/usr/bin/env bash
# Runs one test program under a private X server (Xvfb) with a window manager
# (openbox): window frames, placement and the buttons a window manager offers
# exist only there. The server takes a free display of its own, so several
# such tests can run at once. Both are stopped whatever happens.
#   run_under_wm.sh TEST_PROGRAM [ARGUMENTS...]
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 TEST_PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing (scripts/install-deps installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
test_pid=""
stop() {
  for pid in $test_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
  done
  for pid in $test_pid $wm_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Waits up to $1 seconds for the command that follows to succeed; gives up
# at once when it answers 2 (its process has ended).
wait_for() {
  local tenths=$(( $1 * 10 )) rc
  shift
  for (( i = 0; i < tenths; i++ )); do
    "$@"
    rc=$?
    [ "$rc" -eq 0 ] && return 0
    [ "$rc" -eq 2 ] && return 1
    sleep 0.1
  done
  return 1
}

# -displayfd: the server picks a free display and writes its number once it
# accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# Not ready (1) also while the file does not exist yet: the server's shell
# may not have opened it when the first look comes.
display_ready() {
  kill -0 "$xvfb_pid" 2>/dev/null || return 2
  grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null || return 1
}
if ! wait_for 60 display_ready; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# The window manager with its packaged settings only, and nothing of the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
       XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The manager announces itself on the root window once it manages windows.
wm_ready() {
  kill -0 "$wm_pid" 2>/dev/null || return 2
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
}
if ! wait_for 60 wm_ready; then
  echo "openbox did not start:" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

# Bounded below CTest's own limit, so that a hanging test still ends here
# and the server and the manager are stopped.
export QT_QPA_PLATFORM=xcb
timeout -k 10 "${QVN_WM_TEST_TIMEOUT:-240}" "$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=""
exit "$status"
