#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Presses keys through GNOME's compositor, as its own keyboard would: a remote-desktop session
of mutter (org.gnome.Mutter.RemoteDesktop on the session bus) hands them to the window that has
the focus, on Wayland and on Xwayland alike.

  mutter_keys.py < KEYS     prints "ready" once the session's keyboard is there, then presses
                            and releases the keys of each line read, in turn, until the input
                            ends; a key is a name (Right, space, F10, Return, Escape, ...), one
                            character, or a chord like Alt+F4

One session for the whole run: a headless mutter's seat has a keyboard only while a session
runs, and a window loses the keyboard's focus when it goes; and a key pressed right after the
keyboard came is handed to the window as held down already, not as a press."""
import sys
import time

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION = BUS_NAME + ".Session"
KEYSYMS = {
    "space": 0x20, "Return": 0xff0d, "Escape": 0xff1b, "Tab": 0xff09,
    "Left": 0xff51, "Up": 0xff52, "Right": 0xff53, "Down": 0xff54,
    "Alt": 0xffe9, "Shift": 0xffe1,
    **{"F%d" % n: 0xffbe + n - 1 for n in range(1, 13)},
}
# Between two keys: a program takes a key event in one go, and a menu that a key opens needs a
# moment to take the next one, as a player's hand gives it.
KEY_GAP = 0.08


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1:
        return ord(name)
    sys.exit("mutter_keys.py: no key named %r" % name)


def call(bus, path, interface, method, args=None):
    return bus.call_sync(BUS_NAME, path, interface, method, args, None,
                         Gio.DBusCallFlags.NONE, 30000, None)


def press(bus, path, key):
    chord = [keysym(part) for part in key.split("+")]
    for sym in chord:
        call(bus, path, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, True)))
    for sym in reversed(chord):
        call(bus, path, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, False)))
    time.sleep(KEY_GAP)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    path = call(bus, "/org/gnome/Mutter/RemoteDesktop", BUS_NAME, "CreateSession").unpack()[0]
    call(bus, path, SESSION, "Start")
    print("ready", flush=True)
    try:
        for line in sys.stdin:
            for key in line.split():
                press(bus, path, key)
    finally:
        try:
            call(bus, path, SESSION, "Stop")
        except GLib.Error:
            pass  # mutter went first: the session went with it


if __name__ == "__main__":
    if len(sys.argv) > 1:
        sys.exit(__doc__)
    main()
