#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A whole game on Wayland, played by keys alone: the program runs on Qt's
# Wayland platform under sway's headless backend, wtype types the keys and
# grim takes the screenshots. One person plays all thirteen turns (Space
# throws, Return enters the framed field); shots of the main window, the
# game window after the first throw, the help (F1), each turn, the award
# ceremony and the main window again.
# Needs sway, wtype, grim and qt6-wayland. sway refuses to run as root: run
# as root, sway and the program run as QUINTOR_WAYLAND_USER (default nobody).
# Usage: tools/wayland-session.sh [build-folder] [output-folder]
set -euo pipefail

BUILD=${1:-build}
OUT=$(realpath -m "${2:-/tmp/quintor-wayland-shots}")
PROGRAM=$(realpath "$BUILD/Quintor")
TOOLS=$(dirname "$(realpath "$0")")

for tool in sway wtype grim swaymsg; do
    command -v "$tool" >/dev/null || { echo "$tool fehlt (apt-get install sway wtype grim)" >&2; exit 1; }
done

SWAY_PID=
PROGRAM_PID=
KEYBOARD_PID=
SCRATCH=$(mktemp -d)
cleanup() {
    for pid in "$PROGRAM_PID" "$KEYBOARD_PID" "$SWAY_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

mkdir -p "$OUT"
RUNTIME=$SCRATCH/runtime
HOME_DIR=$SCRATCH/home
DATA=$HOME_DIR/Documents/Quintor
mkdir -p "$RUNTIME" "$DATA"
chmod 700 "$RUNTIME"
python3 "$TOOLS/quintor-data.py" "$DATA" Anna:1
printf '[GLOBAL]\r\nGamecount=0\r\nName=PC\r\nSound=0\r\nAnimateCup=3\r\nAnimateDice=4\r\nShowSplash=0\r\n' > "$DATA/Global.ini"

# The windows keep their own sizes, as on a desktop that does not tile.
cat > "$SCRATCH/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1280x900 position 0 0
xwayland disable
for_window [app_id="de.quintor.Quintor"] floating enable
EOF

if [ "$(id -u)" = 0 ]; then
    RUN_AS=${QUINTOR_WAYLAND_USER:-nobody}
    chown -R "$RUN_AS" "$SCRATCH" "$OUT"
    # setpriv and env replace themselves by the command: $! is its pid.
    AS_USER=(setpriv --reuid="$RUN_AS" --regid="$(id -g "$RUN_AS")" --clear-groups env)
else
    AS_USER=(env)
fi
as_user() { "${AS_USER[@]}" "$@"; }
SESSION=(XDG_RUNTIME_DIR="$RUNTIME" HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config")

"${AS_USER[@]}" "${SESSION[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$SCRATCH/sway.conf" >"$OUT/sway.log" 2>&1 &
SWAY_PID=$!
SOCKET=
for _ in $(seq 1 100); do
    SOCKET=$(find "$RUNTIME" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' | head -1)
    IPC=$(find "$RUNTIME" -maxdepth 1 -name 'sway-ipc.*' | head -1)
    [ -n "$SOCKET" ] && [ -n "$IPC" ] && break
    sleep 0.1
done
[ -n "$SOCKET" ] || { echo "sway did not start (see $OUT/sway.log)" >&2; exit 1; }
SESSION+=(WAYLAND_DISPLAY="$SOCKET" SWAYSOCK="$IPC")

# The headless seat has no keyboard of its own: each wtype brings one and
# takes it away again. A keyboard that appears only with the key finds the
# program not yet listening: the program is told of the keyboard with the
# key already down, and sees only its release. One wtype held open for the
# whole session keeps a keyboard in the seat, so every key arrives.
"${AS_USER[@]}" "${SESSION[@]}" wtype -s 86400000 &
KEYBOARD_PID=$!
sleep 0.5

shot() { sleep 1; as_user "${SESSION[@]}" grim "$OUT/$1.png"; }
keys() { as_user "${SESSION[@]}" wtype "$@"; sleep 0.6; }
# The title of the focused window, as sway reports it.
focused() {
    as_user "${SESSION[@]}" swaymsg -t get_tree -r |
        python3 -c 'import json,sys
def walk(n):
    if n.get("focused"): print(n.get("name") or ""); return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
walk(json.load(sys.stdin))'
}
wait_for() {  # window title
    for _ in $(seq 1 100); do
        as_user "${SESSION[@]}" swaymsg -t get_tree -r | grep -q "\"name\": \"$1\"" && return 0
        sleep 0.2
    done
    echo "window '$1' did not appear" >&2
    return 1
}

"${AS_USER[@]}" "${SESSION[@]}" QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy "$PROGRAM" >"$OUT/program.log" 2>&1 &
PROGRAM_PID=$!
wait_for "Quintor Hauptmenü"
shot main
keys -M alt s -m alt                    # "&Start"
wait_for "Quintor Spiel"
sleep 1.5
keys -k space
sleep 2
shot game-thrown
keys -k F1
wait_for "Quintor Hilfe"
shot game-help
keys -k Escape
# Every turn: a throw, the framed field entered; a strike is confirmed with J
# (in the game window J does nothing). The game is over when its report is
# written.
turn=1
while [ -z "$(find "$DATA" -name '*.htm*' | head -1)" ] && [ "$turn" -le 20 ]; do
    [ "$turn" -gt 1 ] && { keys -k space; sleep 2.5; }
    shot "turn-$(printf %02d "$turn")"
    keys -k Return
    sleep 1.5
    keys j
    sleep 1
    turn=$((turn + 1))
done
echo "turns played: $((turn - 1))"
sleep 2
shot game-ceremony
keys -M alt h -m alt                    # "&Hauptmenü"
wait_for "Quintor Hauptmenü"
shot main-after-game
echo "focused at the end: $(focused)"
echo "screenshots in $OUT"
