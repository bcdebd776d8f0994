#!/usr/bin/env bash
# Types keys into KIRVO's window under a private Xvfb, presses Ctrl+C there
# and prints what the window put on the clipboard, read back with xclip.
#   window_copy.sh KIRVO_EXECUTABLE KEY...
# Each KEY is an xdotool key name (r, 1, BackSpace, Return ...). Used by the
# browser test to compare the window's Ctrl+C with the page's Copy.
set -euo pipefail
exe="$1"
shift
if [ -z "${KIRVO_IN_XVFB:-}" ]; then
  KIRVO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$exe" "$@"
fi
work=$(mktemp -d)
trap 'kill "$kirvo" 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$exe") &
kirvo=$!
timeout 20 xdotool search --sync --onlyvisible --name KIRVO >/dev/null
xdotool search --name KIRVO windowfocus --sync >/dev/null 2>&1 || true
sleep 0.5
xdotool key --delay 120 "$@"
sleep 0.5
xdotool key ctrl+c
# The window owns the clipboard while it runs: read it from there.
for _ in $(seq 1 20); do
  if xclip -o -selection clipboard 2>/dev/null; then
    exit 0
  fi
  sleep 0.25
done
echo "window_copy: nothing on the clipboard" >&2
exit 1
