#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of the statistics charts ("Verlauf", "Verteilung") and the
# comparison of all players for few games, where axes show whether their
# marks stand on whole games and counts: one player's 1, 6 and 8 games by
# default, with a two-column game among them from six games on.
# Usage: tools/screenshots-charts.sh [build-folder] [output-folder] [game counts ...]
# (QUINTOR_DISPLAY chooses the display, :95 unless set)
set -euo pipefail

TOOLS=$(dirname "$(realpath "$0")")
PROGRAM=$(realpath "${1:-build}/Quintor")
OUT=${2:-/tmp/quintor-shots}
shift $(($# < 2 ? $# : 2))
read -r -a COUNTS <<<"${*:-1 6 8}"
mkdir -p "$OUT"
# shellcheck source=xvfb-session.sh
source "$TOOLS/xvfb-session.sh"
SCRATCH=$(mktemp -d)
export SDL_AUDIODRIVER=dummy
start_display "${QUINTOR_DISPLAY:-:95}" 1024x768x24

write_records() {  # data folder, games
    python3 - "$1" "$2" <<'EOF'
import sys
folder, games = sys.argv[1], int(sys.argv[2])
points = [235, 240, 180, 199, 506, 221, 238, 250, 190, 262]
stats = []
for number in range(1, games + 1):
    total = points[(number - 1) % len(points)]
    columns = 2 if total > 400 else 1
    sheet = "".join(f"{v}|" for v in [0] * 23 + [total, 0])
    stats += [f"[{number}]", "DiceCount=3", f"GameCount={columns}", f"GameDate=202611{number:02d}2000",
              "Scores=08|63,09|35,14|25,15|30,16|40,17|50,24|100,25|0,", f"GameReport=Spiel_{number}.html",
              f'Player0="Anna","Player1.qtp","{total}","{sheet}"', "Player1=NIL", "Player2=NIL", "Player3=NIL"]
with open(f"{folder}/Stats.ini", "wb") as f:
    f.write(("\r\n".join(stats) + "\r\n").encode("cp1252"))
with open(f"{folder}/Global.ini", "wb") as f:
    f.write(f"[GLOBAL]\r\nGamecount={games + 1}\r\nSound=0\r\nShowSplash=0\r\n".encode())
EOF
}

shot() { import -window root "$OUT/$1.png"; }

window="Quintor Statistik aller Spieler"
for games in "${COUNTS[@]}"; do
    home="$SCRATCH/$games"
    data="$home/Documents/Quintor"
    mkdir -p "$data"
    python3 "$TOOLS/quintor-data.py" "$data" Anna:1
    write_records "$data" "$games"
    HOME=$home XDG_CONFIG_HOME=$home/.config "$PROGRAM" >>"$OUT/program.log" 2>&1 &
    PROGRAM_PID=$!
    wait_for "Quintor Hauptmenü"
    sleep 1.5
    focus_window "$(xdotool search --name "Quintor Hauptmenü" | tail -1)"
    xdotool key --clearmodifiers alt+t
    wait_for "$window"
    sleep 1
    xdotool windowmove "$(xdotool search --name "$window" | tail -1)" 0 0
    sleep 0.5
    shot "charts-$games-comparison"
    for tab in "v verlauf" "t verteilung"; do
        read -r letter page <<<"$tab"
        focus_window "$(xdotool search --name "$window" | tail -1)"
        xdotool key --clearmodifiers "alt+$letter"
        sleep 0.8
        shot "charts-$games-$page"
    done
    kill "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
done
echo "Screenshots in $OUT"
