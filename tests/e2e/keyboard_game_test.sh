#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole 4 x 4 game won with the keyboard alone on the real program: the menu opened with
# F10, the cards learnt during "Alles aufdecken" (read over AT-SPI, as a screen reader user
# hears them), then every pair found by moving the focus with the arrow keys and turning the
# cards with Space; keys pressed during a hold are handled after it. Set E2E_SHOTS to a
# folder to keep screen grabs of the way.
source "$(dirname "$0")/screen_reader.sh"
source "$(dirname "$0")/lib.sh"

keys() { xdotool key --delay 60 "$@"; }
keep_shot() { [ -z "${E2E_SHOTS:-}" ] || shot "$E2E_SHOTS/$1.png"; }

start_x
start_reader
start_game
xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || true

# Optionen, third item: "4 x 4 Karten".
keys F10 Down Down Down Return
four_by_four() { [ "$(reader cards | wc -l)" = 16 ]; }
wait_for 60 four_by_four || fail "F10, Down, Return did not deal a 4 x 4 board"
echo "ok: a 4 x 4 board dealt from the keyboard"

# Whether a sample that began after the moment shows card 1, 1 face down again.
turned_back_since() {
    names_samples | awk -F'\t' -v since="$1" '
        $1 >= since && $3 == "Karte 1, 1: verdeckt" { found = 1; exit } END { exit !found }'
}
# "Alles aufdecken" (Hilfe, second item) from the keyboard, judged from the names recorded from
# before the keys on: the faces the hold showed and that it ended. A loaded machine can take
# seconds to open the menu, and a reader started for each look would take seconds too.
show_all_faces() {
    names_start
    local asked
    asked=$(stamp)
    keys F10 Right Down Return
    wait_for 60 recorded_faces "$asked" 16 ||
        fail "Alles aufdecken does not show every face: $(names_last)"
}

# The board answers the reader during the hold.
show_all_faces
keep_shot all-faces
wait_for 60 turned_back_since "$FACES_END" || fail "the faces did not turn back"
names_stop
faces=$FACES

# Pairs as "column row column row", by face name.
mapfile -t pairs < <(sed -E 's/^Karte ([0-9]+), ([0-9]+): (.*)$/\3|\1 \2/' <<<"$faces" | sort |
    awk -F'|' '$1 == name { print where " " $2; next } { name = $1; where = $2 }')
[ "${#pairs[@]}" = 8 ] || fail "expected 8 pairs, found: ${pairs[*]}"

# Moves the focus with the arrow keys until it is on column $1, row $2, one key at a time: the
# next key is chosen once the last one has moved the focus (a slow machine may not have handled
# it yet when the reader looks).
focus_left() { [[ "$(reader focused)" != "$1: "* ]]; }  # Karte column, row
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
        keys "$key"
        wait_for 60 focus_left "${at%%: *}" || fail "$key did not move the focus from $at"
    done
    fail "the focus did not reach $1, $2 (at $at)"
}

taken() { [ "$(reader cell "$1" "$2")" = "Karte $1, $2: leer" ]; }
n=0
for pair in "${pairs[@]}"; do
    read -r c1 r1 c2 r2 <<<"$pair"
    focus_on "$c1" "$r1"
    keys space
    focus_on "$c2" "$r2"
    [ $n = 3 ] && keep_shot focus-on-second-card
    keys space
    n=$((n + 1))
    [ $n = 8 ] && break
    wait_for 60 taken "$c2" "$r2" || fail "pair $pair was not taken"
done

result_shown() {
    result=$(xdotool search --name '^Spiel beendet$' 2>/dev/null | head -n 1 || true)
    [ -n "$result" ]
}
wait_for 60 result_shown || fail "no result after the last pair"
keep_shot result
labels=$(reader labels)
grep -q "Sie haben gewonnen!" <<<"$labels" || fail "the result reads: $labels"
echo "ok: the game was won with the keyboard alone"

# The box takes the keys once the window manager has given it the focus.
result_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$result" ]; }
wait_for 60 result_active || fail "the result box did not get the focus"
keys Return
new_board() { [ "$(reader cards | grep -c ': verdeckt$')" = 16 ]; }
wait_for 60 new_board || fail "no new board after the result"
focus_is() { [ "$(reader focused)" = "$1" ]; }
wait_for 60 focus_is "Karte 1, 1: verdeckt" || fail "the focus did not return to the top-left"
echo "ok: a new 4 x 4 board, the focus on its top-left card"

# Keys pressed during a hold wait and are handled after it, in order. They go once the faces are
# shown, not after a fixed time: on a busy machine the menu may still be closing then, and would
# take them.
show_all_faces
keys Right space
wait_for 60 turned_back_since "$FACES_END" || fail "the faces did not turn back"
names_stop
after=$(reader turned 2 1)
[ "$after" != "Karte 2, 1: verdeckt" ] || fail "Right and Space made during the hold were lost"
[ "$(reader focused)" = "$after" ] || fail "the focus is not on 2, 1 after the hold"
echo "ok: Right and Space pressed during Alles aufdecken turned card 2, 1 after it"
