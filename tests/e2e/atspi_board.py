#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Duomira's board over AT-SPI, as a screen reader does.

  atspi_board.py registry            starts the accessibility registry (before the program)
  atspi_board.py cards               the name of every card, in reading order, one a line
  atspi_board.py cell COLUMN ROW     the name of one card (counted from 1)
  atspi_board.py focused             the name of the card with the accessible focus
  atspi_board.py score               the score lines as text, one a line
  atspi_board.py labels             every label of the program's windows, one a line
  atspi_board.py listen SECONDS      the names and focus changes the program announces meanwhile
  atspi_board.py turned COLUMN ROW   waits until that card shows more than its back, its name
  atspi_board.py faces               waits until no card shows its back, every card's name
"""
import sys
import time

import pyatspi


def program():
    """The running program over AT-SPI; waits for it a few seconds."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "duomira":
                return app
        time.sleep(0.1)
    sys.exit("the program is not seen over AT-SPI")


def board():
    """The table named "Spielfeld" of the running program; waits for it a few seconds."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "duomira":
                found = pyatspi.findDescendant(
                    app, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name == "Spielfeld")
                if found is not None:
                    return found
        time.sleep(0.1)
    sys.exit("no board found over AT-SPI")


def cards(table):
    """Every card, in reading order: the table's children before its score lines."""
    return [c for c in table if c.getRole() != pyatspi.ROLE_LABEL]


def cell(table, column, row):
    return table.queryTable().getAccessibleAt(row - 1, column - 1)


def listen(seconds):
    """Prints each announcement as it comes: "name: <new name>" or "focus: <name>"."""
    from gi.repository import GLib

    def heard(event):
        if event.type.startswith("object:property-change:accessible-name"):
            print("name: " + event.source.name, flush=True)
        elif event.type.startswith("object:state-changed:focused") and event.detail1:
            print("focus: " + event.source.name, flush=True)

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name", "object:state-changed:focused")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()


def main(args):
    if args[0] == "registry":
        pyatspi.Registry.getDesktop(0)
        return
    if args[0] == "listen":
        listen(float(args[1]))
        return
    if args[0] == "labels":
        labels = pyatspi.findAllDescendants(program(), lambda a: a.getRole() == pyatspi.ROLE_LABEL)
        print("\n".join(label.name for label in labels))
        return
    table = board()
    if args[0] == "cards":
        print("\n".join(c.name for c in cards(table)))
    elif args[0] == "cell":
        print(cell(table, int(args[1]), int(args[2])).name)
    elif args[0] == "focused":
        print("\n".join(c.name for c in cards(table)
                        if c.getState().contains(pyatspi.STATE_FOCUSED)))
    elif args[0] == "score":
        for child in table:
            if child.getRole() == pyatspi.ROLE_LABEL:
                print(child.queryText().getText(0, -1))
    elif args[0] == "faces":
        # While the faces are being shown: the names may still be the backs' for a moment.
        for _ in range(600):
            names = [c.name for c in cards(table)]
            if names and not any(n.endswith(": verdeckt") for n in names):
                break
            time.sleep(0.05)
        print("\n".join(names))
    elif args[0] == "turned":
        for _ in range(50):
            name = cell(table, int(args[1]), int(args[2])).name
            if not name.endswith(": verdeckt"):
                break
            time.sleep(0.1)
        print(name)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
