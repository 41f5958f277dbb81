#!/usr/bin/env bash
# Runs the game (the demo scene) in a real SDL window on a virtual X display and takes a screenshot of it.
set -euo pipefail
game="$1"
out="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -f "$out"
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --scene Demo --data-dir "$work/data" --frames 90 --screenshot "$out"
[[ -s "$out" ]] || { echo "no screenshot"; exit 1; }
size=$(stat -c %s "$out")
(( size > 20000 )) || { echo "the screenshot looks blank ($size bytes)"; exit 1; }
echo "window screenshot: $out ($size bytes)"
