#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game window on a 4K screen at scale 2 under Xvfb, played by keys: after
# the first throw, with two dice held, and a crop of the dice at full
# resolution. The dice, cups and sheet icons come from the pictures made for
# double density.
# Usage: tools/screenshots-dense.sh [build-folder] [output-folder] [WxH] [scale]
# QUINTOR_DISPLAY chooses the Xvfb display (default :93).
set -euo pipefail

BUILD=${1:-build}
OUT=${2:-/tmp/quintor-dense-shots}
SCREEN=${3:-3840x2160}
SCALE=${4:-2}
PROGRAM=$(realpath "$BUILD/Quintor")
TOOLS=$(dirname "$(realpath "$0")")
DISPLAY_NUMBER=${QUINTOR_DISPLAY:-:93}
export QUINTOR_WM=${QUINTOR_WM:-openbox}

# shellcheck source=xvfb-session.sh
source "$TOOLS/xvfb-session.sh"
mkdir -p "$OUT"
SCRATCH=$(mktemp -d)
start_display "$DISPLAY_NUMBER" "${SCREEN}x24"
export SDL_AUDIODRIVER=dummy QT_SCALE_FACTOR=$SCALE

key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
window() { xdotool search --name "$1" | tail -1; }

home="$SCRATCH/home"
data="$home/Documents/Quintor"
mkdir -p "$data"
python3 "$TOOLS/quintor-data.py" "$data" Anna:1 Bert:0
printf '[GLOBAL]\r\nGamecount=0\r\nName=PC\r\nSound=0\r\nAnimateCup=3\r\nAnimateDice=4\r\nShowSplash=0\r\n' > "$data/Global.ini"
HOME=$home XDG_CONFIG_HOME=$home/.config "$PROGRAM" >>"$OUT/program.log" 2>&1 &
PROGRAM_PID=$!
wait_for "^Quintor Hauptmenü$"
sleep 2
focus_window "$(window "^Quintor Hauptmenü$")"
key alt+s
wait_for "^Quintor Spiel$"
sleep 2
focus_window "$(window "^Quintor Spiel$")"
key space
sleep 2.5
import -window root "$OUT/game-thrown.png"
key 1 3
sleep 1
import -window root "$OUT/game-held.png"
# The playfield's dice, one device pixel per image pixel.
eval "$(xdotool getwindowgeometry --shell "$(window "^Quintor Spiel$")")"
convert "$OUT/game-held.png" -crop "$((WIDTH / 2))x$((HEIGHT / 2))+$((X + WIDTH / 2))+$((Y + HEIGHT / 2))" +repage "$OUT/game-dice-crop.png"
echo "screenshots in $OUT"
