# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end runs that read the program over AT-SPI, as a screen reader does: each runs on
# a private D-Bus session of its own, with the accessibility registry started before the
# program, which is told to expose itself. Sourced after lib.sh.
if [ -z "${DUOMIRA_PRIVATE_BUS:-}" ]; then
    export DUOMIRA_PRIVATE_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi

reader() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_board.py" "$@" 2>>"$E2E_TMP/reader.log"; }

# Call after start_x, before start_game.
start_reader() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # The bus started before our X server: the registry it starts must be told which display is
    # ours, or it tries the one the run began with (none, or an empty name) and ends at once.
    dbus-update-activation-environment DISPLAY
    reader registry
}
