#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader sees it, read over AT-SPI: the names of the
controls of the main window and the game window, the five dice and their
states after a throw and a hold, the board's open fields, and one whole turn
played through accessible actions alone. Runs inside dbus-run-session (see
atspi_game.sh) with the program given as the first argument."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

PROGRAM, TOOLS = sys.argv[1], sys.argv[2]
FAILURES = []

# Controls a player acts on: each must carry a name.
ACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_CANVAS,
    pyatspi.ROLE_TABLE_CELL,
}
FACE = "(Eins|Zwei|Drei|Vier|Fünf|Sechs)"


def check(condition, text):
    print(("ok   " if condition else "FAIL ") + text, flush=True)
    if not condition:
        FAILURES.append(text)
    return condition


def wait_for(what, find, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = find()
        except Exception:  # the tree changes while it is read
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit("FAIL no %s within %d s" % (what, timeout))


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Quintor":
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        win = app.getChildAtIndex(i)
        if win is not None and win.name == title and showing(win):
            return win
    return None


def find(root, role, pattern):
    for node in walk(root):
        if node.getRole() == role and re.fullmatch(pattern, node.name or ""):
            return node
    return None


def act(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise SystemExit("FAIL %s has no action %s (has %s)" % (node.name, name,
                     [action.getName(i) for i in range(action.nActions)]))


def label_of(node):
    """A combo box says its value as its name; its label says what it is."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name or ""
    return ""


def unnamed_controls(win):
    unnamed = []
    for node in walk(win):
        if node.getRole() not in ACTIVE_ROLES or not showing(node):
            continue
        if not (node.name or "").strip():
            unnamed.append("%s in %s" % (node.getRoleName(), node.parent.name if node.parent else "?"))
        elif node.getRole() == pyatspi.ROLE_COMBO_BOX and not label_of(node) and not node.description:
            unnamed.append("combo box %s without a label" % node.name)
    return unnamed


def dice(playfield):
    return [playfield.getChildAtIndex(i) for i in range(1, 6)]


def main():
    home = tempfile.mkdtemp(prefix="quintor-atspi-")
    data = os.path.join(home, "Documents", "Quintor")
    subprocess.run([sys.executable, os.path.join(TOOLS, "quintor-data.py"), data, "Anna", "Bert"], check=True)
    with open(os.path.join(data, "Global.ini"), "wb") as f:
        f.write(b"[GLOBAL]\r\nGamecount=0\r\nName=PC\r\nSound=1\r\nAnimateCup=3\r\nAnimateDice=5\r\nShowSplash=0\r\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", SDL_AUDIODRIVER="dummy",
               QT_QPA_PLATFORM="xcb")
    # The registry first: a program that finds none on the accessibility bus
    # stays unseen.
    wait_for("accessibility registry", lambda: pyatspi.Registry.getDesktop(0) is not None
             and pyatspi.Registry.getDesktop(0).childCount >= 0)
    output = open(os.path.join(home, "program.log"), "w+")
    program = subprocess.Popen([PROGRAM], env=env, stdout=output, stderr=subprocess.STDOUT)
    try:
        run(program)
    except SystemExit:
        output.seek(0)
        print("program exit code %s, output:\n%s" % (program.poll(), output.read()[-3000:]))
        raise
    finally:
        program.kill()
        program.wait()
        output.close()
        shutil.rmtree(home, ignore_errors=True)
    if FAILURES:
        print("%d failures" % len(FAILURES))
        return 1
    print("all AT-SPI checks passed")
    return 0


def run(program):
    app = wait_for("program on the accessibility bus", application)
    menu = wait_for("main window", lambda: window(app, "Quintor Hauptmenü"))
    check(not unnamed_controls(menu), "main window: every control has a name %s" % unnamed_controls(menu))
    start = wait_for("start button", lambda: find(menu, pyatspi.ROLE_PUSH_BUTTON, "Start"))
    act(start, "Press")

    game = wait_for("game window", lambda: window(app, "Quintor Spiel"))
    playfield = wait_for("playfield", lambda: find(game, pyatspi.ROLE_CANVAS, "Spielfeld"))
    board = wait_for("board", lambda: find(game, pyatspi.ROLE_TABLE, "Spielblock"))
    selector = find(game, pyatspi.ROLE_COMBO_BOX, ".*")
    check(selector is not None and label_of(selector).replace("&", "") == "Spielfeld:",
          "game window: the background selector is labelled Spielfeld:")
    for role, name in [(pyatspi.ROLE_PUSH_BUTTON, "Wertetabelle"),
                       (pyatspi.ROLE_CHECK_BOX, "Ton"), (pyatspi.ROLE_CHECK_BOX, "Becheranimation"),
                       (pyatspi.ROLE_CHECK_BOX, "Würfelanimation")]:
        check(find(game, role, name) is not None, "game window: %s %s" % (pyatspi.Role(role), name))
    check(not unnamed_controls(game), "game window: every control has a name %s" % unnamed_controls(game))

    cup = playfield.getChildAtIndex(0)
    check(cup.getRole() == pyatspi.ROLE_PUSH_BUTTON and cup.name == "Becher: noch 3 Würfe",
          "cup before the first throw: %s" % cup.name)
    check([d.name for d in dice(playfield)] == ["Würfel %d: im Becher" % n for n in range(1, 6)],
          "dice in the cup: %s" % [d.name for d in dice(playfield)])
    table = board.queryTable()
    check((table.nRows, table.nColumns) == (19, 2) and table.getColumnDescription(0) == "Anna"
          and table.getRowDescription(15) == "Chance",
          "board as a table: %d x %d, %s, %s" % (table.nRows, table.nColumns, table.getColumnDescription(0),
                                                  table.getRowDescription(15)))
    open_before = sum(1 for c in walk(board) if c.getRole() == pyatspi.ROLE_TABLE_CELL and ": offen" in c.name)
    check(open_before == 2 * 13, "open fields of two players: %d" % open_before)

    # The throw: the cup's press action, as Space.
    act(cup, "Press")
    wait_for("dice lying", lambda: all(re.fullmatch("Würfel %d: %s" % (n + 1, FACE), d.name)
                                       for n, d in enumerate(dice(playfield))))
    names = [d.name for d in dice(playfield)]
    check(all(d.getRole() == pyatspi.ROLE_CHECK_BOX for d in dice(playfield)), "dice are check boxes")
    check(not any(d.getState().contains(pyatspi.STATE_CHECKED) for d in dice(playfield)),
          "no die held after the throw: %s" % names)
    check(cup.name == "Becher: noch 2 Würfe", "cup after one throw: %s" % cup.name)
    offers = [c.name for c in walk(board) if c.getRole() == pyatspi.ROLE_TABLE_CELL and "bietet" in c.name]
    check(len(offers) > 0 and all("Anna" in o for o in offers), "offers of Anna's open fields: %s" % offers[:3])

    # A hold: the third die's toggle action, as the key 3.
    third = dice(playfield)[2]
    act(third, "Toggle")
    wait_for("third die held", lambda: third.name.endswith(", gehalten"))
    check(third.getState().contains(pyatspi.STATE_CHECKED), "held die is checked: %s" % third.name)
    check(re.fullmatch("Würfel 3: %s, gehalten" % FACE, third.name) is not None, "held die named: %s" % third.name)
    print("dice: %s" % [d.name for d in dice(playfield)])

    # The entry: the first open field of Anna's that offers something, by its press action.
    cell = find(board, pyatspi.ROLE_TABLE_CELL, r".*, Anna: offen, bietet \d+")
    check(cell is not None, "a field to enter")
    field = cell.name.split(",")[0]
    act(cell, "Press")
    wait_for("Bert on turn", lambda: cup.name == "Becher: noch 3 Würfe"
             and all(d.name.endswith("im Becher") for d in dice(playfield)), 15)
    entered = find(board, pyatspi.ROLE_TABLE_CELL, r"%s, Anna: \d+" % re.escape(field))
    check(entered is not None, "entered field %s holds its value" % field)
    open_after = sum(1 for c in walk(board) if c.getRole() == pyatspi.ROLE_TABLE_CELL and ": offen" in c.name)
    check(open_after == open_before - 1, "one field less open: %d" % open_after)
    live = playfield.getChildAtIndex(6)
    check(live.getRole() == pyatspi.ROLE_NOTIFICATION, "the live notification is one: %s" % live.getRoleName())
    wait_for("the entry said", lambda: "Bert ist am Zug" in live.name, 10)
    check(True, "announced: %s" % live.name)


if __name__ == "__main__":
    sys.exit(main())
