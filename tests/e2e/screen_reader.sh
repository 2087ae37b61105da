# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end runs that read the program over AT-SPI, as a screen reader does: each runs on
# a private D-Bus session of its own, with the accessibility registry started before the
# program, which is told to expose itself. Sourced before lib.sh.
if [ -z "${DUOMIRA_PRIVATE_BUS:-}" ]; then
    export DUOMIRA_PRIVATE_BUS=1
    # A runtime folder of the run's own, from before the session bus starts the accessibility
    # bus: without one that bus has its socket at ~/.cache/at-spi/bus, one for the whole
    # account, which a run beside this one (of this checkout or another) replaces or removes,
    # so that the program, the reader and Orca lose their bus or reach the other run's.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    status=0
    dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit "$status"
fi

reader() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_board.py" "$@" 2>>"$E2E_TMP/reader.log"; }

# Call after start_x, before start_game.
start_reader() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    reader registry
}
