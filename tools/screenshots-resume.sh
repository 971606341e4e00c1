#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of an interrupted game continued under Xvfb: Anna against a
# "Profi" throws, holds two dice, and the program is killed (SIGKILL). The
# next start asks to continue; "Ja" shows the game as it was, held dice and
# all; Anna enters a field and the computer plays its turn.
# Usage: tools/screenshots-resume.sh [build-folder] [output-folder] [display]
set -euo pipefail

BUILD=${1:-build}
OUT=${2:-/tmp/quintor-resume-shots}
DISPLAY_NUMBER=${3:-:41}
PROGRAM=$(realpath "$BUILD/Quintor")
TOOLS=$(dirname "$(realpath "$0")")

# shellcheck source=xvfb-session.sh
source "$TOOLS/xvfb-session.sh"
mkdir -p "$OUT"
SCRATCH=$(mktemp -d)
start_display "$DISPLAY_NUMBER" 1280x900x24
export SDL_AUDIODRIVER=dummy
HOME_DIR="$SCRATCH/home"
DATA="$HOME_DIR/Documents/Quintor"

start_program() {
    HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/.config XDG_CACHE_HOME=$HOME_DIR/.cache "$PROGRAM" >>"$OUT/program.log" 2>&1 &
    PROGRAM_PID=$!
    wait_for "^Quintor Hauptmenü$"
    sleep 1.5
}

python3 "$TOOLS/quintor-data.py" "$DATA" Anna:1 Zora:2:3
printf '[GLOBAL]\r\nGamecount=0\r\nName=PC\r\nSound=0\r\nAnimateCup=2\r\nAnimateDice=4\r\nShowSplash=0\r\n' > "$DATA/Global.ini"

start_program
menu=$(xdotool search --name "^Quintor Hauptmenü\$" | tail -1)
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove $((X + 665)) $((Y + 575)) click 1   # "&Start"
wait_for "^Quintor Spiel$"
sleep 1.5
xdotool windowfocus "$(game_window)" || true
click_in_game 580 560          # Anna's cup
sleep 3
xdotool key 1 sleep 0.3 key 3
sleep 0.8
import -window root "$OUT/1-before-kill.png"
cp "$DATA/Spielstand.ini" "$OUT/Spielstand.ini" 2>/dev/null || true
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=

start_program
sleep 1
import -window root "$OUT/2-question-at-start.png"
xdotool key alt+j
wait_for "^Quintor Spiel$"
sleep 2
import -window root "$OUT/3-continued-held-dice.png"
xdotool windowfocus "$(game_window)" || true
click_in_game 300 $((100 + 17 * 20))   # Anna's Chance
sleep 1.5
import -window root "$OUT/4-computer-on-turn.png"
sleep 5
import -window root "$OUT/5-computer-later.png"
echo "screenshots in $OUT"
