#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the screen reader Orca says during one turn played by keys: a game of
# Anna and Bert on a private Xvfb display and session bus, Orca writing its
# speech to its debug log instead of a sound card; the spoken lines are
# printed and kept in OUTPUT/orca-speech.txt.
# Usage: tools/orca-turn.sh [build-folder] [output-folder]
# QUINTOR_DISPLAY chooses the display (default :97). Needs orca, openbox,
# xdotool and the accessibility packages of tools/install-deps.sh.
set -euo pipefail

BUILD=${1:-build}
OUT=${2:-/tmp/quintor-orca}
PROGRAM=$(realpath "$BUILD/Quintor")
TOOLS=$(dirname "$(realpath "$0")")
DISPLAY_NUMBER=${QUINTOR_DISPLAY:-:97}
command -v orca >/dev/null || { echo "orca is not installed (apt-get install orca)" >&2; exit 1; }

# shellcheck source=xvfb-session.sh
source "$TOOLS/xvfb-session.sh"
mkdir -p "$OUT"
SCRATCH=$(mktemp -d)
QUINTOR_WM=${QUINTOR_WM:-openbox}
start_display "$DISPLAY_NUMBER" 1280x900x24
data="$SCRATCH/Documents/Quintor"
python3 "$TOOLS/quintor-data.py" "$data" Anna Bert >/dev/null
printf '[GLOBAL]\r\nGamecount=0\r\nName=PC\r\nSound=1\r\nAnimateCup=3\r\nAnimateDice=5\r\nShowSplash=0\r\n' > "$data/Global.ini"
rm -f "$OUT/orca.log"

export SCRATCH PROGRAM OUT
dbus-run-session -- bash -c '
  orca --replace -u "$SCRATCH/orca-prefs" --debug-file "$OUT/orca.log" >/dev/null 2>&1 &
  orca_pid=$!
  sleep 6
  HOME=$SCRATCH XDG_CONFIG_HOME=$SCRATCH/.config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
    "$PROGRAM" >/dev/null 2>&1 &
  program_pid=$!
  sleep 5
  xdotool windowactivate --sync "$(xdotool search --name "^Quintor Hauptmenü\$" | tail -1)"; sleep 1
  xdotool key alt+s; sleep 5
  xdotool windowactivate --sync "$(xdotool search --name "^Quintor Spiel\$" | tail -1)"; sleep 2
  # Anna: a throw, the third die held, the framed best field entered; Bert throws.
  for key in space 3 Return space; do
      xdotool key "$key"
      sleep 5
  done
  # Orca writes its log through a buffer: a last key flushes what the turn said.
  xdotool key shift; sleep 3
  kill "$program_pid" "$orca_pid" 2>/dev/null || true
'
grep "SPEECH OUTPUT" "$OUT/orca.log" | sed "s/^.*SPEECH OUTPUT: //; s/{.*}\$//" | tee "$OUT/orca-speech.txt"
