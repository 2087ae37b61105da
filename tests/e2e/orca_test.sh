#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A 4 x 4 game against the computer played by ear: Debian's Orca reads the real program over
# AT-SPI on a private session, and what it says is caught by a stand-in speech server
# (speech_capture.py) on a socket of its own, with the moment of each message. The game is
# played with keys only; after each key the lines it must bring are looked for, in order,
# among what Orca said since (other lines may come between). The deal is learnt during
# "Alles aufdecken", as a player hears it. Set E2E_SPEECH_LOG to a file to keep the transcript
# (the keys pressed and what was said, each with its moment).
source "$(dirname "$0")/screen_reader.sh"
source "$(dirname "$0")/lib.sh"

[ -x /usr/bin/orca ] || { echo "skipped: Orca is not installed"; exit 77; }

SPEECH_LOG=$E2E_TMP/speech.log
MARK=0
# Each key goes into the transcript too, with its moment, between what was said.
keys() {
    printf '%.3f pressed %s\n' "$EPOCHREALTIME" "$*" >>"$SPEECH_LOG"
    xdotool key --delay 80 "$@"
}
spoken() { sed -n 's/^[0-9.]* speak //p' "$SPEECH_LOG"; }
mark() { MARK=$(spoken | wc -l); }
# Whether every line given was said since the mark, in order, each within one message.
said_in_order() {
    spoken | tail -n +$((MARK + 1)) | awk -v want="$(printf '%s\n' "$@")" '
        BEGIN { n = split(want, w, "\n"); if (w[n] == "") n--; i = 1 }
        { while (i <= n && index($0, w[i])) i++ }
        END { exit i <= n }'
}
# hear KEYS -- LINES...: presses the keys and waits until the lines have been said, in order.
hear() {
    local pressed=()
    while [ "$1" != "--" ]; do pressed+=("$1"); shift; done
    shift
    mark
    keys "${pressed[@]}"
    wait_for 60 said_in_order "$@" || fail "after ${pressed[*]}, wanted to hear: $(printf '[%s] ' "$@")
heard since: $(spoken | tail -n +$((MARK + 1)))"
    echo "ok: ${pressed[*]} -> $(printf '[%s] ' "$@")"
}

start_speech() {
    /usr/bin/python3 "$E2E_DIR/speech_capture.py" "$E2E_TMP/speech.sock" "$SPEECH_LOG" \
        2>"$E2E_TMP/speech.err" &
    E2E_PIDS+=($!)
    wait_for 10 test -S "$E2E_TMP/speech.sock" || fail "the stand-in speech server did not start"
}

# Orca with a home, settings and runtime folders of its own, speaking to the stand-in only.
start_orca() {
    local home=$E2E_TMP/orca-home
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime"
    chmod 700 "$home/runtime"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime GSETTINGS_BACKEND=memory \
        SPEECHD_ADDRESS="unix_socket:$E2E_TMP/speech.sock" SPEECHD_CMD=/bin/false \
        LANG=C.UTF-8 LANGUAGE=de \
        /usr/bin/python3 "$E2E_DIR/orca_run.py" --user-prefs "$home/.local/share/orca" \
        ${E2E_ORCA_DEBUG:+--debug-file "$E2E_ORCA_DEBUG"} \
        >"$E2E_TMP/orca.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for 60 grep -q ' speak ' "$SPEECH_LOG" ||
        fail "Orca said nothing: $(cat "$E2E_TMP/orca.log" "$E2E_TMP/speech.err")"
}

start_x
start_reader
start_speech
start_orca
start_game
xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || true
wait_for 20 said_in_order "Karte 1, 1: verdeckt" || true

trap 'echo "--- what Orca said"; cat "$SPEECH_LOG"; [ -z "${E2E_SPEECH_LOG:-}" ] ||
      cp "$SPEECH_LOG" "$E2E_SPEECH_LOG"; e2e_cleanup' EXIT

# Optionen: its sizes are check items, read with their marks; the third is "4 x 4 Karten".
hear F10 Down -- "8 x 8 Karten ausgewählt"
hear Down Down -- "4 x 4 Karten" "nicht ausgewählt"
hear Return -- "Karte 1, 1: verdeckt" "Neues Spiel mit 4 x 4 Karten." "Sie sind am Zug."

# The first menu opened with F10, or with Alt alone and Down: Right opens "Hilfe" and the
# reader follows to its first item, never back to the board; Escape brings it back to the
# framed card.
for opener in F10 "alt Down"; do
    read -ra opening <<<"$opener"
    hear "${opening[@]}" Right -- "Über"
    ! wait_for 2 said_in_order "Spielfeld" ||
        fail "after $opener Right the board was announced: $(spoken | tail -n +$((MARK + 1)))"
    hear Escape Escape -- "Karte 1, 1: verdeckt"
done

# Hilfe, second item: "Alles aufdecken"; the faces are read while they show, from the names
# recorded from before the keys on (a reader started once the hold is heard can take longer to
# start than the hold lasts on a loaded machine).
names_start
asked=$(stamp)
hear F10 Right Down Return -- "Alle Karten aufgedeckt."
wait_for 60 recorded_faces "$asked" 16 || fail "Alles aufdecken does not show every face: $(names_last)"
names_stop
faces=$FACES
# Looked for since the keys (the mark hear made): by the time the faces have been read from the
# recording, the hold may be over and its end said.
wait_for 60 said_in_order "Alle Karten aufgedeckt." "Alle Karten wieder verdeckt." ||
    fail "the end of Alles aufdecken was not heard"
echo "ok: the end of Alles aufdecken heard"

face_of() { sed -n "s/^Karte $1, $2: //p" <<<"$faces"; }
# Pairs as "column row column row", by face name.
mapfile -t pairs < <(sed -E 's/^Karte ([0-9]+), ([0-9]+): (.*)$/\3|\1 \2/' <<<"$faces" | sort |
    awk -F'|' '$1 == name { print where " " $2; next } { name = $1; where = $2 }')
[ "${#pairs[@]}" = 8 ] || fail "expected 8 pairs, found: ${pairs[*]}"

# Whether the first card heard since the mark is the framed one, and alone: a move along a
# column names the card it reaches, not every card of its row.
heard_alone() {
    local line framed
    line=$(spoken | tail -n +$((MARK + 1)) | grep -m 1 'Karte ')
    framed=$(reader focused)
    [ "$(grep -o 'Karte ' <<<"$line" | wc -l)" = 1 ] && [[ "$line" == *"$framed"* ]] ||
        fail "after $1 the reader said '$line' for the framed card '$framed'"
}

# Moves the frame with the arrow keys to column $1, row $2, hearing each card it reaches.
focus_on() {
    local at column row key
    for _ in $(seq 20); do
        at=$(reader focused)
        [[ "$at" =~ ^Karte\ ([0-9]+),\ ([0-9]+): ]] || fail "no focused card: '$at'"
        column=${BASH_REMATCH[1]} row=${BASH_REMATCH[2]}
        if ((row < $2)); then key=Down
        elif ((row > $2)); then key=Up
        elif ((column < $1)); then key=Right
        elif ((column > $1)); then key=Left
        else return 0
        fi
        mark
        keys "$key"
        wait_for 60 said_in_order "Karte " || fail "$key from $at was not heard"
        heard_alone "$key from $at"
    done
    fail "the focus did not reach $1, $2 (at $at)"
}

pairs_taken=0
pairs_word() { [ "$1" = 1 ] && echo "1 Paar" || echo "$1 Paare"; }
take_pair() {  # c1 r1 c2 r2
    local face
    face=$(face_of "$1" "$2")
    focus_on "$1" "$2"
    hear space -- "Karte $1, $2: $face."
    focus_on "$3" "$4"
    pairs_taken=$((pairs_taken + 1))
    hear space -- "Karte $3, $4: $face." "Paar für Sie: $face." \
        "Stand: Sie $(pairs_word $pairs_taken), Computer $(pairs_word "$computer_pairs")."
}

computer_pairs=0
for pair in "${pairs[@]:0:6}"; do
    take_pair $pair
done

# A miss: the first cards of the last two pairs. The frame moves during the pause, over the
# cards as they still show; then the computer moves, and every card it turns is heard.
read -r a1 b1 _ _ <<<"${pairs[6]}"
read -r a2 b2 _ _ <<<"${pairs[7]}"
focus_on "$a1" "$b1"
hear space -- "Karte $a1, $b1: $(face_of "$a1" "$b1")."
end_of_game=$(spoken | wc -l)  # the computer may end the game
focus_on "$a2" "$b2"
hear space Home -- "Karte $a2, $b2: $(face_of "$a2" "$b2")." "Kein Paar." "Karte " \
    "Karten wieder verdeckt." "Der Computer ist am Zug." "Computer: Karte "
mark
wait_for 60 said_in_order "Sie sind am Zug." || wait_for 5 said_in_order "Spiel zu Ende." ||
    fail "the end of the computer's move was not heard: $(spoken | tail -n +$((MARK + 1)))"
echo "ok: the computer's move heard to its end"

# The pairs still on the board, taken one by one.
left=$(reader cards)
for pair in "${pairs[@]:6:2}"; do
    read -r c1 r1 _ _ <<<"$pair"
    grep -qx "Karte $c1, $r1: leer" <<<"$left" && continue
    computer_pairs=$(( (8 - $(grep -vc ': leer$' <<<"$left") / 2) - pairs_taken ))
    take_pair $pair
    left=$(reader cards)
done
((pairs_taken > computer_pairs)) || fail "the computer won: $pairs_taken to $computer_pairs"
MARK=$end_of_game
wait_for 60 said_in_order "Spiel zu Ende." "Spiel beendet" "Sie haben gewonnen!" ||
    fail "the end of the game was not heard: $(spoken | tail -n +$((MARK + 1)))"
echo "ok: the end of the game and the result heard"
result=$(xdotool search --name '^Spiel beendet$' 2>/dev/null | head -n 1 || true)
result_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$result" ]; }
wait_for 60 result_active || true
# The new board and the framed card; which comes first depends on when the window manager
# gives the window back its focus.
hear Return -- "Neues Spiel mit 4 x 4 Karten."
wait_for 60 said_in_order "Karte 1, 1: verdeckt" || fail "the framed card was not heard after the result"

# The Info dialog is read as a dialog with its texts; closing it with its OK button brings
# the reader back to the framed card.
hear F10 Right Return -- "Info Dialog" "Finden Sie mehr Paare als der Computer?" "Druckknopf"
hear Tab -- "OK Druckknopf"
hear Return -- "Karte 1, 1: verdeckt"
# Where am I (the keypad's Enter) names the framed card. Its state is not looked at: on a loaded
# machine Qt's accessibility bridge gives up waiting for the reader after 100 ms and hands the
# program the reader's own key too, and Enter turns the framed card.
hear KP_Enter -- "Karte 1, 1:"
