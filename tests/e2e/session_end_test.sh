#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing is lost when the session ends without the close box: each way a session can end,
# after both options were toggled and the window moved and resized, and what the next start
# shows. SIGTERM, SIGHUP and SIGINT end the program as a close does (exit status 0, the window's
# placement saved, also when the signal comes during a hold); a lost X server and SIGKILL leave
# no time for that, but the options were written when they changed.
source "$(dirname "$0")/lib.sh"

INI_NAME=duomira.ini
MOVED_TO="0,120,90,1000,700"  # gravity, x, y, width, height for wmctrl

since() { awk -v a="$1" -v b="$(stamp)" 'BEGIN { printf "%.2f", b - a }'; }
width_is() { window_geometry && [ "$WIDTH" = "$1" ]; }
value_of() { sed -n "s/^$1=//p" "$INI" | tr -d '\r'; }
options_written() {
    [ "$(value_of Kartenlangsamwiederumdrehen1_Checked)" = True ] &&
        [ "$(value_of BenutzevollenBildschirm1_Checked)" = True ]
}
# The X server of this row, the first process start_x started.
X_PID=""
start_row_x() {
    local before=${#E2E_PIDS[@]}
    start_x
    X_PID=${E2E_PIDS[$before]}
    INI="$XDG_CONFIG_HOME/$INI_NAME"
    rm -f "$INI"
}
# Ends whatever is left of a row: the game, openbox and the X server.
end_row() {
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    E2E_PIDS=()
}

# The session of a row: first run, both options toggled, the window moved and resized.
play_row() {
    start_row_x
    # With job control, as from a terminal: a shell without it starts background programs with
    # SIGINT ignored, and the program leaves an ignored signal so.
    set -m
    start_game
    set +m
    choose_option 11  # Karten langsam wieder umdrehen
    choose_option 12  # Benutze vollen Bildschirm
    wmctrl -i -r "$GAME_WIN" -e "$MOVED_TO"
    wait_for 30 width_is 1000 || fail "$1: the window did not become 1000 wide"
    wait_for 60 rect_settled || fail "$1: the window did not come to rest"
    SHOWN=$RECT
    # Written at once when changed, not only at the close.
    wait_for 20 options_written || fail "$1: the toggled options were not written when changed"
}

# Ends the session as the row says; EXIT gets the program's exit status, SECONDS_TO_EXIT the
# time from the end to the program's exit.
end_session() {
    local how=$1 began
    began=$(stamp)
    case $how in
        TERM | HUP | INT) kill -s "$how" "$GAME_PID" ;;
        KILL) kill -s KILL "$GAME_PID" ;;
        x_server) kill -s KILL "$X_PID" ;;
    esac
    wait_exit 60 || fail "$how: the program did not end"
    EXIT=0
    wait "$GAME_PID" || EXIT=$?
    SECONDS_TO_EXIT=$(since "$began")
}

# The next start, on a new X server where the row lost its own, opens as the row left it: the
# window where it was (when the session end could save it) and both options on, which its own
# close writes back.
check_next_start() {  # row placement-kept
    local row=$1 kept=$2 saved
    saved=$(value_of NormPos)
    if [ "$kept" = yes ]; then
        [ "$saved" = "$SHOWN" ] || fail "$row: saved $saved, the window was at $SHOWN"
        [ "$(value_of ShowCmd)" = 1 ] || fail "$row: ShowCmd $(value_of ShowCmd)"
    fi
    end_row
    start_x
    INI="$XDG_CONFIG_HOME/$INI_NAME"
    start_game
    if [ "$kept" = yes ]; then
        wait_for 30 width_is 1000 || fail "$row: the next start is $WIDTH wide, not 1000"
    fi
    close_request
    wait_exit 60 || fail "$row: the next start did not close"
    options_written || fail "$row: the next start did not have both options on"
    end_row
}

# Rows: how the session ends, exit status wanted (- for none), whether the placement is kept.
while read -r how status kept; do
    play_row "$how"
    end_session "$how"
    if [ "$status" != - ]; then
        [ "$EXIT" = "$status" ] || fail "$how: exit status $EXIT, not $status"
    fi
    echo "ok: $how ended the program in ${SECONDS_TO_EXIT} s with status $EXIT"
    check_next_start "$how" "$kept"
    echo "ok: $how lost nothing: next start $([ "$kept" = yes ] && echo "at $SHOWN, ")with both options"
done <<'ROWS'
TERM 0 yes
HUP 0 yes
INT 0 yes
x_server - no
KILL - no
ROWS

# A signal during a hold ("Alles aufdecken", five seconds) ends the program once the hold is
# over, as a close request does: not sooner, and still saving.
start_row_x
start_game
board_geometry
learn_back
record_start
held_from=$(stamp)
choose_help 2  # Alles aufdecken
wait_for 30 recording_shows '^f+$' || fail "hold: the faces were never all shown"
kill -s TERM "$GAME_PID"
wait_exit 60 || fail "hold: the program did not end"
EXIT=0
wait "$GAME_PID" || EXIT=$?
ended=$(since "$held_from")
record_stop
[ "$EXIT" = 0 ] || fail "hold: exit status $EXIT"
awk -v t="$ended" 'BEGIN { exit !(t >= 5) }' || fail "hold: ended ${ended} s after the hold began, inside it"
[ "$(value_of Visible)" = 0 ] || fail "hold: nothing saved as at a close"
echo "ok: TERM during the hold ended the program ${ended} s after the hold began, saved, status 0"
end_row
