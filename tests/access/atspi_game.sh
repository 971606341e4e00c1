#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs atspi_game.py on a private X display and session bus with the
# accessibility registry. Exit code 77 (skipped) says why where that cannot run.
# Usage: atspi_game.sh PROGRAM TOOLS-FOLDER
set -uo pipefail

PROGRAM=$1
TOOLS=$2
HERE=$(dirname "$(realpath "$0")")
PYTHON=/usr/bin/python3

skip() {
    echo "SKIPPED: $*"
    exit 77
}

for tool in dbus-run-session Xvfb; do
    command -v "$tool" >/dev/null || skip "$tool is missing (tools/install-deps.sh installs it)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is missing (tools/install-deps.sh installs it)"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing (tools/install-deps.sh installs it)"
dbus-run-session -- true 2>/dev/null || skip "no session bus can be started here"

# A display of its own (QUINTOR_DISPLAY, else the first free number from 150 on).
XVFB_PID=
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; }
trap cleanup EXIT
display=${QUINTOR_DISPLAY:-}
if [ -z "$display" ]; then
    for n in $(seq 150 250); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
    done
fi
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=$display
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || skip "Xvfb $display did not start"

dbus-run-session -- "$PYTHON" "$HERE/atspi_game.py" "$PROGRAM" "$TOOLS"
