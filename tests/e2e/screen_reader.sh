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
    # The bus started before our X server: the registry it starts must be told which display is
    # ours, or it tries the one the run began with (none, or an empty name) and ends at once.
    dbus-update-activation-environment DISPLAY
    reader registry
}

# A recording of every card's name (atspi_board.py record) from names_start to names_stop:
# what the board showed between two moments is judged from its samples, however slowly the
# machine lets a new reader start.
names_start() {
    NAMES_DIR=$E2E_TMP/names-$(now_ms)
    mkdir -p "$NAMES_DIR"
    sampler_start "the names" "$NAMES_DIR/samples" reader record "$NAMES_DIR/samples" \
        "$NAMES_DIR/stop"
    NAMES_PID=$SAMPLER_PID
}
names_stop() { sampler_stop "$NAMES_DIR/stop" "$NAMES_PID"; }
# Whole samples only, "start end name... end", tab-separated.
names_samples() { awk -F'\t' '$NF == "end"' "$NAMES_DIR/samples" 2>/dev/null; }
# The newest sample's names, comma-separated, for a message.
names_last() { names_samples | tail -n 1 | awk -F'\t' '{ for (i = 3; i < NF; i++) printf "%s%s", $i, (i < NF - 1 ? ", " : "\n") }'; }
# Whether a sample that began at or after the moment shows every one of the given number of
# cards by its face (as "Alles aufdecken" does): FACES gets the names of the first such sample,
# one a line, and FACES_END the moment that sample ended.
recorded_faces() {  # since cards
    local sample
    sample=$(names_samples | awk -F'\t' -v since="$1" -v cards="$2" '
        $1 >= since && NF == cards + 3 { for (i = 3; i < NF; i++) if ($i ~ /: verdeckt$/) next
                                         print; exit }')
    [ -n "$sample" ] || return 1
    FACES_END=$(cut -f2 <<<"$sample")
    FACES=$(cut -f3-$(($2 + 2)) <<<"$sample" | tr '\t' '\n')
}
