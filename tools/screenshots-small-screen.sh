#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every window on a small screen at a large scale, under openbox: by default a
# 1366 x 768 laptop at 125 %. Each window is also shown at its smallest size.
# On a dense screen (3840x2160 2) the shot game-dice shows the playfield's
# right half at one image pixel per device pixel: dice, cups and the score
# sheet's icons come from the pictures made for double density.
# Usage: tools/screenshots-small-screen.sh [build-folder] [output-folder] [WxH] [scale]
set -euo pipefail

BUILD=${1:-build}
OUT=${2:-/tmp/quintor-small-shots}
SCREEN=${3:-1366x768}
SCALE=${4:-1.25}
PROGRAM=$(realpath "$BUILD/Quintor")
TOOLS=$(dirname "$(realpath "$0")")
DISPLAY_NUMBER=${QUINTOR_DISPLAY:-:95}
export QUINTOR_WM=${QUINTOR_WM:-openbox}

# shellcheck source=xvfb-session.sh
source "$TOOLS/xvfb-session.sh"
mkdir -p "$OUT"
SCRATCH=$(mktemp -d)
start_display "$DISPLAY_NUMBER" "${SCREEN}x24"
export SDL_AUDIODRIVER=dummy QT_SCALE_FACTOR=$SCALE

shot() { sleep 1; import -window root "$OUT/$1.png"; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
window() { xdotool search --name "$1" | tail -1; }
# The window at the smallest size the window manager lets it take.
smallest() {  # window name, shot name
    local id
    id=$(window "$1")
    xdotool windowsize "$id" 100 100
    shot "$2"
}

home="$SCRATCH/home"
data="$home/Documents/Quintor"
mkdir -p "$data"
python3 "$TOOLS/quintor-data.py" "$data" Anna:0 Bert:1:3
printf '[GLOBAL]\r\nGamecount=0\r\nName=PC\r\nSound=0\r\nAnimateCup=3\r\nAnimateDice=4\r\nShowSplash=1\r\n' > "$data/Global.ini"
HOME=$home XDG_CONFIG_HOME=$home/.config "$PROGRAM" >>"$OUT/program.log" 2>&1 &
PROGRAM_PID=$!
sleep 1.5
shot splash
wait_for "^Quintor Hauptmenü$"
sleep 2
focus_window "$(window "^Quintor Hauptmenü$")"
shot main-players
for page in settings print info; do
    key ctrl+Tab
    shot "main-$page"
done
key ctrl+Tab
smallest "^Quintor Hauptmenü$" main-players-smallest
key ctrl+Tab
shot main-settings-smallest
key ctrl+Tab ctrl+Tab ctrl+Tab
xdotool windowsize "$(window "^Quintor Hauptmenü$")" 726 619   # as opened, before the pages
sleep 0.5

# A double click on the first player opens the edit player dialog (relative
# to the window: under a window manager its geometry reads as the frame's).
read -r x y < <(awk -v s="$SCALE" 'BEGIN { printf "%d %d\n", 160 * s, 124 * s }')
xdotool mousemove --window "$(window "^Quintor Hauptmenü$")" "$x" "$y" click --repeat 2 1
wait_for "Spielerdaten bearbeiten"
shot edit-player
smallest "Spielerdaten bearbeiten" edit-player-smallest
key Escape
key alt+t                                     # "S&tatistik": every player
wait_for "Statistik"
shot statistics
smallest "Statistik" statistics-smallest
key Escape
key F1                                        # the help
wait_for "Quintor Hilfe"
shot help
key Escape
xdotool windowclose "$(window "Quintor Hilfe")" 2>/dev/null || true
sleep 0.5

focus_window "$(window "^Quintor Hauptmenü$")"
key alt+s                                     # "&Start"
wait_for "^Quintor Spiel$"
sleep 2
shot game
key space
sleep 3
key t                                         # the coach
shot game-hint
eval "$(xdotool getwindowgeometry --shell "$(window "^Quintor Spiel$")")"
convert "$OUT/game-hint.png" -crop "$((WIDTH / 2))x$((HEIGHT / 2))+$((X + WIDTH / 2))+$((Y + HEIGHT / 2))" +repage \
    "$OUT/game-dice.png"
smallest "^Quintor Spiel$" game-smallest
key alt+F4                                    # the abort question
shot abort-question
key n
echo "screenshots in $OUT"
