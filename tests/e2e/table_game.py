#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a whole game at a table of four people and the computer, as the people would: the
first and third with the mouse, the second and fourth with the keys. Each person takes one pair
when there is one and then misses, so the turn goes round the table and to the computer.

  table_game.py DEAL WINDOW     DEAL: the deal number the program was started with (its board
                                is known from the number); WINDOW: the main window's X id

Prints what happened, one line per event; exits non-zero when the program does not follow.
"""
import subprocess
import sys
import time

import pyatspi

import atspi_board
from deal_board import board as dealt_board

SIZE = 8
MOUSE_SEATS = (0, 2)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def wait(what, test, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        value = test()
        if value:
            return value
        time.sleep(0.1)
    sys.exit("timed out waiting for " + what)


def result_window():
    found = subprocess.run(["xdotool", "search", "--name", "^Spiel beendet$"],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


class Table:
    def __init__(self, deal, window):
        self.window = window
        self.table = atspi_board.board()
        level = dealt_board(deal, SIZE)
        self.pairs = {}
        for x in range(SIZE):
            for y in range(SIZE):
                self.pairs.setdefault(level[x][y], []).append((x, y))

    def names(self):
        return {(int(c.name.split(",")[0].split()[1]) - 1, int(c.name.split(",")[1].split(":")[0]) - 1):
                c.name.split(": ", 1)[1] for c in atspi_board.cards(self.table)}

    def score(self):
        return [c.queryText().getText(0, -1) for c in self.table
                if c.getRole() == pyatspi.ROLE_LABEL]

    def at_turn(self):
        marked = [i for i, line in enumerate(self.score()) if line.endswith(", am Zug")]
        return marked[0] if len(marked) == 1 else None

    def settled(self):
        """A person's turn with every card on the board face down."""
        who = self.at_turn()
        if who is None or who >= 4:
            return None
        if any(state not in ("verdeckt", "leer") for state in self.names().values()):
            return None
        return who + 1  # 0 would read as "not yet"

    def turn_card(self, seat, cell):
        if seat in MOUSE_SEATS:
            x, y, w, h = self.table.queryTable().getAccessibleAt(cell[1], cell[0]) \
                .queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            xdotool("mousemove", str(x + w // 2), str(y + h // 2), "sleep", "0.05", "click", "1")
        else:
            xdotool("key", "--window", self.window, "--delay", "40", *self.keys_to(cell), "space")
        wait("card %d,%d to turn" % cell,
             lambda: self.names()[cell] != "verdeckt" or result_window())

    def keys_to(self, target):
        """Home, then Down row by row and Right or Left along the row, as the focus rule goes."""
        # In reading order, as the rule looks at them: of two cards as near, the first.
        on = sorted((cell for cell, state in self.names().items() if state != "leer"),
                    key=lambda c: (c[1], c[0]))
        first = on[0]
        keys, at = ["Home"], first

        def step(sign, horizontal):
            ways = [c for c in on
                    if sign * ((c[0] - at[0]) if horizontal else (c[1] - at[1])) > 0]
            return min(ways, key=lambda c: (abs(c[1] - at[1]), abs(c[0] - at[0])))

        while at[1] != target[1]:
            at = step(1, False)
            keys.append("Down")
        while at != target:
            right = target[0] > at[0]
            at = step(1 if right else -1, True)
            keys.append("Right" if right else "Left")
        return keys

    def play(self):
        turns = 0
        while not result_window():
            seat = wait("a person's turn", lambda: self.settled() or result_window(), 120)
            if result_window():
                break
            seat -= 1
            names = self.names()
            left = [cells for p, cells in sorted(self.pairs.items())
                    if all(names[c] != "leer" for c in cells)]
            for cell in left[0]:
                self.turn_card(seat, cell)
            print("seat %d took a pair" % (seat + 1), flush=True)
            wait("the pair to leave", lambda: all(self.names()[c] == "leer" for c in left[0])
                 or result_window())
            if len(left) >= 3:
                self.turn_card(seat, left[1][0])
                self.turn_card(seat, left[2][0])
                print("seat %d missed" % (seat + 1), flush=True)
                wait("the turn to pass", lambda: self.at_turn() != seat or result_window())
            turns += 1
        return turns


def main(args):
    table = Table(int(args[0]), args[1])
    turns = table.play()
    print("game over after %d turns" % turns, flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
