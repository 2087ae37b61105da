#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Duomira's board over AT-SPI, as a screen reader does.

  atspi_board.py registry            starts the accessibility registry (before the program)
  atspi_board.py cards               the name of every card, in reading order, one a line
  atspi_board.py cell COLUMN ROW     the name of one card (counted from 1)
  atspi_board.py focused             the name of the card with the accessible focus
  atspi_board.py score               the score lines as text, one a line
  atspi_board.py labels             every label of the program's windows, one a line
  atspi_board.py window             the main window: its name, "active" when it has the
                                     keyboard's focus, and its size, WIDTHxHEIGHT, a line each
  atspi_board.py checked            the menu items with a check mark, one a line
  atspi_board.py listen STOP         the names and focus changes the program announces, until the
                                     file STOP exists
  atspi_board.py turned COLUMN ROW   waits until that card shows more than its back, its name
  atspi_board.py record FILE STOP    every card's name, sampled over and over until the file STOP
                                     exists: a line for each sample that differs from the one
                                     before (and one every tenth of a second), "start end names
                                     end", tab-separated, the moments it began and ended first
"""
import os
import sys
import time

import pyatspi

# libatspi gives up on a call after 800 ms: a loaded machine can take longer to answer.
pyatspi.setTimeout(30000, 60000)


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


def listen(stop_file):
    """Prints each announcement as it comes: "name: <new name>" or "focus: <name>". Until told to
    stop rather than for a fixed time: on a loaded machine an announcement can come late."""
    from gi.repository import GLib

    def heard(event):
        if event.type.startswith("object:property-change:accessible-name"):
            print("name: " + event.source.name, flush=True)
        elif event.type.startswith("object:state-changed:focused") and event.detail1:
            print("focus: " + event.source.name, flush=True)

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name", "object:state-changed:focused")
    def stop_when_told():
        if not os.path.exists(stop_file):
            return True
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(100, stop_when_told)
    print("listening", flush=True)
    pyatspi.Registry.start()


def record(table, states_file, stop_file):
    """One process samples throughout: a name shown for a moment is caught however loaded the
    machine is, where a new reader per look would take seconds to start."""
    last, written = None, 0.0
    with open(states_file, "a") as out:
        while not os.path.exists(stop_file):
            start = time.time()
            names = [c.name for c in cards(table)]
            end = time.time()
            if names != last or end - written >= 0.1:
                # The closing "end" tells a whole line from one still being written.
                out.write("\t".join(["%.6f" % start, "%.6f" % end] + names + ["end"]) + "\n")
                out.flush()
                last, written = names, end
            time.sleep(0.05)


def main(args):
    if args[0] == "registry":
        pyatspi.Registry.getDesktop(0)
        return
    if args[0] == "listen":
        listen(args[1])
        return
    if args[0] == "labels":
        labels = pyatspi.findAllDescendants(program(), lambda a: a.getRole() == pyatspi.ROLE_LABEL)
        print("\n".join(label.name for label in labels))
        return
    if args[0] == "window":
        frame = pyatspi.findDescendant(program(), lambda a: a.getRole() == pyatspi.ROLE_FRAME)
        if frame is None:
            sys.exit("the program shows no window")
        extents = frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        active = frame.getState().contains(pyatspi.STATE_ACTIVE)
        print("%s\n%s\n%dx%d" % (frame.name, "active" if active else "inactive",
                                  extents.width, extents.height))
        return
    if args[0] == "checked":
        items = pyatspi.findAllDescendants(program(), lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM
                                           and a.getState().contains(pyatspi.STATE_CHECKED))
        print("\n".join(item.name for item in items))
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
    elif args[0] == "record":
        record(table, args[1], args[2])
    elif args[0] == "turned":
        # Widely: on a loaded machine the program can take seconds to handle the key.
        for _ in range(600):
            name = cell(table, int(args[1]), int(args[2])).name
            if not name.endswith(": verdeckt"):
                break
            time.sleep(0.1)
        print(name)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
